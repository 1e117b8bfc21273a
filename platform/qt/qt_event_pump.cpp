#include "platform/qt/qt_event_pump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>

namespace vw {

namespace {
// The longest a window event waits while a wait blocks on a descriptor
// alone, from when the window events last ran.
constexpr int kSoloDescriptorMaximoMs = 50;
}  // namespace

// The window-event side of the waits on one descriptor, made once: the
// notifier of the descriptor (remade when another is waited on) and the
// timer of the wait's deadline.
struct BombaQt::Vigia {
  int descriptor = -1;
  std::unique_ptr<QSocketNotifier> aviso;
  QTimer plazo;
  bool listo = false;

  Vigia() {
    plazo.setSingleShot(true);
    plazo.setTimerType(Qt::PreciseTimer);
  }

  void Apuntar(int d) {
    if (d == descriptor) return;
    aviso.reset();
    descriptor = d;
    if (d < 0) return;
    aviso = std::make_unique<QSocketNotifier>(d, QSocketNotifier::Read);
    aviso->setEnabled(false);
    QObject::connect(aviso.get(), &QSocketNotifier::activated, [this] {
      listo = true;
      aviso->setEnabled(false);  // the caller reads the descriptor, not the loop
    });
  }
};

BombaQt::BombaQt() : desdePasada_(std::make_unique<QElapsedTimer>()) { desdePasada_->start(); }
BombaQt::~BombaQt() = default;

// Runs what is pending and returns.
void BombaQt::Correr(int flags) {
  ++enEventos_;
  QCoreApplication::processEvents(QEventLoop::ProcessEventsFlags(flags));
  --enEventos_;
}

void BombaQt::Procesar() {
  Correr(QEventLoop::AllEvents);
  desdePasada_->start();
}

void BombaQt::ProcesarAlPaso() {
  if (desdePasada_->elapsed() >= kPasoVentanaMs) Procesar();
}

namespace {

// A wait in the event loop with a notifier and a timer of its own, for a
// wait that runs inside another one's window events.
bool EsperarAparte(int descriptor, int milisegundos, const std::function<void(int)>& correr) {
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
  correr(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  return listo;
}

}  // namespace

bool BombaQt::Esperar(int descriptor, int milisegundos) { return EsperarLinea(descriptor, milisegundos, {}); }

bool BombaQt::EsperarLinea(int descriptor, int milisegundos, const std::function<bool(int)>& esperarLinea) {
  if (profundidad_ > 0) {
    const bool listo = EsperarAparte(descriptor, milisegundos, [this](int flags) { Correr(flags); });
    desdePasada_->start();
    return listo;
  }
  if (!vigia_) vigia_ = std::make_unique<Vigia>();
  Vigia& v = *vigia_;
  v.Apuntar(descriptor);
  if (descriptor >= 0) {
    const int64_t antes = desdePasada_->elapsed();
    const int paraEventos = kSoloDescriptorMaximoMs - static_cast<int>(antes);
    const int solo = std::clamp(paraEventos, 0, std::max(0, milisegundos));
    if (solo > 0 && (esperarLinea ? esperarLinea(solo) : EsperarDescriptor(descriptor, solo))) return true;
    // The line's own wait may end sooner than it was given.
    milisegundos -= static_cast<int>(desdePasada_->elapsed() - antes);
    if (milisegundos <= 0) return false;
  }
  ++profundidad_;
  v.listo = false;
  if (v.aviso) v.aviso->setEnabled(true);
  v.plazo.start(std::max(0, milisegundos));
  // Runs what is pending, or sleeps until the descriptor, a window event or
  // the timer wakes the loop, and runs what came.
  Correr(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  desdePasada_->start();
  --profundidad_;
  if (v.aviso) v.aviso->setEnabled(false);
  v.plazo.stop();
  return v.listo;
}

}  // namespace vw
