#pragma once
// The window of the Ethernet module programmer's "Hacer PING": the output
// of the ping the operator asked for, shown as it comes, for the operator
// to read; nothing in it is judged. Closing it leaves the ping to end on
// its own (its requests are counted).
#include <QDialog>
#include <QTimer>

#include "config/ethernet_programmer.h"

class QPlainTextEdit;

namespace vw {

class VentanaPing : public QDialog {
  Q_OBJECT

 public:
  VentanaPing(Procesos& procesos, const PingVisible& ping, QWidget* padre = nullptr);

  QPlainTextEdit* Texto() const { return texto_; }
  bool Terminado() const { return !leer_.isActive(); }
  // Adds what the ping wrote since the last look; once it has ended, the
  // rest, and the looking stops. A timer calls it while the ping runs.
  void Leer();

 private:

  Procesos& procesos_;
  int64_t id_ = 0;
  QPlainTextEdit* texto_ = nullptr;
  QTimer leer_;
};

}  // namespace vw
