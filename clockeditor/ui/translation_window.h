#pragma once
// The window `TraduCod` ("Cambiar Códigos"): the punch-code translation
// table as a grid of punch codes by clocks. Shown without blocking, from
// Archivos > Cambio de códigos and from the clocks editor's "Ver códigos de
// fichadas a cambiar" (on that clock's column).
#include <QDialog>
#include <vector>

#include "platform/dialogs.h"

#include "app/shell/caption_registry.h"
#include "clockeditor/ui/config_context.h"
#include "clockeditor/translation_grid.h"

class QAbstractButton;
class QPushButton;
class QTableWidget;

namespace vw {

inline constexpr const char* kVentanaTraduCod = "TraduCod";

std::vector<FilaTitulo> FilasTitulosTraduCod();
void RegistrarTitulosTraduCod(RegistroTitulos& registro);

class VentanaTraduCod : public QDialog {
  Q_OBJECT

 public:
  // `reloj`: the clock record whose column is selected (0: none).
  VentanaTraduCod(ContextoConfigUi& contexto, int reloj, QWidget* padre = nullptr);

  QTableWidget* Grid() const { return grid_; }
  // The corner above the codes, which carries their heading.
  QAbstractButton* Esquina() const { return esquina_; }
  QPushButton* BotonAplicar() const { return aplicar_; }
  QPushButton* BotonAceptar() const { return aceptar_; }
  QPushButton* BotonCancelar() const { return cancelar_; }
  const GrillaCodigos& Grilla() const { return grilla_; }
  bool SinRelojes() const { return grilla_.Columnas() == 0; }

  // Double click or Enter: the replacement of the selected cells.
  void Editar();
  bool Aplicar_Click();

 public slots:
  void reject() override;  // Esc: Cancelar

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  void Armar(int reloj);
  void Pintar();
  // Closes unless the operator keeps the window; false when it stays (for
  // now, while its question is open).
  bool Cerrar();
  // The answer to the question at the close: true when the window goes.
  bool CerrarRespondido(Respuesta r);
  int Px(int twips) const;

  ContextoConfigUi& ctx_;
  GrillaCodigos grilla_;
  bool cerrado_ = false;
  Vigencia vida_;
  int relojInicial_ = 0;  // the clock whose column comes first when the window shows
  QTableWidget* grid_ = nullptr;
  QAbstractButton* esquina_ = nullptr;
  QPushButton* aplicar_ = nullptr;
  QPushButton* aceptar_ = nullptr;
  QPushButton* cancelar_ = nullptr;
};

// Opens the translation window; `reloj` selects a clock's column (0 none).
// With no clock configured it says so and opens nothing. An open one is
// brought to the front as it is.
VentanaTraduCod* AbrirTraduCod(ContextoConfigUi& contexto, int reloj, QWidget* junto = nullptr);

}  // namespace vw
