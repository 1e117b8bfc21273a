#pragma once
// Everything a link operation works with, gathered by reference. The program
// builds one from its own state; a test builds one over fakes.
#include "core/texts/tabla_textos.h"
#include "core/waits.h"
#include "config/clock_tables.h"
#include "core/settings_values.h"
#include "core/switches.h"
#include "link/link_state.h"
#include "link/link_view.h"
#include "platform/entorno.h"
#include "platform/lines/line_factory.h"

namespace vw {

struct Enlace {
  const Entorno& entorno;          // program folder, time, event pump, dialogs
  const TablaTextos& textos;
  EstadoConfiguracion& config;     // the clock tables and RelojActual
  ValoresAjustes& ajustes;        // RTimerRS, RTimerIP, ComandosModem, ModelosPorSerie
  EstadoEnlace& estado;
  EstadoEspera& espera;            // EsperaCancelada of the shared waits
  FabricaLineas& fabrica;
  VistaEnlace& vista;
  const Interruptores& interruptores;  // MonitorComm: the monitor log is written
};

}  // namespace vw
