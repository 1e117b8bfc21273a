#pragma once
// A box that holds nobody keeps its own window waiting, and that window
// only. Qt's window modality cannot say this: a box modal to its window
// holds every window above that one too, and the windows beside them, and
// every window of the program belongs to the main window, so a question of
// the clocks editor would leave the main window's menus dead until it was
// answered. Instead the box is shown without modality over the window it
// belongs to (its parent), and while it is up that window takes no input
// (mouse, keys, shortcuts, its close box) and, when the operator brings it
// forward, hands the activation to the box; every other window of the
// program, the main window among them, goes on as usual.
#include "platform/qt/qt_show_without_keyboard.h"

class QDialog;
class QWidget;

namespace vw {

// Shows `dialogo` as said above, over the window of its parent; without a
// parent it holds nothing. It returns at once: the dialog's finished signal
// tells its end. The hold ends as the dialog is hidden or destroyed.
// Shown other than ConTeclado it leaves the keyboard where it is
// (qt_show_without_keyboard.h) until the operator comes to it; shown
// JuntoAlTeclado, its window is held only from then on, so that the
// operator typing there is never held from under his keys.
void AbrirSobreSuVentana(QDialog* dialogo, ModoDeMostrar modo = ModoDeMostrar::ConTeclado);

// `ventana` is a box shown this way and still up.
bool RetieneSuVentana(const QWidget* ventana);

// The box shown this way that holds the window `ventana` now, or null.
QDialog* CajaQueRetiene(const QWidget* ventana);

}  // namespace vw
