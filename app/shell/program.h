#pragma once
// The program's state: the program folder with its services, and one plain
// struct per subsystem. The program builds one; a test builds its own in a
// temporary folder.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/password_gate.h"
#include "platform/folder_lock.h"
#include "core/shell_state.h"
#include "core/startup_state.h"
#include "core/waits.h"
#include "config/clock_tables.h"
#include "link/link_state.h"
#include "punches/punch_separator.h"
#include "punches/punch_writer.h"
#include "session/clock_dialogue_context.h"
#include "session/failures_log.h"
#include "session/session_window_state.h"
#include "masterdata/master_data.h"
#include "platform/entorno.h"

namespace vw {

struct Programa {
  explicit Programa(const Entorno& e) : entorno(e), fallas(e.Archivo(kArchivoRegistroFallas)) {}
  Programa(const Programa&) = delete;
  Programa& operator=(const Programa&) = delete;

  const Entorno& entorno;
  EstadoShell shell;
  EstadoConfiguracion relojes;
  EstadoEspera espera;
  EstadoArranque arranque;
  EstadoClave claves;  // the operator-password gate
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
  // Held from the first moment of the start-up to the end of the exit.
  std::optional<CerrojoCarpeta> cerrojo;
};

}  // namespace vw
