#pragma once
// The window `PresentesYa`: every employee of every company with a mark
// when present now, refreshed from today's punches at the period chosen,
// with an optional beep at each refresh. No refresh runs while a
// communication session does.
#include <QDialog>
#include <functional>
#include <memory>

#include "app/ui/ui_context.h"
#include "reports/present_now.h"
#include "reports/refresh_period.h"

class QComboBox;
class QLabel;
class QTableWidget;
class QTimer;
class QToolButton;

namespace vw {

class VentanaPresentesYa : public QDialog {
  Q_OBJECT

 public:
  // `comunicacionEnCurso`: whether a communication session runs now.
  VentanaPresentesYa(ContextoUi& contexto, std::function<bool()> comunicacionEnCurso, QWidget* padre = nullptr);
  ~VentanaPresentesYa() override;

  // `Cada_Click`: a new period, by item of the list.
  void Cada(int item);
  // `Timer1_Timer`: one second.
  void Tick();
  // `RefrescarPresentes`.
  void RefrescarPresentes();
  void Salir();

  // The beep (the system's by default); tests count it.
  void UsarPitido(std::function<void()> pitido) { pitido_ = std::move(pitido); }

  const PresentesAhora& Lista() const { return *lista_; }
  const CuentaRegresiva& Cuenta() const { return cuenta_; }
  QTableWidget* Grid() const { return grid_; }
  QComboBox* ComboCada() const { return cada_; }
  QToolButton* Sonido() const { return sonido_; }
  QTimer* Timer1() const { return timer_; }
  QLabel* Aviso() const { return aviso_; }

 protected:
  void changeEvent(QEvent* e) override;
  void reject() override;

 private:
  void Construir();
  void Traducir();
  void MostrarFila(int fila);
  void Anchos();
  void SonidoPulsado();
  int Px(int twips) const;

  ContextoUi& ctx_;
  std::function<bool()> comunicacionEnCurso_;
  std::function<void()> pitido_;
  std::unique_ptr<PresentesAhora> lista_;
  CuentaRegresiva cuenta_;
  bool cargada_ = false;  // `VentanaCargada`
  bool sonidoGris_ = true;  // the switch's starting state, which counts as off
  QTableWidget* grid_ = nullptr;
  QComboBox* cada_ = nullptr;
  QToolButton* sonido_ = nullptr;
  QLabel* aviso_ = nullptr;
  QTimer* timer_ = nullptr;
};

// The report window's "Listar presentes ahora": the list shown without
// blocking, or brought to the front when it is open.
VentanaPresentesYa* AbrirPresentesYa(ContextoUi& contexto, std::function<bool()> comunicacionEnCurso);

}  // namespace vw
