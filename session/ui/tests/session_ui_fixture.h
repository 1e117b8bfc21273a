#pragma once
// The session's windows over a test's program: a temporary program folder
// with a clocks file, the Spanish texts, a fake clock, scripted dialogs, an
// event pump that runs the Qt events, and a communicator that answers from
// a script. The windows' timers run on the fake clock: Avanzar moves it and
// lets the timers look.
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "program/program.h"
#include "app/ui/ui_context.h"
#include "program/window_contexts.h"
#include "config/clocks_file.h"
#include "platform/qt/qt_text.h"
#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"
#include "session/tests/runner_fixture.h"
#include "session/ui/session_service.h"

namespace vw::prueba {

inline QApplication& AppQt() {
  static int argc = 1;
  static char nombre[] = "vornwin_session_ui_tests";
  static char* argv[] = {nombre, nullptr};
  // Never destroyed: torn down among the static objects at exit, after the
  // input devices QTest made, it would crash the test program on its way out.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// Hands the window's communicator to the test: the script lives in the
// fixture, the window owns a thin forwarder.
struct Reenvio : ComunicadorEquipo {
  explicit Reenvio(ComunicadorFalso& f) : f_(f) {}
  Comunicacion Comunicar(int indice) override { return f_.Comunicar(indice); }
  void Abortar() override { f_.Abortar(); }
  void OlvidarLinea() override { f_.OlvidarLinea(); }
  void DespuesDePasada() override { f_.DespuesDePasada(); }
  ComunicadorFalso& f_;
};

struct ProgramaSesion {
  EntornoPrueba p;
  Programa programa{p.entorno};
  Subsistemas subsistemas;
  RegistroTitulos titulos;
  ManejadoresMenu menus;
  ContextosVentanas contextos{programa, subsistemas, titulos, menus, [] {}};
  ContextoSesionUi& contexto = contextos.sesion;
  ComunicadorFalso comunicador;
  std::unique_ptr<ServicioComunicaciones> servicio;

  explicit ProgramaSesion(const std::vector<std::string>& lineasRelojes) {
    AppQt();
    p.bomba.Fijar([] { QCoreApplication::processEvents(); });
    p.tiempo.FijarFechaHora(FechaHora{2024, 1, 15, 9, 30, 0});
    CargarTextosFijos(programa.shell.textos);
    CargarEspanol(programa.shell.textos);
    programa.shell.IdiomaActual = kIdiomaEspanol;
    programa.shell.ajustes.MaxIntentos = 3;
    programa.shell.ajustes.RetencionReportes = programa.shell.textos[1992];
    programa.arranque.ConfiguracionElegida = 1;
    programa.relojes.ArchivoConfiguracion = RutaArchivoConfiguracion(p.entorno);
    if (!lineasRelojes.empty()) {
      EXPECT_TRUE(EscribirLineas(programa.relojes.ArchivoConfiguracion, lineasRelojes));
    }
    comunicador.tiempo = &p.tiempo;
    servicio = std::make_unique<ServicioComunicaciones>(contexto);
    servicio->FijarFabrica(
        [this](EstadoSesion&, VistaSesion&) { return std::make_unique<Reenvio>(comunicador); });
  }
  ~ProgramaSesion() {
    servicio.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  VentanaComunica* Ventana() const { return servicio->Comunica(); }

  // The fake clock moves on; the open window's timers look at it.
  void Avanzar(int ms) {
    p.tiempo.Avanzar(ms);
    if (QPointer<VentanaComunica> v = Ventana(); v && !v->Terminada()) v->RevisarTemporizadores();
    QCoreApplication::processEvents();
  }

  // Runs the session's Timer1 until the session ends or the timer stops.
  int Correr(int limite = 10000) {
    int n = 0;
    for (; n < limite; ++n) {
      VentanaComunica* v = Ventana();
      if (v == nullptr || v->Terminada() || !v->Timer1().Activo()) break;
      Avanzar(v->Timer1().Intervalo());
    }
    return n;
  }

  std::string Estado() const {
    auto* etiqueta = Ventana()->findChild<QLabel*>(QStringLiteral("ExplainTexto"));
    return etiqueta ? Win1252DeQString(etiqueta->text()) : std::string();
  }
};

}  // namespace vw::prueba
