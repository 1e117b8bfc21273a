#pragma once
// The older module's operations against the simulator: one in-memory line
// with a module wired to it (or a VORN clock with older sensors), a fake
// clock that the waits step and the simulator follows, and an Enlace whose
// record 1 is that line.
#include <string>
#include <vector>

#include "config/clock_tables.h"
#include "core/settings_values.h"
#include "core/texts/tabla_textos.h"
#include "core/waits.h"
#include "fingerprint/older_commands.h"
#include "link/link_context.h"
#include "platform/testing/entorno_prueba.h"
#include "tools/clocksim/pc_line.h"
#include "tools/clocksim/simulator.h"

namespace vw::huella::anterior {

struct BancoAnterior {
  // A line with the module `m` wired to it.
  explicit BancoAnterior(sim::ConfiguracionModuloAnterior m = {});
  // A line with these clocks (record i is clock i - 1).
  explicit BancoAnterior(std::vector<sim::ConfiguracionReloj> relojes);

  EntornoPrueba ep;
  TablaTextos textos;
  EstadoConfiguracion config;
  ValoresAjustes ajustes;
  sim::SimuladorRelojes sim{ep.tiempo};
  int linea = -1;
  sim::FabricaHaciaSimulador fabrica{sim, linea};
  EstadoEnlace estado;
  EstadoEspera espera;
  VistaEnlaceGrabada vista;
  Interruptores interruptores;
  Enlace e{ep.entorno, textos, config, ajustes, estado, espera, fabrica, vista, interruptores};
  Cancelacion cancelar;

  bool Abrir(int indice = 1);
  sim::DatosModuloAnterior Modulo();  // the wired module's
  void ConModulo(const std::function<void(sim::ModuloAnteriorSimulado&)>& f);

 private:
  void Preparar(const sim::ConfiguracionLinea& c);
};

// A VORN clock of the simulator with `sensores` older modules.
sim::ConfiguracionReloj VornConSensores(const std::string& serie, int sensores, int personas = 0);

}  // namespace vw::huella::anterior
