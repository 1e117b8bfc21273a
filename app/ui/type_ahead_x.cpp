#include "app/ui/type_ahead_x.h"

#include "app/ui/raw_keys_x.h"
#include "platform/qt/qt_own_window_modal.h"
#include "platform/qt/qt_show_without_keyboard.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qwindowsysteminterface.h>
#include <qpa/qwindowsysteminterface_p.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace vw {

namespace {

constexpr unsigned char kEnviado = 0x80;
constexpr unsigned char kPresion = 2;
constexpr unsigned char kSuelta = 3;
// Where a key event holds the server's time stamp and names the window it
// was sent to.
constexpr std::size_t kInstanteDelEvento = 4;
constexpr std::size_t kVentanaDelEvento = 12;

std::uint64_t AhoraReal() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

std::uint32_t Id(QWindow* w) { return static_cast<std::uint32_t>(w->winId()); }

// Whether `ventana` is one of the program's windows, shown or not.
bool Conocida(std::uint32_t ventana) {
  for (QWindow* w : QGuiApplication::allWindows())
    if (w->handle() != nullptr && Id(w) == ventana) return true;
  return false;
}

// The program's window shown as `ventana`, or null.
QWidget* VentanaDe(std::uint32_t ventana) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowHandle() != nullptr && w->windowHandle()->handle() != nullptr && Id(w->windowHandle()) == ventana)
      return w;
  return nullptr;
}

// A window the keyboard is in is held by a box up over it: a modal one,
// which the toolkit knows, or a box that holds its own window only
// (qt_own_window_modal.h), which keeps input from the window just the
// same. Keys typed meanwhile are for that box.
void Retenida(Teclado& t) {
  if (t.bloqueada || t.ventana == 0) return;
  QWidget* w = VentanaDe(t.ventana);
  QDialog* caja = w != nullptr ? CajaQueRetiene(w) : nullptr;
  if (caja == nullptr || caja->windowHandle() == nullptr || caja->windowHandle()->handle() == nullptr) return;
  t.bloqueada = true;
  t.destino = Id(caja->windowHandle());
}

// Where the toolkit gives keys now, and whether a box holds it.
// A window with the keyboard that is no longer shown (a prompt that just
// closed) leaves keys to the modal window up, if any; with none, to the
// window a key was sent to (`ventanaDelEvento`) when that one is shown:
// otherwise the toolkit has no window for it.
Teclado DondeEstaElTeclado(std::uint32_t ventanaDelEvento = 0) {
  Teclado t;
  t.enCamino = RespuestaEnCamino();
  QWindow* ventana = QGuiApplication::focusWindow();
  if (ventana != nullptr && ventana->isVisible()) {
    t.ventana = Id(ventana);
    QWindow* modal = nullptr;
    if (QGuiApplicationPrivate::instance()->isWindowBlocked(ventana, &modal) && modal != nullptr &&
        modal->isVisible()) {
      t.bloqueada = true;
      t.destino = Id(modal);
    }
    Retenida(t);
    return t;
  }
  if (QWindow* modal = QGuiApplication::modalWindow(); modal != nullptr && modal->isVisible()) {
    t.bloqueada = true;
    t.destino = Id(modal);
    return t;
  }
  for (QWindow* w : QGuiApplication::topLevelWindows())
    if (ventanaDelEvento != 0 && w->handle() != nullptr && w->isVisible() && Id(w) == ventanaDelEvento)
      t.ventana = ventanaDelEvento;
  Retenida(t);
  return t;
}

}  // namespace

// Sees each press the toolkit takes as a key for a window, before it
// hands it to the window (or drops it). A press its input method takes
// to compose a character never comes here.
class TecleoAnticipadoX::PresionesParaVentana : public QWindowSystemEventHandler {
 public:
  explicit PresionesParaVentana(TecleoAnticipado& tecleo) : tecleo_(tecleo) {
    QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
  }
  ~PresionesParaVentana() override { QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this); }
  PresionesParaVentana(const PresionesParaVentana&) = delete;
  PresionesParaVentana& operator=(const PresionesParaVentana&) = delete;

  bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* e) override {
    if (e->type == QWindowSystemInterfacePrivate::Key) {
      const auto* k = static_cast<const QWindowSystemInterfacePrivate::KeyEvent*>(e);
      if (k->keyType == QEvent::KeyPress && k->nativeScanCode <= 0xFF)
        tecleo_.ParaVentana(static_cast<std::uint8_t>(k->nativeScanCode), static_cast<std::uint32_t>(k->timestamp));
    }
    return QWindowSystemEventHandler::sendEvent(e);
  }

 private:
  TecleoAnticipado& tecleo_;
};

TecleoAnticipadoX::~TecleoAnticipadoX() = default;

TecleoAnticipadoX::TecleoAnticipadoX(QObject* parent, std::function<void()> avisar)
    : QObject(parent), avisar_(std::move(avisar)), paraVentana_(std::make_unique<PresionesParaVentana>(tecleo_)) {
  otraVez_.setSingleShot(true);
  otraVez_.setInterval(200);
  connect(&otraVez_, &QTimer::timeout, this, &TecleoAnticipadoX::Soltar);
  if (qGuiApp != nullptr) {
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &TecleoAnticipadoX::SoltarLuego);
    // Sees each press the toolkit delivers.
    qGuiApp->installEventFilter(this);
  }
}

bool TecleoAnticipadoX::eventFilter(QObject* objeto, QEvent* e) {
  // A press is asked about as a shortcut before it goes to the widget with
  // the keyboard, or to its window when none has it: whichever comes first.
  if (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<const QKeyEvent*>(e);
    if (k->nativeScanCode() <= 0xFF &&
        tecleo_.Entregada(static_cast<std::uint8_t>(k->nativeScanCode()), static_cast<std::uint32_t>(k->timestamp())))
      // Once the press acted: a window it opens is up by then.
      SoltarLuego();
  }
  return QObject::eventFilter(objeto, e);
}

bool TecleoAnticipadoX::Disponible() { return ConexionX() != nullptr; }

bool TecleoAnticipadoX::nativeEventFilter(const QByteArray& tipo, void* mensaje, qintptr*) {
  // Every event of an X server's connection is 32 bytes long at least.
  if (mensaje == nullptr || tipo != "xcb_generic_event_t") return false;
  EventoX evento;
  std::memcpy(evento.data(), mensaje, evento.size());
  const unsigned char clase = evento[0] & static_cast<unsigned char>(~kEnviado);
  bool retenida = false;
  if (clase == kPresion || clase == kSuelta) {
    std::uint32_t ventanaDelEvento = 0;
    std::memcpy(&ventanaDelEvento, evento.data() + kVentanaDelEvento, sizeof ventanaDelEvento);
    retenida = tecleo_.Llega(evento, DondeEstaElTeclado(ventanaDelEvento), tiempo_.Ahora(AhoraReal()));
    // The toolkit drops a key sent to a window it no longer has before it
    // even looks at it as a key.
    if (clase == kPresion && !retenida && !Conocida(ventanaDelEvento)) {
      std::uint32_t instante = 0;
      std::memcpy(&instante, evento.data() + kInstanteDelEvento, sizeof instante);
      tecleo_.ParaVentana(evento[1], instante);
    }
  }
  if (tecleo_.Pendiente()) SoltarLuego();
  return retenida;
}

// Once the toolkit is done with what it has in hand: the key that came
// may have opened or closed a window.
void TecleoAnticipadoX::SoltarLuego() { QMetaObject::invokeMethod(this, &TecleoAnticipadoX::Soltar, Qt::QueuedConnection); }

void TecleoAnticipadoX::Soltar() {
  // With nothing of the server's left to deliver, a press handed over and
  // never delivered was dropped (its window went, or a modal one came up
  // over it first).
  if (tecleo_.EsperaEntrega() && QWindowSystemInterface::windowSystemEventsQueued() == 0) tecleo_.SinEntregar();
  const Teclado teclado = DondeEstaElTeclado();
  const std::vector<EventoX> enviar = tecleo_.Soltar(teclado, tiempo_.Ahora(AhoraReal()));
  if (xcb_connection_t* conexion = ConexionX(); conexion != nullptr && !enviar.empty()) {
    // Each send checked: a key the server refuses (its window went the
    // moment it was sent) is not awaited back.
    std::vector<xcb_void_cookie_t> envios;
    for (EventoX e : enviar) {
      e[0] &= static_cast<unsigned char>(~kEnviado);
      envios.push_back(xcb_send_event_checked(conexion, 0, teclado.ventana,
                                              e[0] == kPresion ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                                              reinterpret_cast<const char*>(e.data())));
    }
    std::size_t rechazadas = 0;
    for (const xcb_void_cookie_t& envio : envios) {
      if (xcb_generic_error_t* error = xcb_request_check(conexion, envio)) {
        ++rechazadas;
        std::free(error);
      }
    }
    if (rechazadas > 0) tecleo_.NoEnviadas(rechazadas);
  } else if (!enviar.empty()) {
    tecleo_.NoEnviadas(enviar.size());
  }
  // Keys typed ahead were dropped: said the only way a keyboard can.
  if (tecleo_.Descarto()) avisar_();
  if (tecleo_.Pendiente()) otraVez_.start();
}

}  // namespace vw
