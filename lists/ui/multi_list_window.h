#pragma once
// The windows `SusHabMul` (tables 0 to 3, one row) and `SusHabOcto` (tables
// 1 to 8, two rows of four): a list per table under its clickable title,
// the card box, Agregar, Eliminar, Aceptar, Cancelar and Aplicar, and the
// Archivo menu. Their rules are EditorTablasMultiples'.
#include <vector>

#include "app/ui/ui_context.h"
#include "lists/multi_list_editor.h"
#include "lists/ui/card_list_window.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vw {

class VentanaSusHabMul : public VentanaListaTarjetas {
  Q_OBJECT

 public:
  VentanaSusHabMul(ContextoUi& contexto, TipoLista tipo, DisenoLista diseno, std::string archivo,
                   QWidget* padre = nullptr);

  QListWidget* Tabla(int numero) const;
  QLabel* TituloTabla(int numero) const;
  QLineEdit* Tarjeta() const { return tarjeta_; }
  QPushButton* Boton(const char* nombre) const;
  QAction* Accion(const char* nombre) const;
  const EditorTablasMultiples& Editor() const { return editor_; }

  TipoLista Tipo() const override { return editor_.Tipo(); }
  EditorLista Disposicion() const override {
    return editor_.Lista().diseno == DisenoLista::OchoTablas ? EditorLista::OchoTablas : EditorLista::CuatroTablas;
  }
  std::string Archivo() const override { return activada_ ? editor_.Archivo() : archivoInicial_; }

 public slots:
  void Agregar();
  void Eliminar();
  void Aplicar();
  void Aceptar();

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;
  void PreguntarCierre(CierrePreguntado::Decidir decidir) override;
  void AlCerrarse() override { activada_ = false; }

 private:
  void Mostrar();
  void Seleccionar(int numero);
  void Traspasar(EditorLista destino);

  ContextoUi& ctx_;
  EditorTablasMultiples editor_;
  std::string archivoInicial_;
  bool activada_ = false;

  std::vector<QListWidget*> tablas_;
  std::vector<QLabel*> titulos_;
  QLineEdit* tarjeta_ = nullptr;
  QLabel* marco_ = nullptr;
};

}  // namespace vw
