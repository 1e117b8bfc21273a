// A scheduled capture on a real X server with a window manager, while the
// operator types in another program: the main window is restored and the
// session window shown without taking the keyboard, every key typed goes
// to that other program and none to this one, the capture saves its
// punches, and the failures notice of a clock that failed stays up until
// the operator comes to it and answers it.
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ui/raw_keys_x.h"
#include "app/ui/tests/on_x/toolkit_on_x.h"
#include "program/tests/clocks_in_program.h"
#include "session/ui/failures_window.h"

namespace vw::prueba {
namespace {

constexpr std::size_t kFichadas = 5;

std::uint32_t Id(const QWidget* w) { return static_cast<std::uint32_t>(w->winId()); }

// The toolkit has handled every event the server sent the program before
// now: a message the program sends itself comes back after them.
class AlDia : public QAbstractNativeEventFilter {
 public:
  bool Esperar(ProgramaReal& p, const QWidget& ventana) {
    xcb_connection_t* c = ConexionX();
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 11, "VW_AL_DIA_X"), nullptr);
    tipo_ = r != nullptr ? r->atom : 0;
    std::free(r);
    visto_ = false;
    QCoreApplication::instance()->installNativeEventFilter(this);
    xcb_client_message_event_t m = {};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = Id(&ventana);
    m.type = tipo_;
    xcb_send_event(c, 0, m.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m));
    xcb_flush(c);
    const bool visto = p.Esperar([this] { return visto_; }, 60000);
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

// The whole program on a server of the test's own with its window manager,
// and the operator's other program there.
struct CapturaEnX : RelojesEnPrograma, ::testing::Test {
  ServidorX servidor{ServidorX::Gestor::Openbox};
  std::unique_ptr<QApplication> app;
  std::unique_ptr<OtroClienteX> otro;
  TeclasEnElPrograma teclas;
  int argc = 1;
  char nombre[32] = "vornwin_program_x_tests";
  char* argv[2] = {nombre, nullptr};

  bool Listo() {
    app = ToolkitEnX(servidor, argc, argv);
    if (!app) return false;
    app->installEventFilter(&teclas);
    otro = std::make_unique<OtroClienteX>(servidor.Pantalla());
    return true;
  }
  void TearDown() override {
    if (!app) return;
    CerrarCajas();
    Terminar();
    otro.reset();
    app->removeEventFilter(&teclas);
    app.reset();
  }
};

TEST_F(CapturaEnX, a_scheduled_capture_leaves_the_keyboard_with_the_program_the_operator_types_in) {
  if (!Listo()) GTEST_SKIP() << "no X server with a window manager to start here (Xvfb, openbox)";
  // The program's clock stands at 10:00:58, a capture of group 1 at 10:01,
  // one pass; 00852 holds punches, 00853 refuses every command.
  const FechaHora hoy = TiempoReal().Ahora();
  horaDetenida = FechaHora{hoy.anio, hoy.mes, hoy.dia, 10, 0, 58};
  ajustesExtra = "[ComuProg]\r\n10:01 : 1\r\n\r\n[Autom\xE1tico]\r\nIntentos= 1\r\n\r\n";
  dialogosDelPrograma = true;
  ASSERT_NO_FATAL_FAILURE(
      Iniciar(Via::Separadas, "127.47.21.", {{sim::Modelo::Kora, "00852", "1"}, {sim::Modelo::Kora, "00853", "1"}}));
  for (std::size_t i = 0; i < kFichadas; ++i) {
    sim::Fichada f;
    f.tarjeta = 4000 + i;
    f.mes = 6;
    f.dia = 14;
    f.hora = 8;
    f.minuto = static_cast<int>(i);
    ASSERT_TRUE(simulador.AgregarFichada("00852", f));
  }
  ASSERT_TRUE(simulador.CambiarFallas("00853", [](sim::FallasReloj& f) { f.nak = 1000000; }));
  VentanaInstalar& principal = p->aplicacion->ventana();
  // Captures awaited: the main window goes minimised, as the window
  // manager has it.
  ASSERT_TRUE(p->Esperar([&] { return otro->EstadoWm(Id(&principal)) == 3; }, 60000));

  // The operator works in another program, typing all along, and the
  // program has heard of it (as it has once the operator has been typing
  // there for a while).
  otro->TomarTeclado();
  ASSERT_TRUE(p->Esperar([&] { return otro->Foco() == otro->Ventana(); }, 60000));
  ASSERT_TRUE(AlDia().Esperar(*p, principal));
  ASSERT_TRUE(p->Esperar([] { return QGuiApplication::focusWindow() == nullptr; }, 60000));
  const std::vector<std::uint32_t> tecleo{kEscapeX, 'a', kReturnX, ' ', kTabX, '7', kEscapeX, kReturnX};
  int enviadas = 0;
  QTimer escribe;
  QObject::connect(&escribe, &QTimer::timeout, [&] {
    otro->Teclear(tecleo[static_cast<std::size_t>(enviadas) % tecleo.size()]);
    otro->Sincronizar();
    ++enviadas;
  });
  escribe.start(40);

  // 10:01 comes: the main window is restored and the session window shown,
  // both asking for attention; the keyboard stays where it is.
  p->tiempo.Seguir();
  QPointer<VentanaComunica> sesion;
  ASSERT_TRUE(p->Esperar(
      [&] {
        sesion = Abierta<VentanaComunica>();
        return sesion && otro->Visible(Id(sesion)) && otro->PideAtencion(Id(sesion));
      },
      120000))
      << "no session window on the screen asking for attention; " << teclas.teclas
      << " keys reached the program; the reports: " << p->Leer("Reportes.his");
  EXPECT_EQ(otro->Foco(), otro->Ventana()) << "the session window took the keyboard";
  EXPECT_FALSE(principal.isMinimized());
  EXPECT_TRUE(otro->Visible(Id(&principal)));
  EXPECT_EQ(teclas.teclas, 0);

  // The session runs to its end, whatever is typed meanwhile; 00853's
  // failure brings the failures notice, which asks for attention too.
  ASSERT_TRUE(p->Esperar([&] { return sesion.isNull() || sesion->Terminada(); }, 240000));
  QPointer<VentanaFrmFallas> fallas = p->aplicacion->comunicaciones().FrmFallas();
  ASSERT_TRUE(fallas);
  ASSERT_TRUE(p->Esperar(
      [&] { return fallas->isVisible() && otro->Visible(Id(fallas)) && otro->PideAtencion(Id(fallas)); }, 60000));
  EXPECT_EQ(otro->Foco(), otro->Ventana()) << "the failures notice took the keyboard";

  // Every key typed reached the other program, and none this one.
  escribe.stop();
  ASSERT_TRUE(p->Esperar([&] { return otro->TeclasRecibidas() == enviadas; }, 60000))
      << otro->TeclasRecibidas() << " of " << enviadas;
  EXPECT_GT(enviadas, 0);
  EXPECT_EQ(teclas.teclas, 0) << "keys typed into the other program reached the program";
  ASSERT_NO_FATAL_FAILURE(LeidasYBorradas("00852", kFichadas));
  EXPECT_EQ(p->Leer("Reportes.his").find("abandonad"), std::string::npos) << p->Leer("Reportes.his");
  EXPECT_NE(p->Leer("FaultLog.log").find("No comunica con 00853"), std::string::npos) << p->Leer("FaultLog.log");
  EXPECT_TRUE(fallas->isVisible()) << "the failures notice went unanswered";

  // The operator switches to the notice: it takes the keyboard, and Return
  // accepts it.
  otro->Activar(Id(fallas));
  ASSERT_TRUE(p->Esperar([&] { return otro->Foco() == Id(fallas); }, 60000));
  otro->Teclear(kReturnX);
  otro->Sincronizar();
  ASSERT_TRUE(p->Esperar([&] { return !fallas->isVisible(); }, 60000));
  EXPECT_GT(teclas.teclas, 0);
}

}  // namespace
}  // namespace vw::prueba
