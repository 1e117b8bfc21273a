#pragma once
// The whole program on an X server of the test's own with its window
// manager (x_server.h), the operator's other program there, and what a
// failure says of the screen.
#include <QApplication>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

#include "app/ui/tests/on_x/toolkit_on_x.h"
#include "program/tests/clocks_in_program.h"

namespace vw::prueba {

inline std::uint32_t Id(const QWidget* w) { return static_cast<std::uint32_t>(w->winId()); }

// The program's windows on the screen, for a failure to say what the
// operator would see: each one's kind, title, whether it asks for
// attention, and which has the keyboard.
inline std::string VentanasArriba(OtroClienteX& otro) {
  std::string r;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    r += std::string("[") + w->metaObject()->className() + " \"" + w->windowTitle().toStdString() + "\"" +
         (otro.PideAtencion(Id(w)) ? " pide atencion" : "") + (otro.Foco() == Id(w) ? " con el teclado" : "") + "] ";
  }
  return r;
}

struct ProgramaEnX : RelojesEnPrograma {
  ServidorX servidor{ServidorX::Gestor::Openbox};
  std::unique_ptr<QApplication> app;
  std::unique_ptr<OtroClienteX> otro;
  TeclasEnElPrograma teclas;
  int argc = 1;
  char nombre[32] = "vornwin_program_x_tests";
  char* argv[2] = {nombre, nullptr};

  // False where the machine has no X server or window manager to start.
  bool Listo() {
    app = ToolkitEnX(servidor, argc, argv);
    if (!app) return false;
    app->installEventFilter(&teclas);
    otro = std::make_unique<OtroClienteX>(servidor.Pantalla());
    return true;
  }
  void Cerrar() {
    if (!app) return;
    CerrarCajas();
    // The windows opened from the main window's menus, the report window
    // among them, go before the program they show.
    if (p) BorrarVentanasDelPrograma(p->aplicacion->ventana());
    Terminar();
    otro.reset();
    app->removeEventFilter(&teclas);
    app.reset();
  }
};

}  // namespace vw::prueba
