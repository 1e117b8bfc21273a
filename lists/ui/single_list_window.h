#pragma once
// The window `SusHab`: a single-table card list (suspended, enabled or
// without fingerprint). The list, the card box with Agregar and Eliminar,
// the file frame and the Archivo menu with the hand-overs. Its rules are
// EditorTablaUnica's.
#include <QDialog>

#include "app/ui/asked_close.h"
#include "app/ui/ui_context.h"
#include "lists/single_list_editor.h"

class QAction;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vw {

class VentanaSusHab : public QDialog {
  Q_OBJECT

 public:
  VentanaSusHab(ContextoUi& contexto, TipoLista tipo, std::string archivo, QWidget* padre = nullptr);

  QListWidget* Lista() const { return lista_; }
  QLineEdit* Tarjeta() const { return tarjeta_; }
  QGroupBox* Marco() const { return marco_; }
  QAction* Accion(const char* nombre) const;
  const EditorTablaUnica& Editor() const { return editor_; }

 public slots:
  void Agregar();
  void Eliminar();
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  void Mostrar(int seleccion);
  void Traspasar(EditorLista destino);
  void Leido(EditorLista otro);

  ContextoUi& ctx_;
  EditorTablaUnica editor_;
  std::string archivoInicial_;
  bool activada_ = false;
  CierrePreguntado cierre_;

  QListWidget* lista_ = nullptr;
  QLineEdit* tarjeta_ = nullptr;
  QGroupBox* marco_ = nullptr;
  QPushButton* agregar_ = nullptr;
  QPushButton* eliminar_ = nullptr;
};

}  // namespace vw
