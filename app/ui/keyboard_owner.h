#pragma once
// Whether a window of the program has the keyboard now: what a window that
// opens by itself asks before it shows (shown_by_itself.h).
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

class QWidget;

namespace vw {

// A window on the way from the one with the keyboard up to the root,
// innermost first.
struct VentanaDelFoco {
  bool delPrograma = false;  // one of this program's windows
  bool deUnPrograma = false;  // a program's top-level window, as the window manager keeps it (WM_STATE)
};

// `foco`: what the X server says, the window with the keyboard and its
// ancestors (empty: the keyboard is on no window); none without an X
// server, where there is no other program's keyboard to take (or the
// window system never lets a window take it): the windows open as ever.
// `activa`: the toolkit counts a window of the program as active.
bool TecladoEnElPrograma(const std::optional<std::vector<VentanaDelFoco>>& foco, bool activa);

// The same, asked now of the X server the program runs on and of the
// toolkit.
bool TecladoEnElPrograma();

// Tells the window manager, before `ventana` is asked for on the screen
// again, that the operator has never used it (_NET_WM_USER_TIME 0, on the
// window that carries it for this one): it then appears without the
// keyboard. The toolkit says so itself only as it shows a window, and a
// minimised window it restores is asked for before that. Nothing without
// an X server.
void SinUsoDelOperador(QWidget& ventana);

}  // namespace vw
