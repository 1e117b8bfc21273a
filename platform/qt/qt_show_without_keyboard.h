#pragma once
// A window that opens while another program has the keyboard leaves it
// there. On X the window manager gives the keyboard to a window as it
// appears, unless the window asks it not to (the toolkit then tells the
// window manager its last use was "never"); the toolkit also asks for the
// keyboard by itself for a box that waits for its answer (a modal one) as
// it shows. A window shown so asks for attention instead (its task-bar
// button), and takes the keyboard once the operator clicks it or switches
// to it.
//
// `tomarTeclado`: the window may take the keyboard, as any window the
// operator opened does. Which windows may is the program's rule
// (app/ui/shown_by_itself.h, Dialogos::TecladoEnOtroPrograma).
#include <functional>

class QDialog;
class QWidget;

namespace vw {

// Shows `ventana` through `mostrar` (its show(), showMaximized(), ...):
// with `tomarTeclado`, as the toolkit shows any window; without, as said
// above, its default button ready for when it gets the keyboard. Either
// way the window keeps the mark of how it was last shown
// (Qt::WA_ShowWithoutActivating).
void MostrarVentana(QWidget& ventana, bool tomarTeclado, const std::function<void()>& mostrar);

// Waits for `dialogo`'s answer as QDialog::exec() does, and gives exec()'s
// result (Rejected when the dialog went while it waited). Without
// `tomarTeclado` it is shown as MostrarVentana shows it, and holds the
// program's windows as exec() does from the moment it is up.
int EsperarDialogo(QDialog& dialogo, bool tomarTeclado);

}  // namespace vw
