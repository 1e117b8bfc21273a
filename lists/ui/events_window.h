#pragma once
// The window `Eventos`: the events of one events file, a row each, filled
// cell by cell from the event picker, the day picker, the time box (shaped
// as it is typed) and a bell's duration box. Its rules are EditorEventos'.
#include <QDialog>
#include <array>

#include "app/ui/asked_close.h"
#include "app/ui/ui_context.h"
#include "lists/events_editor.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace vw {

class FilaDeCaja;

class VentanaEventos : public QDialog {
  Q_OBJECT

 public:
  VentanaEventos(ContextoUi& contexto, std::string archivo, QWidget* padre = nullptr);

  QTableWidget* Grid() const { return grid_; }
  QListWidget* PickerEventos() const { return eventos_; }
  QListWidget* PickerDias() const { return dias_; }
  QLineEdit* CajaHora() const { return hora_; }
  QLineEdit* CajaDuracion() const { return duracion_; }
  QPushButton* BotonAgregar() const { return agregar_; }
  QPushButton* BotonEliminar() const { return eliminar_; }
  QAction* Accion(const char* nombre) const;
  const EditorEventos& Editor() const { return editor_; }

 public slots:
  void EditarCelda();
  void Agregar();
  void Eliminar();
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  void Mostrar();
  void Editar(int fila, int columna);
  void TomarEvento();
  void TomarDia();
  void HoraCambiada(const QString& texto);
  void TomarHora();
  void TomarDuracion();
  void Ocultar();

  ContextoUi& ctx_;
  EditorEventos editor_;
  std::string archivoInicial_;
  bool activada_ = false;
  CierrePreguntado cierre_;
  bool llenandoHora_ = false;

  QTableWidget* grid_ = nullptr;
  QListWidget* eventos_ = nullptr;
  QListWidget* dias_ = nullptr;
  QLineEdit* hora_ = nullptr;
  QLineEdit* duracion_ = nullptr;
  // The row each box was opened for, by the column it fills (the event
  // picker, the day picker, the time box, the duration box), while it is
  // open on it.
  std::array<FilaDeCaja*, 4> filaDeCaja_{};
  QPushButton* agregar_ = nullptr;
  QPushButton* eliminar_ = nullptr;
  QLabel* explicacion_ = nullptr;
};

}  // namespace vw
