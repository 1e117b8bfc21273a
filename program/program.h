#pragma once
// The program's state: the shell's core (the program folder, settings,
// clocks, start-up values) and one plain struct per subsystem. The program
// builds one; a test builds its own in a temporary folder. Only the
// composition root and tests see it whole: each part's windows are handed
// what they use (program/window_contexts.h).
#include "app/shell/program_core.h"
#include "link/link_state.h"
#include "masterdata/master_data.h"
#include "punches/punch_separator.h"
#include "punches/punch_writer.h"
#include "session/clock_dialogue_context.h"
#include "session/failures_log.h"
#include "session/session_window_state.h"

namespace vw {

struct Programa : NucleoPrograma {
  explicit Programa(const Entorno& e) : NucleoPrograma(e), fallas(e.Archivo(kArchivoRegistroFallas)) {}

  DatosMaestros maestros;  // companies, employees, schedules, holidays, anomaly codes

  // The clocks: the link (open lines, the identified clock, the modem
  // dialog), the punch-file writer's busy flag shared by every road to the
  // punch files, the separator, and the communication sessions (the one in
  // course, its per-clock values, and the failures log).
  EstadoEnlace enlace;
  EstadoEscritor escritor;
  EstadoSeparador separador;
  EstadoComunicaciones comunicaciones;
  EstadoSesion sesion;
  RegistroFallas fallas;
};

}  // namespace vw
