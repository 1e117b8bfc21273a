#pragma once
// The window `Empresas`: the up to 100 companies (name and second line; the
// employee file in a hidden column). Adds and deletes with its buttons;
// "Aplicar" puts the rows into the settings' company table, which reaches
// the settings file at its next save. Shown without blocking; Cancelar and
// Aceptar hide it, and so does its close box (Cancel in its question keeps
// it open).
#include <QDialog>
#include <vector>

#include "app/shell/caption_registry.h"
#include "core/wait_questions.h"
#include "masterdata/ui/masterdata_context.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace vw {

inline constexpr const char* kVentanaEmpresas = "Empresas";

std::vector<FilaTitulo> FilasTitulosEmpresas();
void RegistrarTitulosEmpresas(RegistroTitulos& registro);

class VentanaEmpresas : public QDialog {
  Q_OBJECT

 public:
  explicit VentanaEmpresas(ContextoMaestrosUi& contexto, QWidget* padre = nullptr);

  // The rows from the master data.
  void Refrescar();

  QTableWidget* Grilla() const { return grid_; }
  QPushButton* BotonAplicar() const { return aplicar_; }

  void Agregar();
  void Eliminar();
  void EditarCelda();
  void Aplicar();
  // Hides the window, asking first about rows not applied (as
  // core/wait_questions.h asks): at Cancel the window stays as it is.
  void Cancelar();
  void Aceptar();
  void reject() override;  // Esc

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  // The rows not applied dropped: the settings' companies again.
  void Descartar();

  ContextoMaestrosUi& ctx_;
  PreguntasEnCurso preguntas_;
  Vigencia vida_;
  QTableWidget* grid_ = nullptr;
  QPushButton* aplicar_ = nullptr;
  QPushButton* aceptar_ = nullptr;
};

// Archivos > "Ver Empresas": the companies window, the same one each time.
void MenuVerEmpresas(ContextoMaestrosUi& contexto);

}  // namespace vw
