#pragma once
// The window `Mensajes`: the 15 display messages in a list, the card
// assignments of the selected message in its own grid (cards asked for,
// dates picked on a calendar), Aceptar, Cancelar and Aplicar. Its rules are
// EditorMensajes'.
#include <QDialog>
#include <vector>

#include "app/ui/asked_close.h"
#include "app/ui/ui_context.h"
#include "lists/messages_editor.h"

class QCalendarWidget;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace vw {

class VentanaMensajes : public QDialog {
  Q_OBJECT

 public:
  explicit VentanaMensajes(ContextoUi& contexto, QWidget* padre = nullptr);

  QTableWidget* ListaMensajes() const { return mensajes_; }
  QTableWidget* Asignaciones(int k) const { return grids_[static_cast<size_t>(k - 1)]; }
  QLineEdit* Entrada() const { return entrada_; }
  QCalendarWidget* Calendario() const { return calendario_; }
  QPushButton* Boton(const char* nombre) const;
  const EditorMensajes& Editor() const { return editor_; }
  int Seleccionado() const;

 public slots:
  void Aplicar();
  void Aceptar();
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  void Mostrar();
  void MostrarFilas(int k);
  void EditarTexto();
  void TomarTexto();
  void EditarAsignacion(int k);
  void TomarFecha(const QDate& dia);

  ContextoUi& ctx_;
  EditorMensajes editor_;
  bool activada_ = false;
  CierrePreguntado cierre_;
  int mensajeFecha_ = 1;
  int filaFecha_ = -1;
  // The message whose text the entry was opened over.
  int mensajeTexto_ = 0;
  int columnaFecha_ = -1;

  QTableWidget* mensajes_ = nullptr;
  QStackedWidget* pila_ = nullptr;
  std::vector<QTableWidget*> grids_;
  QLineEdit* entrada_ = nullptr;
  QCalendarWidget* calendario_ = nullptr;
};

}  // namespace vw
