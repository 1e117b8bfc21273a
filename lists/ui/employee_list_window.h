#pragma once
// The window `SusHabNew`: every employee of the companies' files with card,
// name and the mark "X" of the enabled ones, the file's path, and the
// Archivo menu. Its rules are EditorListaLegajos'.
#include "app/ui/ui_context.h"
#include "lists/employee_list_editor.h"
#include "lists/ui/card_list_window.h"

class QAction;
class QLabel;
class QTableWidget;

namespace vw {

class VentanaSusHabNew : public VentanaListaTarjetas {
  Q_OBJECT

 public:
  VentanaSusHabNew(ContextoUi& contexto, std::string archivo, QWidget* padre = nullptr);

  QTableWidget* Grid() const { return grid_; }
  QLabel* Rotulo() const { return rotulo_; }
  QAction* Accion(const char* nombre) const;
  const EditorListaLegajos& Editor() const { return editor_; }

  TipoLista Tipo() const override { return TipoLista::Habilitados; }
  EditorLista Disposicion() const override { return EditorLista::Legajos; }
  std::string Archivo() const override { return editor_.Archivo(); }

 protected:
  void PreguntarCierre(CierrePreguntado::Decidir decidir) override;

 private:
  void Mostrar();
  // The file label and what the menu allows.
  void MostrarEstado();
  void Traspasar(EditorLista destino);

  ContextoUi& ctx_;
  EditorListaLegajos editor_;
  QTableWidget* grid_ = nullptr;
  QLabel* rotulo_ = nullptr;
};

}  // namespace vw
