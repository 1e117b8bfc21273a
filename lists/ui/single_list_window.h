#pragma once
// The window `SusHab`: a single-table card list (suspended, enabled or
// without fingerprint). The list, the card box with Agregar and Eliminar,
// the file frame and the Archivo menu with the hand-overs. Its rules are
// EditorTablaUnica's.
#include "app/ui/ui_context.h"
#include "lists/single_list_editor.h"
#include "lists/ui/card_list_window.h"

class QAction;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vw {

class VentanaSusHab : public VentanaListaTarjetas {
  Q_OBJECT

 public:
  VentanaSusHab(ContextoUi& contexto, TipoLista tipo, std::string archivo, QWidget* padre = nullptr);

  QListWidget* Lista() const { return lista_; }
  QLineEdit* Tarjeta() const { return tarjeta_; }
  QGroupBox* Marco() const { return marco_; }
  QAction* Accion(const char* nombre) const;
  const EditorTablaUnica& Editor() const { return editor_; }

  TipoLista Tipo() const override { return editor_.Tipo(); }
  EditorLista Disposicion() const override { return EditorLista::TablaUnica; }
  std::string Archivo() const override { return activada_ ? editor_.Archivo() : archivoInicial_; }

 public slots:
  void Agregar();
  void Eliminar();

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;
  void PreguntarCierre(CierrePreguntado::Decidir decidir) override;
  void AlCerrarse() override { activada_ = false; }

 private:
  void Mostrar(int seleccion);
  void Traspasar(EditorLista destino);
  void Leido(EditorLista otro);

  ContextoUi& ctx_;
  EditorTablaUnica editor_;
  std::string archivoInicial_;
  bool activada_ = false;

  QListWidget* lista_ = nullptr;
  QLineEdit* tarjeta_ = nullptr;
  QGroupBox* marco_ = nullptr;
  QPushButton* agregar_ = nullptr;
  QPushButton* eliminar_ = nullptr;
};

}  // namespace vw
