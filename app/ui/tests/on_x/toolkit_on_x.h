#pragma once
// The toolkit on a test's own X server (x_server.h), the keys the tests
// type there, and a count of the keys the toolkit hands the program.
#include <QApplication>
#include <QEvent>
#include <QObject>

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
