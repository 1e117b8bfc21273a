#pragma once
// The options dialog `VornIni` ("Propiedades VornWin"): the program options
// the settings file keeps, on three tab pages. What each click and "Aplicar"
// do to the values is ModeloOpciones' (app/options_model.h).
#include <QDialog>
#include <vector>

#include "app/options_model.h"
#include "app/shell/caption_registry.h"
#include "app/ui/ui_context.h"

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vw {

inline constexpr const char* kVentanaVornIni = "VornIni";

// Caption rows (title 1306, tab pages 2201, 1310, 401, frames 454, 2004,
// 2018, 447, check boxes 1308, 1405, 2007, the hourly-clock text 1309,
// buttons 1225, 1213, 1314; the two processing options and the language
// buttons keep their fixed captions).
std::vector<FilaTitulo> FilasTitulosOpciones();
void RegistrarTitulosOpciones(RegistroTitulos& registro);

class DialogoOpciones : public QDialog {
  Q_OBJECT

 public:
  explicit DialogoOpciones(ContextoUi& contexto, QWidget* padre = nullptr);

  const ModeloOpciones& Modelo() const { return modelo_; }

 public slots:
  void Aplicar();
  void Aceptar();
  void Cancelar();
  void reject() override;  // Esc

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  // The window's parts, one builder a tab, then the option clicks.
  QWidget* PaginaComunicacion();
  QWidget* PaginaLenguaje();
  QWidget* PaginaOtros();
  QHBoxLayout* Botones();  // Aceptar, Cancelar, Aplicar
  void ConectarOpciones();
  void Llenar();
  void MostrarModelo();
  void ElegirIdioma(int idioma);
  void ElegirArchivoIndicador();
  void Mensaje(int texto);

  ContextoUi& ctx_;
  ModeloOpciones modelo_;
  bool llenado_ = false;  // the controls of this opening are filled

  QTabWidget* pestanas_ = nullptr;
  QCheckBox* autoEjecucion_ = nullptr;
  QCheckBox* terminaSolo_ = nullptr;
  QCheckBox* soloUnaCopia_ = nullptr;
  QComboBox* limiteHis_ = nullptr;
  QLineEdit* flagWriting_ = nullptr;
  QCheckBox* conReloj_ = nullptr;
  QLabel* conRelojTexto_ = nullptr;  // the check box's long text, wrapped
  QCheckBox* memoria_ = nullptr;
  QCheckBox* noResaltar_ = nullptr;
  QPushButton* aplicar_ = nullptr;
  Vigencia vida_;
};

// Varios > Propiedades VornWin, after the gate: the options dialog, shown
// without blocking (the one already open is brought up).
void MenuOpcionesVornwin(ContextoUi& contexto);

// After a change of language: the open options dialog repaints itself.
void RepintarOpciones(ContextoUi& contexto);

}  // namespace vw
