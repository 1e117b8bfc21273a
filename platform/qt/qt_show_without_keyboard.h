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
// Which windows may take the keyboard is the program's rule
// (Dialogos::DejarTeclado, app/ui/shown_by_itself.h).
//
// A window that holds others while it is up (a modal one) holds nothing
// before it shows: left without the keyboard, it is made modal once it is
// up while another program has the keyboard (the program's windows wait
// for it as they would for any box); while the operator types in a window
// of this program, only once he comes to it, so that the window he types
// in is never held from under his keys.
#include <QtCore/qnamespace.h>

#include <functional>

class QDialog;
class QWidget;

namespace vw {

class Dialogos;

enum class ModoDeMostrar {
  ConTeclado,     // as the toolkit shows any window
  SinTeclado,     // another program has the keyboard: held as modal once up
  JuntoAlTeclado  // a window of the program has it: held as modal once the operator comes to it
};

// `ventana`, shown without the keyboard, asks for the operator's attention
// (its task-bar button) until it is activated.
void PedirAtencion(QWidget& ventana);

// How a window or a box that opens now shows, by the program's rule.
ModoDeMostrar ModoPara(const Dialogos& dialogos);

// Shows `ventana` through `mostrar` (its show(), showMaximized(), ...):
// ConTeclado, as the toolkit shows any window; otherwise as said above,
// its default button ready for when it gets the keyboard, and, beside a
// window of the program with the keyboard, under that window. Either way the
// window keeps the mark of how it was last shown
// (Qt::WA_ShowWithoutActivating).
void MostrarVentana(QWidget& ventana, ModoDeMostrar modo, const std::function<void()>& mostrar);
inline void MostrarVentana(QWidget& ventana, bool tomarTeclado, const std::function<void()>& mostrar) {
  MostrarVentana(ventana, tomarTeclado ? ModoDeMostrar::ConTeclado : ModoDeMostrar::SinTeclado, mostrar);
}

// Shows `ventana`, a window that holds others as `modalidad` says while it
// is up, through `mostrar`, as `modo` says (see above); it returns at
// once. The hold ends as the window hides.
void MostrarModal(QWidget& ventana, Qt::WindowModality modalidad, ModoDeMostrar modo,
                  const std::function<void()>& mostrar);

// Waits for `dialogo`'s answer as QDialog::exec() does, and gives exec()'s
// result (Rejected when the dialog went while it waited), shown as `modo`
// says. From its answer until it returns, RespuestaEnCamino.
int EsperarDialogo(QDialog& dialogo, ModoDeMostrar modo);
inline int EsperarDialogo(QDialog& dialogo, bool tomarTeclado) {
  return EsperarDialogo(dialogo, tomarTeclado ? ModoDeMostrar::ConTeclado : ModoDeMostrar::SinTeclado);
}

// Whether `ventana` was shown to hold others once the operator comes to it,
// and has not yet.
bool ModalPendiente(const QWidget& ventana);

// Whether a box waited for (EsperarDialogo) was answered and its answer
// is not handed over yet: the box's loop of its own ends only once what
// runs under it returns (a capture's dialogue with a clock), and what the
// answer opens next (the next prompt) is not up before that.
bool RespuestaEnCamino();

}  // namespace vw
