#pragma once
// What the lists' windows share: their set-up, the Archivo menu, and the
// keys of a card box and of a card list.
#include <functional>

#include <QDialog>

#include "app/ui/ui_context.h"

class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;

namespace vw {

// A modeless window of this program that goes when it closes, with its
// captions registered (its object name set first).
void PrepararVentanaLista(QDialog& ventana, ContextoUi& contexto);

// The menu bar with the menu "archivo"; its items come with AccionArchivo.
QMenu* MenuArchivoLista(QDialog& ventana, QMenuBar*& barra);
QAction* AccionArchivo(QMenu* menu, const char* nombre, std::function<void()> hacer);

// Sal&var and Sal&var como of an editor, then (once saved, or the save
// dialog answered) the window is drawn again.
template <typename Editor>
void AccionesGuardar(QMenu* menu, Editor& editor, const std::function<void()>& mostrar) {
  AccionArchivo(menu, "Guardar", [&editor, mostrar] { editor.Guardar(mostrar); });
  AccionArchivo(menu, "Gcomo", [&editor, mostrar] { editor.GuardarComo(mostrar); });
}

// Keys of a card box: Enter adds what it holds; Esc empties it, or closes
// the window when it is empty. True when the key was taken.
bool TeclaCajaTarjeta(int tecla, QLineEdit& caja, const std::function<void()>& agregar, QWidget& ventana);
// Keys of a card list: Delete removes, Insert goes to the card box, Esc
// closes the window. True when the key was taken.
bool TeclaListaTarjetas(int tecla, QLineEdit& caja, const std::function<void()>& eliminar, QWidget& ventana);

}  // namespace vw
