#pragma once
// The window `SusHabNew`: every employee of the companies' files with card,
// name and the mark "X" of the enabled ones, the file's path, and the
// Archivo menu. Its rules are EditorListaLegajos'.
#include <QDialog>

#include "app/ui/asked_close.h"
#include "app/ui/ui_context.h"
#include "lists/employee_list_editor.h"

class QAction;
class QLabel;
class QTableWidget;

namespace vw {

class VentanaSusHabNew : public QDialog {
  Q_OBJECT

 public:
  VentanaSusHabNew(ContextoUi& contexto, std::string archivo, QWidget* padre = nullptr);

  QTableWidget* Grid() const { return grid_; }
  QLabel* Rotulo() const { return rotulo_; }
  QAction* Accion(const char* nombre) const;
  const EditorListaLegajos& Editor() const { return editor_; }

 public slots:
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void Mostrar();
  // The file label and what the menu allows.
  void MostrarEstado();
  void Traspasar(EditorLista destino);

  ContextoUi& ctx_;
  EditorListaLegajos editor_;
  CierrePreguntado cierre_;
  QTableWidget* grid_ = nullptr;
  QLabel* rotulo_ = nullptr;
};

}  // namespace vw
