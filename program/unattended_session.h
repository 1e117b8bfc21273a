#pragma once
// A whole communication session with no window: the program's own state,
// the real clock dialogue and the session runner, its timer stepped on the
// program's time source until the session ends. What the session window
// does on screen is done here with nobody to see it: the countdown runs,
// every checked clock is contacted, failures are retried, the report goes
// to its history and the failures log gets its rows. No window is needed:
// a scheduled capture without a display, or a test, runs exactly what a
// session window runs, over the whole program's state.
#include <string>
#include <vector>

#include "program/program.h"
#include "core/subsystem_hooks.h"
#include "platform/lines/line_factory.h"
#include "session/clock_dialogue_context.h"

namespace vw {

struct PedidoSesionDesatendida {
  // The configuration group whose clocks take part; 0 takes the program's
  // ConfiguracionElegida.
  int grupo = 0;
  // The countdown before the first pass: 1 s, as the scheduler's.
  int segundosParaComenzar = 1;
  // The MH fingerprint terminals' events, erase and time; missing: an MH
  // clock fails, said so.
  TerminalHuellas* huellas = nullptr;
  // The cards' passes are limited by the settings (MaxIntentos).
};

struct ResultadoSesionDesatendida {
  bool corrio = false;          // the session loaded and ran (false: no clock configured)
  int pasadas = 0;              // passes made
  std::vector<ResultadoEquipo> relojes;  // every clock's dialogue, in order, retries included
  std::string reporte;          // the report of the last pass, as the report box shows it
  bool huboFalla = false;       // a failures-log row was added
};

// Runs the session. `fabrica` gives the lines to the clocks (the system's
// in the program; a test's own otherwise).
ResultadoSesionDesatendida CorrerSesionDesatendida(Programa& programa, Subsistemas& subsistemas,
                                                   FabricaLineas& fabrica,
                                                   const PedidoSesionDesatendida& pedido = {});

}  // namespace vw
