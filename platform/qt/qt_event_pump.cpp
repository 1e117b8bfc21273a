#include "platform/qt/qt_event_pump.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace vw {

namespace {
// During a transfer the line's next bytes come within a millisecond or two.
// For that long the wait blocks on the descriptor alone, which spares the
// event loop the setting up of a notifier for every frame; a window event
// that comes meanwhile runs at the caller's next look, that much later.
constexpr int kSoloDescriptorMs = 2;
}  // namespace

// Runs what is pending and returns.
void BombaQt::Procesar() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

bool BombaQt::Esperar(int descriptor, int milisegundos) {
  if (descriptor >= 0) {
    const int primero = std::clamp(milisegundos, 0, kSoloDescriptorMs);
    if (EsperarDescriptor(descriptor, primero)) return true;
    milisegundos -= primero;
    if (milisegundos <= 0) return false;
  }
  // Each wait has its own notifier and timer: a window event handled here
  // may start a wait of its own.
  bool listo = false;
  std::optional<QSocketNotifier> aviso;
  if (descriptor >= 0) {
    aviso.emplace(descriptor, QSocketNotifier::Read);
    QObject::connect(&*aviso, &QSocketNotifier::activated, [&] {
      listo = true;
      aviso->setEnabled(false);  // the caller reads the descriptor, not the loop
    });
  }
  QTimer plazo;
  plazo.setSingleShot(true);
  plazo.setTimerType(Qt::PreciseTimer);
  plazo.start(std::max(0, milisegundos));
  // Runs what is pending, or sleeps until the descriptor, a window event or
  // the timer wakes the loop, and runs what came.
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  return listo;
}

}  // namespace vw
