#include "app/ui/shown_by_itself.h"

#include <QWidget>

#include "app/ui/keyboard_owner.h"
#include "app/ui/ui_context.h"
#include "platform/qt/qt_show_without_keyboard.h"

namespace vw {

bool MostrarPorSiMisma(const ContextoUi& contexto, QWidget& ventana, Aparicion como) {
  const bool tomarTeclado = !contexto.entorno.dialogos.TecladoEnOtroPrograma();
  if (!tomarTeclado && como != Aparicion::Normal && ventana.isMinimized()) {
    // Brought back from minimised, a window gets the keyboard from the
    // window manager as one the operator brings back: it is taken off the
    // screen and shown afresh, as a window nobody has used yet.
    RetirarMinimizada(ventana);
  }
  MostrarVentana(ventana, tomarTeclado, [&ventana, como] {
    switch (como) {
      case Aparicion::Normal: ventana.show(); break;
      case Aparicion::Maximizada: ventana.showMaximized(); break;
      case Aparicion::Restaurada: ventana.showNormal(); break;
    }
  });
  return tomarTeclado;
}

}  // namespace vw
