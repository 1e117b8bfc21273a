#pragma once
// The windows `SusHabMul` (tables 0 to 3, one row) and `SusHabOcto` (tables
// 1 to 8, two rows of four): a list per table under its clickable title,
// the card box, Agregar, Eliminar, Aceptar, Cancelar and Aplicar, and the
// Archivo menu. Their rules are EditorTablasMultiples'.
#include <QDialog>
#include <vector>

#include "app/ui/asked_close.h"
#include "app/ui/ui_context.h"
#include "lists/multi_list_editor.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vw {

class VentanaSusHabMul : public QDialog {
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

 public slots:
  void Agregar();
  void Eliminar();
  void Aplicar();
  void Aceptar();
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  void Mostrar();
  void Seleccionar(int numero);
  void Traspasar(EditorLista destino);

  ContextoUi& ctx_;
  EditorTablasMultiples editor_;
  std::string archivoInicial_;
  bool activada_ = false;
  CierrePreguntado cierre_;

  std::vector<QListWidget*> tablas_;
  std::vector<QLabel*> titulos_;
  QLineEdit* tarjeta_ = nullptr;
  QLabel* marco_ = nullptr;
};

}  // namespace vw
