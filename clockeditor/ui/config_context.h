#pragma once
// What the clocks editor and the punch-code translation are handed: the
// clocks file they edit, and the program folder's lock, whose session lock
// the editor takes while it saves.
#include <optional>

#include "app/ui/ui_context.h"
#include "config/clock_tables.h"
#include "platform/folder_lock.h"

namespace vw {

struct ContextoConfigUi : ContextoUi {
  EstadoConfiguracion& relojes;
  std::optional<CerrojoCarpeta>& cerrojo;  // taken by the start-up; empty before it
};

}  // namespace vw
