#pragma once
// The window `ComeProc`: the canteen count over a period and its voucher
// report. Its grid is the voucher sheet (per employee, or per menu for a
// company without employees); "Procesar" counts the period's canteen
// punches into it; "Imprimir" and "Generar archivo de texto" turn the count
// into the voucher report. The sheet is built again each time the window
// becomes active after another window of the program was (the menu editor
// opened from it, the main window), never after one of its own dialogs.
#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "canteen/ui/canteen_context.h"
#include "canteen/canteen_period.h"
#include "canteen/canteen_sheet.h"
#include "canteen/price_titles.h"
#include "masterdata/legajo.h"
#include "platform/printer.h"

class QAction;
class QCalendarWidget;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class QWindow;

namespace vw {

class ModeloPlanilla;
class PanelParametros;

class VentanaComeProc : public QMainWindow {
  Q_OBJECT

 public:
  // `impresion`: where paper output goes.
  VentanaComeProc(ContextoComedorUi& contexto, ServicioImpresion& impresion, QWidget* padre = nullptr);
  ~VentanaComeProc() override;

  // The activation: captions, titles, default period, the sheet built anew.
  void Activar();

  const PlanillaComedor& Planilla() const { return planilla_; }
  const PeriodoComedor& Periodo() const { return periodo_; }
  QTableView* Grid() const { return grid_; }
  QPushButton* DesdeDia() const { return desdeDia_; }
  QPushButton* HastaDia() const { return hastaDia_; }
  QCalendarWidget* CalenDesde() const { return calenDesde_; }
  QCalendarWidget* CalenHasta() const { return calenHasta_; }
  QProgressBar* Barra() const { return barra_; }
  QLabel* QTCelda() const { return qtCelda_; }
  QAction* AccionImprimir() const { return imprimir_; }
  QAction* AccionGenerarTexto() const { return generarTexto_; }
  PanelParametros* Panel() const { return panel_; }

 public slots:
  void Procesar();
  void Imprimir();
  void GenerarTexto();
  void Menues();
  void Parametros();
  void Salir();
  void DesdeDia_Click();
  void HastaDia_Click();
  void TomarDesde(const QDate& fecha);
  void TomarHasta(const QDate& fecha);

 protected:
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Construir();
  void TraducirComeProc();
  void MostrarPeriodo();
  void AbrirCalendario(QCalendarWidget* calendario, QPushButton* boton, const FechaHora& fecha);
  // The sheet of the clocks, menus and employees as they are now.
  void ArmarPlanillaComedor();
  void MostrarPlanilla();
  void FraseActual();
  void TitulosAplicados();
  // A window of the program that is not this one and not one of its
  // dialogs became the active one.
  bool OtraVentanaDelPrograma(QWindow* ventana) const;
  char Separador() const;
  int Px(int twips) const;
  std::string Texto(int slot) const;

  ContextoComedorUi& ctx_;
  ServicioImpresion& impresion_;
  PlanillaComedor planilla_;
  PeriodoComedor periodo_;
  std::vector<std::string> lectores_;
  // The employee rows the sheet was built from; none before it was built.
  std::optional<std::vector<Legajo>> legajosPlanilla_;
  std::string aviso_;        // why the sheet could not be built, when it matters
  std::string nombreTexto_;  // the text file chosen last
  bool activacionPendiente_ = true;
  PanelTitulos titulos_;
  Vigencia vida_;

  std::unique_ptr<ModeloPlanilla> modelo_;
  QTableView* grid_ = nullptr;
  QLabel* lbDesde_ = nullptr;
  QLabel* lbHasta_ = nullptr;
  QPushButton* desdeDia_ = nullptr;
  QPushButton* hastaDia_ = nullptr;
  QCalendarWidget* calenDesde_ = nullptr;
  QCalendarWidget* calenHasta_ = nullptr;
  QProgressBar* barra_ = nullptr;
  QLabel* qtCelda_ = nullptr;
  QAction* imprimir_ = nullptr;
  QAction* generarTexto_ = nullptr;
  PanelParametros* panel_ = nullptr;
};

// The report window's "Comedor": the processing window shown without
// blocking, or brought to the front when it is open. The master data are loaded first when no window
// has loaded them yet.
VentanaComeProc* AbrirComeProc(ContextoComedorUi& contexto, ServicioImpresion& impresion);

}  // namespace vw
