#pragma once
// The window `Horarios`: the 99 access schedules in a grid (a column each,
// a row per weekday), the cards of the schedule in hand, Agregar, Eliminar,
// Aceptar and Cancelar. Its rules are EditorHorarios'.
#include <QDialog>

#include "app/ui/asked_close.h"
#include "app/ui/ui_context.h"
#include "lists/schedules_editor.h"

class QListWidget;
class QPushButton;
class QTableWidget;

namespace vw {

class VentanaHorarios : public QDialog {
  Q_OBJECT

 public:
  explicit VentanaHorarios(ContextoUi& contexto, QWidget* padre = nullptr);

  QTableWidget* Grid() const { return grid_; }
  QListWidget* Tarjetas() const { return tarjetas_; }
  QPushButton* Boton(const char* nombre) const;
  const EditorHorarios& Editor() const { return editor_; }

 public slots:
  void Agregar();
  void Eliminar();
  void Aceptar();
  void Cancelar();
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  void Mostrar();
  void MostrarTarjetas();
  void EditarDia();
  int TarjetaSeleccionada() const;

  ContextoUi& ctx_;
  EditorHorarios editor_;
  bool cargados_ = false;
  CierrePreguntado cierre_;  // Aceptar or Cancelar closes without asking

  QTableWidget* grid_ = nullptr;
  QListWidget* tarjetas_ = nullptr;
};

}  // namespace vw
