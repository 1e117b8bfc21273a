#include "platform/qt/qt_event_pump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>

namespace vw {

namespace {
// How long a wait blocks on the descriptor alone: at first, and after a
// frame that did not come in its time.
constexpr int kSoloDescriptorMs = 2;
// At most, whatever the frames took: the longest a window event waits
// during a transfer.
constexpr int kSoloDescriptorMaximoMs = 50;

// The look on the descriptor alone for the next frame, from how long this
// one took: a little more than that.
int SoloDescriptorPara(qint64 tomoMs) {
  return static_cast<int>(std::clamp<qint64>(tomoMs + tomoMs / 2 + 1, kSoloDescriptorMs, kSoloDescriptorMaximoMs));
}
}  // namespace

// The window-event side of the waits on one descriptor, made once: the
// notifier of the descriptor (remade when another is waited on), the timer
// of the wait's deadline, and how long the last frame took to come.
struct BombaQt::Vigia {
  int descriptor = -1;
  std::unique_ptr<QSocketNotifier> aviso;
  QTimer plazo;
  bool listo = false;
  int soloDescriptorMs = kSoloDescriptorMs;

  Vigia() {
    plazo.setSingleShot(true);
    plazo.setTimerType(Qt::PreciseTimer);
  }

  void Apuntar(int d) {
    if (d == descriptor) return;
    aviso.reset();
    descriptor = d;
    soloDescriptorMs = kSoloDescriptorMs;
    if (d < 0) return;
    aviso = std::make_unique<QSocketNotifier>(d, QSocketNotifier::Read);
    aviso->setEnabled(false);
    QObject::connect(aviso.get(), &QSocketNotifier::activated, [this] {
      listo = true;
      aviso->setEnabled(false);  // the caller reads the descriptor, not the loop
    });
  }
};

BombaQt::BombaQt() = default;
BombaQt::~BombaQt() = default;

// Runs what is pending and returns.
void BombaQt::Procesar() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

namespace {

// A wait in the event loop with a notifier and a timer of its own, for a
// wait that runs inside another one's window events.
bool EsperarAparte(int descriptor, int milisegundos) {
  bool listo = false;
  std::unique_ptr<QSocketNotifier> aviso;
  if (descriptor >= 0) {
    aviso = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    QObject::connect(aviso.get(), &QSocketNotifier::activated, [&] {
      listo = true;
      aviso->setEnabled(false);
    });
  }
  QTimer plazo;
  plazo.setSingleShot(true);
  plazo.setTimerType(Qt::PreciseTimer);
  plazo.start(std::max(0, milisegundos));
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  return listo;
}

}  // namespace

bool BombaQt::Esperar(int descriptor, int milisegundos) {
  if (profundidad_ > 0) return EsperarAparte(descriptor, milisegundos);
  if (!vigia_) vigia_ = std::make_unique<Vigia>();
  Vigia& v = *vigia_;
  v.Apuntar(descriptor);
  QElapsedTimer desde;
  desde.start();
  if (descriptor >= 0) {
    const int primero = std::clamp(milisegundos, 0, v.soloDescriptorMs);
    if (EsperarDescriptor(descriptor, primero)) {
      v.soloDescriptorMs = SoloDescriptorPara(desde.elapsed());
      return true;
    }
    v.soloDescriptorMs = kSoloDescriptorMs;
    milisegundos -= primero;
    if (milisegundos <= 0) return false;
  }
  ++profundidad_;
  v.listo = false;
  if (v.aviso) v.aviso->setEnabled(true);
  v.plazo.start(std::max(0, milisegundos));
  // Runs what is pending, or sleeps until the descriptor, a window event or
  // the timer wakes the loop, and runs what came.
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  --profundidad_;
  if (v.aviso) v.aviso->setEnabled(false);
  v.plazo.stop();
  if (v.listo) v.soloDescriptorMs = SoloDescriptorPara(desde.elapsed());
  return v.listo;
}

}  // namespace vw
