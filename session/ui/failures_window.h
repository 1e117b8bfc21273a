#pragma once
// The window `FrmFallas`: the failures log as a grid the operator reads,
// marks as seen, purges and accepts. Loaded hidden at start-up and kept for
// the whole run; its grid shows the RegistroFallas it is given.
#include <QDialog>

#include "app/ui/ui_context.h"
#include "session/failures_log.h"

class QCalendarWidget;
class QPushButton;
class QTableWidget;

namespace vw {

class VentanaFrmFallas : public QDialog {
  Q_OBJECT

 public:
  VentanaFrmFallas(ContextoUi& contexto, RegistroFallas& registro, QWidget* padre = nullptr);

  // The load: the log read from its file into the grid.
  void Cargar();
  // The grid shown again from the log (after an entry was added).
  void Refrescar();
  // Shown without waiting and brought to the front (shown_by_itself.h:
  // left behind while another program has the keyboard); runs the
  // activation.
  void Mostrar();

  QTableWidget* Grid() const { return grid_; }
  QPushButton* BotonAceptar() const { return aceptar_; }
  QPushButton* BotonCancelar() const { return cancelar_; }
  QPushButton* BotonAnteriores() const { return anteriores_; }
  QPushButton* BotonDepurar() const { return depurar_; }
  QCalendarWidget* Almanaque() const { return almanaque_; }

 public slots:
  void Aceptar();
  void Cancelar();
  void reject() override;  // Esc
  // A click on a cell of the grid (entry rows counted from 0).
  void ClickGrid(int fila, int columna);
  void Anteriores();
  void Depurar();
  void FechaElegida(const QDate& fecha);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void Activacion();
  bool MainMinimizada() const;
  int Px(int twips) const;

  ContextoUi& ctx_;
  RegistroFallas& registro_;
  bool activando_ = false;
  QTableWidget* grid_ = nullptr;
  QPushButton* aceptar_ = nullptr;
  QPushButton* cancelar_ = nullptr;
  QPushButton* anteriores_ = nullptr;
  QPushButton* depurar_ = nullptr;
  QCalendarWidget* almanaque_ = nullptr;
  Vigencia vida_;
};

}  // namespace vw
