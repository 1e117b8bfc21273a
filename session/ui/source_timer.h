#pragma once
// A window timer that keeps time by the program's time source: it fires
// when the time source says its interval has passed. A Qt timer only wakes
// it up; in tests, where the time source is a fake clock, the test moves the
// clock and calls Revisar, so countdowns run without waiting.
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

#include "platform/time_source.h"

namespace vw {

class TemporizadorFuente : public QObject {
  Q_OBJECT

 public:
  TemporizadorFuente(FuenteTiempo& tiempo, std::function<void()> alVencer, QObject* padre = nullptr);

  // Starts (or restarts) with the interval given; the first tick comes one
  // interval from now.
  void Iniciar(int intervaloMs);
  void Detener();
  bool Activo() const { return activo_; }
  int Intervalo() const { return intervalo_; }

  // Fires once when the interval has passed on the time source. The tick
  // runs with the timer stopped; it stays stopped unless the tick (or the
  // caller) starts it again.
  void Revisar();

 private:
  void Despertar();

  FuenteTiempo& tiempo_;
  std::function<void()> alVencer_;
  QTimer despertador_;
  bool activo_ = false;
  int intervalo_ = 0;
  int64_t vence_ = 0;
};

}  // namespace vw
