/*
 * Sets up the list windows, builds their file menu and handles the keys of their card box and card
 * list. Menus and actions are created without text and only get an object name, by which their
 * captions are registered.
 */
#include "lists/ui/list_window_parts.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "app/ui/captions.h"
#include "lists/ui/list_captions.h"

namespace vw {

void PrepararVentanaLista(QDialog& ventana, ContextoUi& contexto) {
  ventana.setAttribute(Qt::WA_DeleteOnClose);
  ventana.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  MarcarVentana(ventana, contexto);
  RegistrarTitulosListasReloj(contexto.titulos);
}

QMenu* MenuArchivoLista(QDialog& ventana, QMenuBar*& barra) {
  barra = new QMenuBar(&ventana);
  QMenu* menu = barra->addMenu(QString());
  menu->setObjectName("archivo");
  return menu;
}

QAction* AccionArchivo(QMenu* menu, const char* nombre, std::function<void()> hacer) {
  QAction* a = menu->addAction(QString());
  a->setObjectName(nombre);
  // The menu is the context of the connection, so the callback, which may hold a pointer to the
  // window, is dropped when the window takes its menu down with it.
  QObject::connect(a, &QAction::triggered, menu, [hacer = std::move(hacer)] { hacer(); });
  return a;
}

bool TeclaCajaTarjeta(int tecla, QLineEdit& caja, const std::function<void()>& agregar, QWidget& ventana) {
  if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
    // Enter counts as taken even when the box is empty.
    if (!caja.text().isEmpty()) agregar();
    return true;
  }
  if (tecla == Qt::Key_Escape) {
    if (caja.text().isEmpty()) ventana.close();
    else caja.clear();
    return true;
  }
  return false;
}

bool TeclaListaTarjetas(int tecla, QLineEdit& caja, const std::function<void()>& eliminar, QWidget& ventana) {
  switch (tecla) {
    case Qt::Key_Delete:
      eliminar();
      return true;
    case Qt::Key_Insert:
      caja.clear();
      // Enabled before the focus is set, since a disabled widget cannot take it.
      caja.setEnabled(true);
      caja.setFocus();
      return true;
    case Qt::Key_Escape:
      ventana.close();
      return true;
    default:
      return false;
  }
}

}  // namespace vw
