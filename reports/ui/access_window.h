#pragma once
// The window `CtrlList`: the access-control listing. The operator picks
// persons, clocks and a range of date-times; "Listar" lists their punch
// lines in time order with the person cell coloured by the punch code;
// "Imprimir" prints what the grid holds. It reads the daily files and
// writes nothing.
#include <QWidget>
#include <memory>
#include <vector>

#include "reports/ui/reports_context.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "reports/access_listing.h"

class QDateTimeEdit;
class QListWidget;
class QPushButton;
class QTableView;

namespace vw {

class ModeloAccesos;

class VentanaCtrlList : public QWidget {
  Q_OBJECT

 public:
  VentanaCtrlList(ContextoListadosUi& contexto, ServicioImpresion& impresion, QWidget* padre = nullptr);
  ~VentanaCtrlList() override;

  // The buttons.
  void Todos(int indice);
  void Listar();
  void Imprimir();
  void Salir();

  const std::vector<FilaAcceso>& Filas() const;
  QListWidget* PerList() const { return perList_; }
  QListWidget* Accesos() const { return accesos_; }
  QDateTimeEdit* Desde() const { return desde_; }
  QDateTimeEdit* Hasta() const { return hasta_; }
  QTableView* Grid() const { return grid_; }
  QPushButton* BotonTodos(int indice) const { return todos_[indice]; }

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void Construir();
  void TraducirCtrlList();
  // The first activation after an opening: lists, pickers and grid.
  void Preparar();
  // The person list as the employee table stands, the chosen names kept.
  void LlenarPersonas();
  std::vector<bool> Elegidos(const QListWidget* lista) const;
  int Px(int twips) const;

  ContextoListadosUi& ctx_;
  ServicioImpresion& impresion_;
  Vigencia vida_;
  bool activado_ = false;
  std::vector<RelojAcceso> relojes_;
  std::unique_ptr<ModeloAccesos> modelo_;
  QListWidget* perList_ = nullptr;
  QListWidget* accesos_ = nullptr;
  QPushButton* todos_[2] = {nullptr, nullptr};
  QDateTimeEdit* desde_ = nullptr;
  QDateTimeEdit* hasta_ = nullptr;
  QTableView* grid_ = nullptr;
};

// The report window's "Control de accesos": the listing window shown
// without blocking, or brought to the front when it is open.
VentanaCtrlList* AbrirCtrlList(ContextoListadosUi& contexto, ServicioImpresion& impresion);

}  // namespace vw
