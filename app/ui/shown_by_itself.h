#pragma once
// A window that opens with no action of the operator (a scheduled or a
// dependent capture's session window, its failures notice, the main window
// restored for a capture, the hourly clock, the banner and the waiting box
// of a pass nobody started) opens by itself: while another program has the
// keyboard it leaves it there, so that what the operator types there never
// cancels a capture, dismisses a notice or answers a question unseen. It
// shows without taking the keyboard (the window manager may still place it
// over the window that has it), asks for attention (its task-bar button), and takes the keyboard
// once the operator clicks it or switches to it. While a window of the
// program has the keyboard it opens as any window does.
//
// Whether another program has the keyboard is the program's to tell
// (Dialogos::TecladoEnOtroPrograma, keyboard_owner.h): until it does (the
// start-up), windows open as ever. The boxes the logic asks through the
// dialogs follow the same rule.
class QWidget;

namespace vw {

struct ContextoUi;

// How the window shows.
enum class Aparicion {
  Normal,      // show()
  Maximizada,  // showMaximized(), from minimised too
  Restaurada,  // showNormal(), from minimised too
};

// Shows `ventana` as said above. True when it showed as any window does (a
// window of the program has the keyboard): the caller brings it to the
// front and gives it the keyboard as it always did. False when it left the
// keyboard with another program.
bool MostrarPorSiMisma(const ContextoUi& contexto, QWidget& ventana, Aparicion como = Aparicion::Normal);

}  // namespace vw
