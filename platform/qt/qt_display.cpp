#include "platform/qt/qt_display.h"

#include <QGuiApplication>
#include <QtGlobal>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vw {
namespace {

bool Definida(const char* variable) {
  const char* v = std::getenv(variable);
  return v != nullptr && *v != '\0';
}

// Qt's messages while it starts: a fatal one can only be the window system
// that could not be reached, and the warnings before it say the same in
// Qt's words; the operator gets one line of ours instead.
void SinPantalla(QtMsgType tipo, const QMessageLogContext&, const QString&) {
  if (tipo != QtFatalMsg) return;
  std::fwrite(kMensajeSinPantalla.data(), 1, kMensajeSinPantalla.size(), stderr);
  std::fflush(stderr);
  ::_exit(1);
}

}  // namespace

bool HayPantallaDisponible() {
  const char* elegida = std::getenv("QT_QPA_PLATFORM");
  const std::string plataforma = elegida ? elegida : "";
  const bool necesitaPantalla = plataforma.empty() || plataforma.rfind("xcb", 0) == 0 ||
                                plataforma.rfind("wayland", 0) == 0;
  if (!necesitaPantalla) return true;
  return Definida("DISPLAY") || Definida("WAYLAND_DISPLAY");
}

void VigilarFaltaDePantalla(bool vigilar) { qInstallMessageHandler(vigilar ? SinPantalla : nullptr); }

bool NadiePuedeResponder() {
  const QString nombre = QGuiApplication::platformName();
  return nombre == QLatin1String("offscreen") || nombre == QLatin1String("minimal");
}

}  // namespace vw
