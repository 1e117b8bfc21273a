#pragma once
// The window `Feriados`: the holidays, their observed dates and reasons.
// Its table is the one the reports read while it is open; closing it
// drops what was not applied (the table is read from the file again).
#include <QDialog>
#include <vector>

#include "app/shell/caption_registry.h"
#include "core/wait_questions.h"
#include "masterdata/ui/masterdata_context.h"

class QCalendarWidget;
class QPushButton;
class QTableWidget;

namespace vw {

class FilaDeCaja;

inline constexpr const char* kVentanaFeriados = "Feriados";

std::vector<FilaTitulo> FilasTitulosFeriados();
void RegistrarTitulosFeriados(RegistroTitulos& registro);

class VentanaFeriados : public QDialog {
  Q_OBJECT

 public:
  explicit VentanaFeriados(ContextoMaestrosUi& contexto, QWidget* padre = nullptr);

  // The window's load: the table read from the file.
  void Cargar();
  void Refrescar();

  QTableWidget* Grilla() const { return grid_; }
  QCalendarWidget* Almanaque() const { return almanaque_; }
  QPushButton* BotonAplicar() const { return aplicar_; }

  void Agregar();
  void Eliminar();
  void EditarCelda();
  void TomarFecha(const QDate& fecha);
  bool Aplicar();
  void Aceptar();
  void Cancelar();
  void reject() override;  // Esc

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  void AjustarColumnas();
  void AbrirAlmanaque();
  // The table shown again after a command; "Aplicar" enabled when it
  // changed.
  void Cambiada(bool cambio);
  void Ocultar();
  // Hides the window, with the closing question first (as
  // core/wait_questions.h asks); the window stays at Cancel, or with a table
  // that could not be written.
  void Cerrar();

  ContextoMaestrosUi& ctx_;
  PreguntasEnCurso preguntas_;
  Vigencia vida_;
  QTableWidget* grid_ = nullptr;
  QCalendarWidget* almanaque_ = nullptr;
  // The row the calendar was opened for: the date picked goes to it,
  // whatever row is current then; the calendar closes when the rows are
  // shown again.
  FilaDeCaja* filaAlmanaque_ = nullptr;
  QPushButton* aplicar_ = nullptr;
  QPushButton* aceptar_ = nullptr;
};

// The holidays editor, loaded afresh from the file at each opening.
void MenuFeriados(ContextoMaestrosUi& contexto);

}  // namespace vw
