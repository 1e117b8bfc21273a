#pragma once
// A window that may open with no action of the operator (a scheduled or a
// dependent capture's session window, its modem dial, its failures notice,
// the main window restored for a capture, the hourly clock, the banner and
// the waiting box of a pass nobody started) shows by the program's rule
// (Dialogos::DejarTeclado): opened by the program by itself, it never takes
// the keyboard from a window that has it, another program's or one of this
// program's own, so that what the operator types there never cancels a
// capture, dismisses a notice or answers a question unseen, and goes on
// reaching the field it was typed for. It shows without taking the
// keyboard, asks for attention (its task-bar button), and takes the
// keyboard once the operator clicks it or switches to it. While another
// program has the keyboard, the same window opened by the operator's action
// does the same; otherwise it opens as any window does.
//
// The program acts by itself where a road it takes by itself is marked
// (Dialogos::IniciativaPropia); until the program is started (the
// start-up) windows open as ever. The boxes the logic asks through the
// dialogs follow the same rule.
#include <QtCore/qnamespace.h>

class QWidget;

namespace vw {

struct ContextoUi;

// How the window shows.
enum class Aparicion {
  Normal,      // show()
  Maximizada,  // showMaximized(), from minimised too
  Restaurada,  // showNormal(), from minimised too
};

// Shows `ventana` as said above. True when it showed as any window does:
// the caller brings it to the front and gives it the keyboard as it always
// did. False when it left the keyboard where it is.
bool MostrarPorSiMisma(const ContextoUi& contexto, QWidget& ventana, Aparicion como = Aparicion::Normal);

// The same for a window that holds the program's others while it is up
// (`modalidad`), without a wait of its own: shown with the keyboard it is
// modal as it shows; without, it is made modal once up while another
// program has the keyboard, and only once the operator comes to it while
// he types in a window of this program (qt_show_without_keyboard.h).
bool MostrarModalPorSiMisma(const ContextoUi& contexto, QWidget& ventana, Qt::WindowModality modalidad,
                            Aparicion como = Aparicion::Normal);

}  // namespace vw
