#pragma once
// Whether the program can show windows, checked before Qt is started, and
// whether a person can answer them once it is.
#include <string_view>

namespace vw {

// What the program says, on standard error, when it has no graphical
// session to show its windows in: one line, with the way to communicate
// without one.
inline constexpr std::string_view kMensajeSinPantalla =
    "VornWin necesita una sesi\xC3\xB3n gr\xC3\xA1" "fica (no hay pantalla). Sin pantalla solo puede "
    "comunicar: QT_QPA_PLATFORM=offscreen vornwin /SOLOHACER=6\n";

// False when Qt's window system needs a display and the environment names
// none (DISPLAY or WAYLAND_DISPLAY). A platform chosen in QT_QPA_PLATFORM
// that needs no display (offscreen, minimal, ...) counts as available.
bool HayPantallaDisponible();

// Until Qt is up, a display that is named but cannot be reached ends the
// program with kMensajeSinPantalla and status 1, instead of Qt's abort.
// Call before the application object is built and pass false right after.
void VigilarFaltaDePantalla(bool vigilar);

// The window system shows nothing to anybody (offscreen or minimal): no
// person can answer a question the program asks.
bool NadiePuedeResponder();

}  // namespace vw
