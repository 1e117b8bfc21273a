#pragma once
// The link over the program's windows: a program state in a temporary
// folder (the shell's dialog fixture), a serial clock record with a
// telephone, memory lines whose far end is a scripted modem, and the link
// built over VistaEnlaceQt. The event pump runs the Qt events and then a
// step of the test's, so the test acts on the windows from within the
// link's waits, as the operator does.
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

#include "app/ui/main_window_captions.h"
#include "app/ui/tests/dialog_test_context.h"
#include "config/clock_record.h"
#include "link/command_engine.h"
#include "link/line_control.h"
#include "link/link_context.h"
#include "link/modem.h"
#include "link/ui/link_view_qt.h"
#include "link/ui/modem_window.h"
#include "platform/lines/line_factory.h"
#include "platform/qt/qt_text.h"

namespace vw {

struct EnlaceQtPrueba {
  explicit EnlaceQtPrueba(int idioma = kIdiomaEspanol) : c(idioma) {
    // As the program registers them.
    RegistrarTitulosShell(c.titulos);
    RegistrarTitulosPorModem(c.titulos);
    c.p.bomba.Fijar([this] {
      QCoreApplication::processEvents();
      if (paso && !enPaso) {
        // A click runs the link's own waits, which pump again.
        enPaso = true;
        paso();
        enPaso = false;
      }
    });
    ConfiguracionReloj r = ConfiguracionNueva();
    r[campo::NumeroSerie] = "00123";
    r[campo::Puerto] = "1";
    r[campo::Velocidad] = "9600";
    r[campo::Telefono] = "555-1234";
    c.programa.relojes.ConfiguracionArchivo[1] = r;
    c.programa.relojes.CantConfig = 1;
    c.programa.relojes.RelojActual = 1;
    fabrica.alCrear = [this](LineaMemoria& l, const FabricaLineasMemoria::Apertura&) {
      l.alEscribir = [this](LineaMemoria& linea, std::string_view b) {
        escritos.emplace_back(b);
        if (b.rfind("ATD", 0) == 0) {
          if (!respuestaMarcado.empty()) linea.EntregarEn(demoraMarcadoMs, respuestaMarcado);
        } else if (b.rfind("AT", 0) == 0) {
          linea.EntregarEn(100, "\r\nOK\r\n");
        }
      };
    };
  }
  ~EnlaceQtPrueba() {
    c.p.bomba.Fijar({});
    QCoreApplication::processEvents();
  }

  void Telefono(const std::string& t) { c.programa.relojes.ConfiguracionArchivo[1][campo::Telefono] = t; }

  // Opens the serial line and runs the modem dialog's whole sequence, as
  // ConectarEquipo does; its result.
  bool Marcar() {
    if (!AbrirLinea(e, 1, cancelar)) return false;
    ultimo = EjecutarPorModem(e, 1, cancelar);
    return ultimo.RespuestaOk;
  }

  int64_t Ms() { return c.p.tiempo.Milisegundos(); }

  // The dialog as the operator sees it; null when it is not on screen.
  VentanaPorModem* Dialogo() { return VentanaAbierta<VentanaPorModem>(QString::fromLatin1(kVentanaPorModem)); }
  // The dialog whether shown or not (built at its first use).
  VentanaPorModem& DialogoCreado() { return dynamic_cast<VentanaPorModem&>(vista.Modem()); }
  QString Texto(int n) const { return TextoVisible(c.programa.shell.textos[n]); }

  ContextoPrueba c;
  // Before the state: the lines it holds belong to the factory.
  FabricaLineasMemoria fabrica{&c.p.tiempo};
  EstadoEnlace estado;
  VistaEnlaceQt vista{c.ctx, e};
  Enlace e{c.p.entorno, c.programa.shell.textos, c.programa.relojes, c.programa.shell.ajustes,
           estado,      c.programa.espera,       fabrica,             vista,
           c.programa.arranque};
  Cancelacion cancelar;
  ResultadoEnlace ultimo;

  std::function<void()> paso;
  bool enPaso = false;
  std::vector<std::string> escritos;
  std::string respuestaMarcado = "\r\nCONNECT 9600\r\n";
  int64_t demoraMarcadoMs = 12000;
};

}  // namespace vw
