#include "app/ui/shown_by_itself.h"

#include <QWidget>

#include "app/ui/keyboard_owner.h"
#include "app/ui/ui_context.h"
#include "platform/qt/qt_show_without_keyboard.h"

namespace vw {
namespace {

std::function<void()> Mostrar(QWidget& ventana, Aparicion como) {
  return [&ventana, como] {
    switch (como) {
      case Aparicion::Normal: ventana.show(); break;
      case Aparicion::Maximizada: ventana.showMaximized(); break;
      case Aparicion::Restaurada: ventana.showNormal(); break;
    }
  };
}

// Before it shows, as `modo` says: a minimised window brought back without
// the keyboard gets it from the window manager as one the operator brings
// back, so it is taken off the screen and shown afresh, as a window nobody
// has used yet.
void Preparar(QWidget& ventana, Aparicion como, ModoDeMostrar modo) {
  if (modo != ModoDeMostrar::ConTeclado && como != Aparicion::Normal && ventana.isMinimized())
    RetirarMinimizada(ventana);
}

}  // namespace

bool MostrarPorSiMisma(const ContextoUi& contexto, QWidget& ventana, Aparicion como) {
  const ModoDeMostrar modo = ModoPara(contexto.entorno.dialogos);
  Preparar(ventana, como, modo);
  MostrarVentana(ventana, modo, Mostrar(ventana, como));
  return modo == ModoDeMostrar::ConTeclado;
}

bool MostrarModalPorSiMisma(const ContextoUi& contexto, QWidget& ventana, Qt::WindowModality modalidad,
                            Aparicion como) {
  const ModoDeMostrar modo = ModoPara(contexto.entorno.dialogos);
  Preparar(ventana, como, modo);
  MostrarModal(ventana, modalidad, modo, Mostrar(ventana, como));
  return modo == ModoDeMostrar::ConTeclado;
}

}  // namespace vw
