#pragma once
// Keys typed ahead of a window that is opening, on an X server: held off
// the X server's connection before the toolkit drops them, and sent again
// to the new window once it has the keyboard (see type_ahead.h).
//
// Placed by the program on its event dispatcher (installNativeEventFilter)
// when it runs on an X server; elsewhere there is nothing to hold. It
// watches the toolkit deliver each press too (an event filter of the
// application's, placed by itself).
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QTimer>

#include "app/ui/type_ahead.h"

namespace vw {

class TecleoAnticipadoX : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT

 public:
  explicit TecleoAnticipadoX(QObject* parent = nullptr);

  // Whether the program runs on an X server, where this is of use.
  static bool Disponible();

  bool nativeEventFilter(const QByteArray& tipo, void* mensaje, qintptr* resultado) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  void Soltar();
  void SoltarLuego();

  TecleoAnticipado tecleo_;
  // Another look while keys are held or awaited back, for the bounds on
  // how long they are.
  QTimer otraVez_;
};

}  // namespace vw
