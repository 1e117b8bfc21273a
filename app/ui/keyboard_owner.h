#pragma once
// Where the keyboard is now: what a window or a box asks before it shows
// (shown_by_itself.h, Dialogos::DejarTeclado).
//
// The X server knows where the keyboard is. The toolkit's word comes a
// moment late: it hears of a change after it happened, and it lets a window
// of its own that just went count as active for a while, so that the
// keyboard may pass to another of its windows (a box answered, the window
// under it). So the server's word counts where it names a program's
// window: this one's, or another program's (a top-level window the window
// manager keeps for a program, or a window inside one). Where it names
// none (no window, the root, the window manager's own frames), the
// toolkit's word counts.
#include <optional>
#include <vector>

#include "platform/dialogs.h"

class QWidget;

namespace vw {

// A window on the way from the one with the keyboard up to the root,
// innermost first.
struct VentanaDelFoco {
  bool delPrograma = false;  // one of this program's windows
  bool deUnPrograma = false;  // a program's top-level window, as the window manager keeps it (WM_STATE)
};

// Where the keyboard is. `foco`: what the X server says, the window with
// the keyboard and its ancestors (empty: the keyboard is on no window);
// none without an X server. `activa`: the toolkit counts a window of the
// program as active. In a window of the program or another program's where
// the server names one; where it names none, in the program while the
// toolkit counts a window of the program active, otherwise in none.
// Without an X server, in none: no window there is the operator's to keep
// the keyboard from, and the windows open as ever.
LugarDelTeclado DondeEstaElTeclado(const std::optional<std::vector<VentanaDelFoco>>& foco, bool activa);
// The same, asked now of the X server the program runs on and of the
// toolkit.
LugarDelTeclado DondeEstaElTeclado();

// Takes the minimised `ventana` off the screen so that, shown again, it
// appears without the keyboard, as a window nobody has used yet: a window
// manager gives the keyboard to a minimised window brought back, as it does
// when the operator brings it back. The window manager is told that the
// operator has never used it (_NET_WM_USER_TIME 0, on the window that
// carries it for this one), and the window, once withdrawn, that it starts
// on the screen: the toolkit, asked to show it from minimised, asks for it
// before it says so. Without an X server, only hidden.
void RetirarMinimizada(QWidget& ventana);

}  // namespace vw
