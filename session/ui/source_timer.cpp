/*
 * Runs a callback once an interval has passed on the time source: Iniciar fixes the deadline,
 * Despertar arms a Qt wake-up for the remainder, and Revisar compares the source with the deadline
 * before firing.
 */
#include "session/ui/source_timer.h"

#include <algorithm>

namespace vw {

TemporizadorFuente::TemporizadorFuente(FuenteTiempo& tiempo, std::function<void()> alVencer, QObject* padre)
    : QObject(padre), tiempo_(tiempo), alVencer_(std::move(alVencer)) {
  despertador_.setSingleShot(true);
  despertador_.setTimerType(Qt::PreciseTimer);
  connect(&despertador_, &QTimer::timeout, this, &TemporizadorFuente::Revisar);
}

void TemporizadorFuente::Iniciar(int intervaloMs) {
  activo_ = true;
  intervalo_ = std::max(0, intervaloMs);
  vence_ = tiempo_.Milisegundos() + intervalo_;
  Despertar();
}

void TemporizadorFuente::Detener() {
  activo_ = false;
  despertador_.stop();
}

void TemporizadorFuente::Despertar() {
  const int64_t falta = std::max<int64_t>(0, vence_ - tiempo_.Milisegundos());
  // Capped at one day to fit an int; Revisar then sleeps again.
  despertador_.start(static_cast<int>(std::min<int64_t>(falta, 24 * 3600 * 1000)));
}

void TemporizadorFuente::Revisar() {
  if (!activo_) return;
  if (tiempo_.Milisegundos() < vence_) {
    Despertar();  // woken early: wait for the rest
    return;
  }
  // Stopped first, so an Iniciar inside the callback survives.
  Detener();
  if (alVencer_) alVencer_();
}

}  // namespace vw
