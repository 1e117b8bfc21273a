#pragma once
// The window `Comedor`: the canteen menus editor. A grid of the menus
// (code, start, end, description) with Agregar, Eliminar, Aceptar,
// Cancelar and Aplicar; Insert, Delete, Enter and double-click on the grid.
// Its rules are EditorMenus'; the window shows its rows. Modeless: the main
// window and the processing window stay usable while it is open.
#include <QDialog>
#include <optional>

#include "app/ui/ui_context.h"
#include "canteen/menu_editor.h"
#include "core/wait_questions.h"

class QPushButton;
class QTableWidget;

namespace vw {

class VentanaComedor : public QDialog {
  Q_OBJECT

 public:
  explicit VentanaComedor(ContextoUi& contexto, QWidget* padre = nullptr);

  QTableWidget* Grid() const { return grid_; }
  QPushButton* BotonAgregar() const { return agregar_; }
  QPushButton* BotonEliminar() const { return eliminar_; }
  QPushButton* BotonAceptar() const { return aceptar_; }
  QPushButton* BotonCancelar() const { return cancelar_; }
  QPushButton* BotonAplicar() const { return aplicar_; }
  const EditorMenus& Editor() const { return *editor_; }

 public slots:
  void Agregar();
  void Eliminar();
  void EditarCelda();
  void Aplicar();
  void Aceptar();
  void reject() override;  // Cancelar and Esc: close, asking first

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  void TraducirComedor();
  void Mostrar(int filaActual);
  void ActualizarAplicar();
  int Px(int twips) const;

  ContextoUi& ctx_;
  std::optional<EditorMenus> editor_;
  PreguntasEnCurso preguntas_;
  Vigencia vida_;
  bool cargada_ = false;  // the first activation read the file

  QTableWidget* grid_ = nullptr;
  QPushButton* agregar_ = nullptr;
  QPushButton* eliminar_ = nullptr;
  QPushButton* aceptar_ = nullptr;
  QPushButton* cancelar_ = nullptr;
  QPushButton* aplicar_ = nullptr;
};

// Archivos > Menúes de comedor (after the operator-password gate) and the
// processing window's "Menúes de comedor": the editor shown without
// blocking, or brought to the front when it is open.
VentanaComedor* MenuComedor(ContextoUi& contexto);

}  // namespace vw
