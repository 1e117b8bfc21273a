#pragma once
// The quick actions against the clock simulator: one in-memory line of
// clocks stepped by the event pump on the test's fake clock, and the link
// over it, with record i pointing at clock i.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "clockeditor/actions/quick_actions.h"
#include "core/texts/tabla_textos.h"
#include "core/waits.h"
#include "link/link_view.h"
#include "platform/testing/entorno_prueba.h"
#include "tools/clocksim/pc_line.h"
#include "tools/clocksim/simulator.h"

namespace vw {

struct AccionesPrueba {
  explicit AccionesPrueba(std::vector<sim::ConfiguracionReloj> relojes) {
    CargarTextosFijos(textos);
    CargarEspanol(textos);
    ep.tiempo.FijarFechaHora(FechaHora{2018, 8, 15, 11, 59, 3});
    ajustes.RTimerRS = 2;
    ajustes.RTimerIP = 3;
    config.ArchivoConfiguracion = ep.temporal.Ruta() / "VornW.cfg";
    ep.bomba.Fijar([this] { sim.Procesar(); });
    sim::ConfiguracionLinea c;
    c.transporte = sim::Transporte::Memoria;
    c.relojes = relojes;
    const auto abierta = sim.AgregarLinea(c);
    linea = abierta.indice;
    int i = 0;
    for (const auto& r : relojes) {
      ConfiguracionReloj reg = ConfiguracionNueva();
      reg[campo::NumeroSerie] = r.serie;
      reg[campo::ArchivoRegistraciones] = "VORN.TXT";
      reg[campo::Ubicacion] = "Planta";
      ++i;
      config.ConfiguracionArchivo[i] = reg;
    }
    config.CantConfig = i;
  }
  ~AccionesPrueba() {
    estado.lineas.Comm1.reset();
    for (auto& l : estado.lineas.Red1) l.reset();
  }

  std::vector<std::string> Comandos(const std::string& serie) {
    std::vector<std::string> r;
    const auto datos = sim.Datos(serie);
    for (const auto& c : datos->comandos) r.push_back(c.texto);
    return r;
  }
  // The commands after identification ("A", "B" and the reads it makes).
  std::vector<std::string> Enviados(const std::string& serie, const std::string& desde) {
    auto todos = Comandos(serie);
    std::vector<std::string> r;
    bool ya = false;
    for (const auto& t : todos) {
      if (t.rfind(desde, 0) == 0) ya = true;
      if (ya) r.push_back(t);
    }
    return r;
  }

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
  std::vector<std::string> rotulos;
  std::vector<int> avances;
  int cierres = 0;
  std::vector<InformeEnvio> informes;  // what each send left for the failures log
  ContextoAcciones c{e,
                     cancelar,
                     kIdiomaEspanol,
                     [this](const std::string& r) { rotulos.push_back(r); },
                     [this](int p) { avances.push_back(p); },
                     [this] { ++cierres; },
                     [this](int, const InformeEnvio& i) { informes.push_back(i); }};
};

// An action run as the window runs it when the operator answers Yes to the
// warning of the clock's model: once, and again past the warning it ended
// with.
inline ResultadoAccion TrasAvisoAceptado(ContextoAcciones& c, const std::function<ResultadoAccion()>& accion) {
  ResultadoAccion r = accion();
  if (r.aviso == 0) return r;
  c.avisoAceptado = r.aviso;
  return accion();
}

inline sim::ConfiguracionReloj Reloj(sim::Modelo modelo, const std::string& serie = "00123") {
  sim::ConfiguracionReloj r;
  r.modelo = modelo;
  r.serie = serie;
  return r;
}

}  // namespace vw
