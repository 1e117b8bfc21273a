#pragma once
// What the session's windows are handed: the clocks file, the start-up
// values a session reads and sets (the configuration group, the status-bar
// messages), the session's own state and failures log, and the program
// folder's lock, whose session lock a session holds while it runs.
#include <optional>

#include "app/ui/ui_context.h"
#include "config/clock_tables.h"
#include "core/startup_state.h"
#include "platform/folder_lock.h"
#include "session/clock_dialogue_context.h"
#include "session/failures_log.h"
#include "session/session_window_state.h"

namespace vw {

struct ContextoSesionUi : ContextoUi {
  EstadoConfiguracion& relojes;
  EstadoArranque& arranque;
  EstadoComunicaciones& comunicaciones;
  EstadoSesion& sesion;
  RegistroFallas& fallas;
  std::optional<CerrojoCarpeta>& cerrojo;  // taken by the start-up; empty before it
};

}  // namespace vw
