#pragma once
// The price-titles panel of the processing window (PanelParametros): the
// grid of the ten price levels with their labels and titles, a box to edit
// a title in place, and Agregar, Eliminar, Aceptar, Cancelar and Aplicar.
// The rules are PanelTitulos'; the panel shows its rows.
#include <QFrame>
#include <functional>

#include "canteen/price_titles.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vw {

class FilaDeCaja;

class PanelParametros : public QFrame {
  Q_OBJECT

 public:
  // `aplicados` runs after the titles were copied into the settings.
  PanelParametros(PanelTitulos& titulos, std::function<void()> aplicados, QWidget* padre);

  // The rows of the titles as they are now.
  void Mostrar();
  // MostrarPanelParametros: in front of the window's other controls.
  void Abrir();

  QTableWidget* GridTPC() const { return grid_; }
  QLineEdit* TituloText() const { return texto_; }
  QPushButton* BotonAplicar() const { return aplicar_; }

 public slots:
  void EditarTitulo();
  void TomarTitulo();
  void Agregar();
  void Eliminar();
  void AplicarTitulo();
  void AceptarTitulo();
  void CancelarTitulo();

 protected:
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  void Editar(int fila);

  PanelTitulos& titulos_;
  std::function<void()> aplicados_;
  Vigencia vida_;
  QLabel* etiqueta_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QLineEdit* texto_ = nullptr;
  // The level the title box was opened for, while it is open on it.
  FilaDeCaja* filaTexto_ = nullptr;
  QPushButton* agregar_ = nullptr;
  QPushButton* eliminar_ = nullptr;
  QPushButton* aceptar_ = nullptr;
  QPushButton* cancelar_ = nullptr;
  QPushButton* aplicar_ = nullptr;
};

}  // namespace vw
