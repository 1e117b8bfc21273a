#pragma once
// The fingerprint operations against the simulator: one in-memory line
// with its clocks and modules, a fake clock that the waits step and the
// simulator follows, and an Enlace whose records point at the clocks.
#include <memory>
#include <string>
#include <vector>

#include "config/clock_tables.h"
#include "core/settings_values.h"
#include "core/texts/tabla_textos.h"
#include "core/waits.h"
#include "link/link_context.h"
#include "platform/testing/entorno_prueba.h"
#include "tools/clocksim/pc_line.h"
#include "tools/clocksim/simulator.h"

namespace vw::huella {

struct BancoModulo {
  // Record i (from 1) is clock i - 1 of the line, on serial port 1 or, with
  // `red`, at 127.0.0.1:3001; the line's own modules follow its clocks.
  explicit BancoModulo(sim::ConfiguracionLinea linea, bool red = false);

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

  // Opens record `indice`'s line as the fingerprint window does with "+".
  bool Abrir(int indice = 1);
  std::vector<std::string> Monitor() const;  // lines of HuellaMonitor.txt
};

// A clock of the simulator.
sim::ConfiguracionReloj RelojSim(sim::Modelo modelo, const std::string& serie, int fichadas = 0);

}  // namespace vw::huella
