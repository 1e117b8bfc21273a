#pragma once
// The day panel `PanelXDia` of the report window: the day list of all
// employees in the grid `GridFD`, whose name, card and employee-number
// columns stay in place while the punch columns scroll; the day button
// `ElejirDia` with its calendar; and "Procesar" (`ProcesarXDYV`), which
// builds the list of the chosen day. The report window shows the panel
// from its menu "Listar fichadas de un día" and writes the list with its
// outputs.
#include <QDate>
#include <QGroupBox>
#include <functional>
#include <memory>
#include <string>

#include "masterdata/ui/masterdata_context.h"
#include "reports/day_list_builder.h"

class QCalendarWidget;
class QPushButton;
class QTableView;

namespace vw {

class ModeloListaDia;

class PanelXDia : public QGroupBox {
  Q_OBJECT

 public:
  explicit PanelXDia(ContextoMaestrosUi& contexto, QWidget* padre = nullptr);
  ~PanelXDia() override;

  // `ProcesarUnDia_Click` once the window has settled pending corrections
  // and hidden its panels: false, after text 1197, when the company has no
  // employees; otherwise the employees without punches and yesterday on
  // the day button. The window then shows the panel.
  bool Abrir();
  // `ElejirDia_Click`: the calendar next to the day button.
  void ElejirDia();
  // A date chosen in the calendar: a date after today becomes today.
  void TomarDia(const QDate& fecha);
  // `ProcesarXDYV_Click`: the list of the day on the day button.
  void Procesar();

  const ListaFichadasDia& Lista() const { return lista_; }
  QTableView* GridFD() const { return grid_; }
  QTableView* Fijas() const { return fijas_; }
  QPushButton* ProcesarXDYV() const { return procesar_; }
  QPushButton* BotonDia() const { return elejirDia_; }
  QCalendarWidget* Calendario() const { return calendario_; }

  // Set by the report window: its copy of the registry's "TLR", and its
  // exit command, which Esc on the grid runs.
  std::function<std::string()> valorTLR;
  std::function<void()> escape;

 signals:
  // A new list stands in the grid (after Abrir and Procesar).
  void ListaArmada();

 protected:
  bool eventFilter(QObject* objeto, QEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void Traducir();
  void Mostrar();
  void Avisar(const std::string& texto);
  int Px(int twips) const;

  ContextoMaestrosUi& ctx_;
  ListaFichadasDia lista_;
  QDate dia_;
  std::unique_ptr<ModeloListaDia> modelo_;
  QTableView* fijas_ = nullptr;  // columns 0-2
  QTableView* grid_ = nullptr;   // the punch columns
  QPushButton* procesar_ = nullptr;
  QPushButton* elejirDia_ = nullptr;
  QCalendarWidget* calendario_ = nullptr;
};

}  // namespace vw
