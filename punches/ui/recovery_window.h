#pragma once
// The window `Recupera`: punches taken again from the history file. The
// operator picks a clock and a date-time range; "Recuperar" gathers the
// matching history lines in "Recupera.tmp", "Ver archivo" shows them and
// "Salvar archivo" writes them through the punch-file writer into the
// clock's punch file. Modeless: the rest of the program, the scheduler
// included, keeps running while it is open.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/caption_registry.h"
#include "punches/ui/punches_context.h"
#include "punches/punch_recovery.h"

class QDateTimeEdit;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace vw {

inline constexpr const char* kVentanaRecupera = "Recupera";

// What the window needs of the punch files and the device link.
struct ServiciosRecupera {
  EstadoEscritor& escritor;      // the writer's busy flag, shared with the session
  ServiciosEscritor servicios;   // first-and-last filter, cipher, spreadsheet export
  // The model of the clock identified last in this run ("" before any);
  // used only for a clock with no model recorded for its serial.
  std::function<Modelo()> ModeloReloj;
};

// Caption rows (TraducirRecupera): title 1229, LDesde 163, LHasta 164,
// recuperar 1230, Salir 395; the two buttons shown after a gathering carry
// fixed texts.
std::vector<FilaTitulo> FilasTitulosRecupera();
void RegistrarTitulosRecupera(RegistroTitulos& registro);

class VentanaRecupera : public QDialog {
  Q_OBJECT

 public:
  VentanaRecupera(ContextoFichadasUi& contexto, ServiciosRecupera& servicios, QWidget* padre = nullptr);

  // False when the load handler closed the window (no clocks file).
  bool Cargada() const { return cargada_; }

  QListWidget* Relist() const { return relist_; }
  QDateTimeEdit* Desde() const { return desde_; }
  QDateTimeEdit* Hasta() const { return hasta_; }
  QPushButton* BotonRecuperar() const { return recuperar_; }
  QPushButton* BotonVerArchivo() const { return verArchivo_; }
  QPushButton* BotonSalvar() const { return salvar_; }
  QPushButton* BotonSalir() const { return salir_; }
  QProgressBar* Panel() const { return panel_; }
  QPlainTextEdit* Text1() const { return text1_; }
  QLabel* Explain() const { return explain_; }

 public slots:
  void Recuperar();
  void VerArchivo();
  void Salvar();
  void reject() override;  // Esc and Salir: the window closes

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  void TraducirRecupera();
  void Cargar();
  void PrimeraActivacion();
  void Estado(const std::string& texto);
  void EstadoSlot(int slot);
  std::string Fijo(int indice) const;
  int Px(int twips) const;

  ContextoFichadasUi& ctx_;
  ServiciosRecupera& servicios_;
  bool cargada_ = false;
  bool activada_ = false;  // the first-activation work ran for this opening
  // The clock of the last gathering in this window: a write goes to its
  // punch file even when a session has moved RelojActual meanwhile.
  int reloj_ = 0;
  std::string serie_;

  QListWidget* relist_ = nullptr;
  QLabel* lDesde_ = nullptr;
  QLabel* lHasta_ = nullptr;
  QDateTimeEdit* desde_ = nullptr;
  QDateTimeEdit* hasta_ = nullptr;
  QPushButton* recuperar_ = nullptr;
  QPushButton* verArchivo_ = nullptr;
  QPushButton* salvar_ = nullptr;
  QPushButton* salir_ = nullptr;
  QProgressBar* panel_ = nullptr;
  QPlainTextEdit* text1_ = nullptr;
  QLabel* explain_ = nullptr;
};

// Avanzado > Recuperar fichadas, after the operator-password gate:
// OperacionActual "ENTREC" and the window shown without blocking (brought
// to the front when it is open already).
void MenuRecuperar(ContextoFichadasUi& contexto, ServiciosRecupera& servicios);

}  // namespace vw
