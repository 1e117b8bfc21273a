#pragma once
// The toolkit on a test's own X server (x_server.h), the keys the tests
// type there, and a count of the keys the toolkit hands the program.
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <memory>

#include "app/ui/tests/on_x/x_server.h"

namespace vw {

// Keys as X names them (keysyms); a letter or digit is its own character.
inline constexpr std::uint32_t kReturnX = 0xff0d;
inline constexpr std::uint32_t kEscapeX = 0xff1b;
inline constexpr std::uint32_t kTabX = 0xff09;
inline constexpr std::uint32_t kInsertX = 0xff63;
inline constexpr std::uint32_t kEspacioX = 0x20;

// The toolkit started on `servidor`'s display; none when the server did
// not start. `argc` and `argv` live as long as it does.
inline std::unique_ptr<QApplication> ToolkitEnX(const ServidorX& servidor, int& argc, char** argv) {
  if (servidor.Pantalla().empty()) return nullptr;
  qputenv("DISPLAY", servidor.Pantalla().c_str());
  qputenv("QT_QPA_PLATFORM", "xcb");
  return std::make_unique<QApplication>(argc, argv);
}

// The toolkit has handled every event the server sent the program before
// now: a message the program sends itself through the server comes back
// after them. False when it never came (a bound for what never comes).
class AlDiaX : public QAbstractNativeEventFilter {
 public:
  bool Esperar(const QWidget& ventana, int segundos = 60) {
    xcb_connection_t* c = xcb_connect(qgetenv("DISPLAY").constData(), nullptr);
    tipo_ = AtomoX(c, "VW_AL_DIA_X");
    visto_ = false;
    QCoreApplication::instance()->installNativeEventFilter(this);
    xcb_client_message_event_t m = {};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = static_cast<xcb_window_t>(ventana.winId());
    m.type = tipo_;
    xcb_send_event(c, 0, m.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m));
    xcb_flush(c);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
    const bool visto = QTest::qWaitFor([this] { return visto_; }, segundos * 1000);
    QCoreApplication::instance()->removeNativeEventFilter(this);
    return visto;
  }
  bool nativeEventFilter(const QByteArray&, void* mensaje, qintptr*) override {
    auto* e = static_cast<xcb_generic_event_t*>(mensaje);
    if ((e->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    if (reinterpret_cast<xcb_client_message_event_t*>(e)->type != tipo_) return false;
    visto_ = true;
    return true;
  }

 private:
  xcb_atom_t tipo_ = 0;
  bool visto_ = false;
};

// Every key the toolkit hands a window of the program, once placed on the
// application.
class TeclasEnElPrograma : public QObject {
 public:
  int teclas = 0;

 protected:
  bool eventFilter(QObject* objeto, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && objeto->isWidgetType()) ++teclas;
    return false;
  }
};

}  // namespace vw
