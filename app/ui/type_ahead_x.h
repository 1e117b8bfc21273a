#pragma once
// Keys typed ahead of a window that is opening, on an X server: held off
// the X server's connection before the toolkit drops them, and sent again
// to the new window once it has the keyboard (see type_ahead.h).
//
// Placed by the program on its event dispatcher (installNativeEventFilter)
// when it runs on an X server; elsewhere there is nothing to hold. It
// watches the toolkit deliver each press too (an event filter of the
// application's, placed by itself), and take each press for a window (a
// handler of the window system's events, placed by itself).
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

#include "app/ui/type_ahead.h"

namespace vw {

class TecleoAnticipadoX : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT

 public:
  // `avisar` tells the operator that keys were dropped: the keyboard's
  // beep.
  explicit TecleoAnticipadoX(QObject* parent = nullptr, std::function<void()> avisar = &QApplication::beep);
  ~TecleoAnticipadoX() override;

  // Whether the program runs on an X server, where this is of use.
  static bool Disponible();

  bool nativeEventFilter(const QByteArray& tipo, void* mensaje, qintptr* resultado) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  void Soltar();
  void SoltarLuego();

  TecleoAnticipado tecleo_;
  TiempoDeMirar tiempo_;
  std::function<void()> avisar_;
  class PresionesParaVentana;
  std::unique_ptr<PresionesParaVentana> paraVentana_;
  // Another look while keys are held or awaited back, for the bounds on
  // how long they are.
  QTimer otraVez_;
};

}  // namespace vw
