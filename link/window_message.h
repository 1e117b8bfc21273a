#pragma once
// What a window that works on a clock's line says at the end of its
// command, where a session may be waiting for that line.
#include <optional>

#include "link/link_context.h"
#include "platform/dialogs.h"

namespace vw {

// The sessions asked for that wait for the line now; none when none does.
std::optional<SesionesEnEspera> SesionesQueEsperan(const Enlace& e);

// What a window says through `dialogos` (its own), in a box over that
// window (`ventana`): one that waits for its Ok; or a notice that waits for
// nobody while a session or another window's command holds the line of `e`
// (the window's command runs inside that one's wait), or while a session
// waits for that line (a box that waited would let the line go to it, and
// the session would run under the box, its window held by it).
void DecirEnVentana(Dialogos& dialogos, const Enlace& e, const Mensaje& m, const QWidget* ventana);

}  // namespace vw
