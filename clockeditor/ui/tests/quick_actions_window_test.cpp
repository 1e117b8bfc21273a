// The clocks editor's quick actions from its buttons, against the clock
// simulator on an in-memory line stepped by the event pump.
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ui/tests/dialog_test_context.h"
#include "clockeditor/ui/clock_editor_window.h"
#include "clockeditor/ui/quick_actions_ui.h"
#include "clockeditor/ui/sender_window.h"
#include "link/link_support.h"
#include "link/link_view.h"
#include "tools/clocksim/pc_line.h"
#include "tools/clocksim/simulator.h"

namespace vw {
namespace {

// Joins a simulated clock to the real link code, so a button press in the editor ends as commands
// the tests can read back. Members are built in the order written: sim and linea come before
// fabrica, and fabrica and vista before e, which is built from them.
struct Prueba : ContextoPrueba {
  sim::SimuladorRelojes sim{p.tiempo};
  int linea = -1;
  sim::FabricaHaciaSimulador fabrica{sim, linea};
  VistaEnlaceGrabada vista;
  Enlace e{p.entorno, programa.shell.textos, programa.relojes, programa.shell.ajustes, programa.enlace,
           programa.espera, fabrica, vista, programa.arranque};
  std::function<void()> alBombear;

  explicit Prueba(sim::Modelo modelo) {
    sim::ConfiguracionLinea c;
    c.transporte = sim::Transporte::Memoria;
    sim::ConfiguracionReloj r;
    r.modelo = modelo;
    r.serie = "00123";
    c.relojes = {r};
    linea = sim.AgregarLinea(c).indice;
    // The simulated clock advances here, so it can answer while a click's action is still in
    // progress. Qt's events come next, which lets windows paint and take input in the middle of
    // that action, and alBombear goes last so that a test's hook sees the result of both.
    p.bomba.Fijar([this] {
      sim.Procesar();
      QCoreApplication::processEvents();
      if (alBombear) alBombear();
    });
    programa.shell.ajustes.RTimerRS = 2;
    programa.relojes.ArchivoConfiguracion = p.entorno.Archivo("VornW.cfg");
    // The record carries the serial 00123 given to the simulated clock above, so the editor and
    // the line speak of the same clock.
    p.Escribir("VornW.cfg", "00123^1^9600^^VORN.TXT^^^0^0^Planta^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");
  }
  ~Prueba() {
    std::vector<QPointer<QWidget>> ventanas;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<VentanaConfig*>(w)) ventanas.emplace_back(w);
    for (auto& w : ventanas) delete w.data();
    // programa comes from the base class and outlives sim and fabrica, so the line in Comm1 is let
    // go here, while both still exist.
    programa.enlace.lineas.Comm1.reset();
  }
  // Opens the editor through the menu's function and, in the callback, ties its buttons to e, so
  // that the sends go to the simulator. The destructor deletes the window; a test need not.
  VentanaConfig* Abrir() {
    VentanaConfig* v = MenuRegistradores(contextos.config, [this](VentanaConfig& ventana) {
      ConectarAccionesRapidas(ventana, ctx, EnlaceEditor{e, [] { return false; }, {}});
      return ventana.Acciones();
    });
    QCoreApplication::processEvents();
    return v;
  }
  // Copies the texts of the commands the clock has received so far. The list keeps growing within
  // a test, so it has to be fetched again after each action.
  std::vector<std::string> Comandos() {
    std::vector<std::string> r;
    const auto datos = sim.Datos("00123");
    for (const auto& c : datos->comandos) r.push_back(c.texto);
    return r;
  }
};

// Types as an operator would: QLineEdit emits textEdited for keystrokes but not for setText. The
// first key replaces the selected text; an empty text has no keys to type, so Delete clears the
// box instead.
void Escribir(VentanaConfig& v, Caja caja, const char* texto) {
  QLineEdit* e = v.CajaTexto(caja);
  e->setFocus();
  e->selectAll();
  if (*texto == '\0') QTest::keyClick(e, Qt::Key_Delete);
  QTest::keyClicks(e, QString::fromLatin1(texto));
}

TEST(AccionesVentana, the_percentage_button_sends_the_box_s_value) {
  Prueba c(sim::Modelo::Kora);
  VentanaConfig* v = c.Abrir();
  Escribir(*v, Caja::Cacheo, "100");
  QTest::mouseClick(v->Boton("EnviarCacheo"), Qt::LeftButton);
  ASSERT_FALSE(c.Mensajes().empty());
  EXPECT_EQ(c.Mensajes().back(), c.programa.shell.textos[885]);
  // The value travels in hexadecimal at the end of the command: 100 is 64, and the 15 sent below
  // is 0F.
  EXPECT_EQ(c.Comandos().back(), "WA00064");
  EXPECT_EQ(c.p.Leer("VornW.cfg").find("^100^"), std::string::npos) << "not written";
  EXPECT_EQ(c.programa.relojes.ConfiguracionArchivo[1][campo::PorcentajeCacheo], "0")
      << "lent to the action and given back";
  EXPECT_TRUE(v->Editor().HayCambiosConfiguracion());
  Escribir(*v, Caja::Tmef, "15");
  QTest::mouseClick(v->Boton("EnviarTmef"), Qt::LeftButton);
  EXPECT_EQ(c.Comandos().back(), "WA0250F");
  EXPECT_FALSE(v->LbPonerEnHora()->text().isEmpty());
}

TEST(AccionesVentana, an_invalid_record_sends_nothing) {
  Prueba c(sim::Modelo::Kora);
  VentanaConfig* v = c.Abrir();
  Escribir(*v, Caja::Ubicacion, "");
  QTest::mouseClick(v->Boton("EnviarCacheo"), Qt::LeftButton);
  ASSERT_FALSE(c.Mensajes().empty());
  EXPECT_EQ(c.Mensajes().back(), c.programa.shell.textos[333]);
  // Nothing at all reached the clock: the record is checked before any command goes out.
  EXPECT_TRUE(c.Comandos().empty());
}

TEST(AccionesVentana, the_connection_test_fills_in_the_serial) {
  Prueba c(sim::Modelo::Kora);
  VentanaConfig* v = c.Abrir();
  QTest::mouseClick(v->Boton("Conecte"), Qt::LeftButton);
  ASSERT_FALSE(c.Mensajes().empty());
  EXPECT_EQ(c.Mensajes().back(), c.programa.shell.textos[356]);
  EXPECT_EQ(v->CajaTexto(Caja::Serie)->text(), QStringLiteral("00123"));
}

// "Enviar ahora" sends the file the box names when it is pressed. The
// check before the send gives the record's name the extension of a list
// (Z.TXT becomes Z.SUS, low.hab LOW.HAB), but the clock never gets Z.SUS's
// cards for it: the box keeps what was typed until a send succeeds, so
// pressing again sends the same name again.
// A VORN's card list goes once the operator accepted the warning that its
// programmed messages may go: asked after the action ended, in a box that
// holds nobody, with the line free; Yes sends the list, No sends nothing.
TEST(AccionesVentana, a_vorn_s_warning_is_asked_with_the_line_free) {
  for (const Respuesta respuesta : {Respuesta::Yes, Respuesta::No}) {
    // A fresh context for each answer, so the commands of the Yes round cannot count in the No
    // round.
    Prueba c(sim::Modelo::Vorn);
    c.p.Escribir("L.HAB", "12345\r\n");
    VentanaConfig* v = c.Abrir();
    Escribir(*v, Caja::Excepciones, "L.HAB");
    // Questions now stay in abiertas until Responder is called, so the click returns with the
    // warning still unanswered.
    c.p.dialogos.retener = true;
    QTest::mouseClick(v->Boton("ExcepcionesAhora"), Qt::LeftButton);
    ASSERT_EQ(c.p.dialogos.abiertas.size(), 1u);
    EXPECT_EQ(c.p.dialogos.abiertas[0].texto,
              c.programa.shell.textos[1440] + "\r\n" + c.programa.shell.textos[1442]);
    EXPECT_TRUE(LineaLibre(c.e, 1)) << "the box holds no line";
    const auto enviados = [&c] {
      const auto comandos = c.Comandos();
      return std::count(comandos.begin(), comandos.end(), "6");
    };
    EXPECT_EQ(enviados(), 0);
    EXPECT_EQ(v->CajaTexto(Caja::Excepciones)->text(), QStringLiteral("L.HAB"));
    ASSERT_TRUE(c.p.dialogos.Responder(respuesta));
    // The send is over by the time Responder returns, so the command can be counted at once.
    EXPECT_EQ(enviados(), respuesta == Respuesta::Yes ? 1 : 0);
    if (respuesta == Respuesta::Yes) {
      EXPECT_EQ(c.Mensajes().back(), c.programa.shell.textos[1424]);
    }
    EXPECT_TRUE(c.p.dialogos.abiertas.empty()) << "asked once";
  }
}

TEST(AccionesVentana, enviar_ahora_sends_the_file_named_or_nothing) {
  Prueba c(sim::Modelo::Kora);
  c.p.Escribir("Z.SUS", "45678\r\n");
  c.p.Escribir("X.EVN", "8A120003\r\n");
  VentanaConfig* v = c.Abrir();
  auto recibido = [&c](const std::string& parte) {
    // Looks through everything received since the test began, so the checks that a card was not
    // sent must come before the send that does carry it.
    for (const auto& comando : c.Comandos())
      if (comando.find(parte) != std::string::npos) return true;
    return false;
  };
  auto caja = [v](Caja k) { return v->CajaTexto(k)->text().toStdString(); };
  const auto& textos = c.programa.shell.textos;
  Escribir(*v, Caja::Excepciones, "Z.TXT");
  // The second press shows that the box was not rewritten: had it become Z.SUS, which exists, this
  // press would send 45678.
  for (int vez = 1; vez <= 2; ++vez) {
    SCOPED_TRACE(vez);
    QTest::mouseClick(v->Boton("ExcepcionesAhora"), Qt::LeftButton);
    ASSERT_FALSE(c.Mensajes().empty());
    EXPECT_EQ(c.Mensajes().back(), textos[341] + "Z.TXT" + textos[342]);
    EXPECT_EQ(caja(Caja::Excepciones), "Z.TXT");
    EXPECT_FALSE(recibido("45678")) << "Z.SUS's cards";
    for (const auto& comando : c.Comandos()) EXPECT_NE(comando, "3") << "not even the clearing command";
  }
  Escribir(*v, Caja::Excepciones, "low.hab");
  QTest::mouseClick(v->Boton("ExcepcionesAhora"), Qt::LeftButton);
  EXPECT_EQ(c.Mensajes().back(), textos[341] + "low.hab" + textos[342]);
  EXPECT_EQ(caja(Caja::Excepciones), "low.hab");
  Capturar(*v, "config_enviar_ahora_rechazado");

  Escribir(*v, Caja::Eventos, "X.TXT");
  for (int vez = 1; vez <= 2; ++vez) {
    SCOPED_TRACE(vez);
    QTest::mouseClick(v->Boton("EventosAhora"), Qt::LeftButton);
    EXPECT_EQ(c.Mensajes().back(), textos[344] + "X.TXT" + textos[342]);
    EXPECT_EQ(caja(Caja::Eventos), "X.TXT");
    EXPECT_FALSE(recibido("E0Q"));
    EXPECT_FALSE(recibido("8A120003"));
  }

  // Named as it is, it goes; once sent, the box shows the name as the
  // record keeps it.
  c.p.Escribir("low.hab", "777\r\n");
  QTest::mouseClick(v->Boton("ExcepcionesAhora"), Qt::LeftButton);
  EXPECT_EQ(c.Mensajes().back(), textos[1424]);
  // A .HAB card goes as 5 and the number padded to five digits, 777 giving 500777; the .SUS card
  // below goes as 4 and 45678.
  EXPECT_TRUE(recibido("500777"));
  EXPECT_EQ(caja(Caja::Excepciones), "LOW.HAB");
  Escribir(*v, Caja::Excepciones, "Z.SUS");
  QTest::mouseClick(v->Boton("ExcepcionesAhora"), Qt::LeftButton);
  EXPECT_EQ(c.Mensajes().back(), textos[1424]);
  EXPECT_TRUE(recibido("445678"));
}

// A list file that does not exist yet is said once, by the send that needs
// it; the other actions go without the warning.
TEST(AccionesVentana, a_missing_list_is_said_only_by_its_own_send) {
  Prueba c(sim::Modelo::Kora);
  VentanaConfig* v = c.Abrir();
  Escribir(*v, Caja::Excepciones, "NOEX.SUS");
  // Counts over all messages so far, so the total goes from 0 to 1 only if the list's own send
  // speaks of the file.
  auto faltantes = [&c] {
    int n = 0;
    for (const auto& m : c.Mensajes()) n += m.find("NOEX.SUS") != std::string::npos;
    return n;
  };
  QTest::mouseClick(v->Boton("EnviarCacheo"), Qt::LeftButton);
  EXPECT_EQ(c.Mensajes().back(), c.programa.shell.textos[885]);
  QTest::mouseClick(v->Boton("EnviarTmef"), Qt::LeftButton);
  EXPECT_EQ(faltantes(), 0);
  QTest::mouseClick(v->Boton("ExcepcionesAhora"), Qt::LeftButton);
  EXPECT_EQ(faltantes(), 1);
  EXPECT_EQ(c.Mensajes().back(), c.programa.shell.textos[341] + "NOEX.SUS" + c.programa.shell.textos[342]);
}

TEST(AccionesVentana, the_progress_window_s_cancelar_stops_a_card_list_at_once) {
  Prueba c(sim::Modelo::Kora);
  std::string lista;
  for (int i = 1; i <= 40; ++i) lista += std::to_string(20000 + i) + "\r\n";
  c.p.Escribir("L.HAB", lista);
  VentanaConfig* v = c.Abrir();
  Escribir(*v, Caja::Excepciones, "L.HAB");
  int visto = 0;
  // Runs inside the pump while the click below is still being handled, which is the moment to
  // press Cancelar. Waiting for 10 on the bar lets some cards go first; the button is tested for
  // being enabled because the pump can run again with the window still up after the press.
  c.alBombear = [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* env = qobject_cast<VentanaEnviador*>(w);
      if (env == nullptr || !env->isVisible() || env->Porcent()->value() < 10) continue;
      ++visto;
      Capturar(*env, "enviador");
      if (env->BotonCancelar()->isEnabled()) QTest::mouseClick(env->BotonCancelar(), Qt::LeftButton);
    }
  };
  QTest::mouseClick(v->Boton("ExcepcionesAhora"), Qt::LeftButton);
  EXPECT_GT(visto, 0);
  ASSERT_FALSE(c.Mensajes().empty());
  int tarjetas = 0;
  // The cards go as 5 plus the number, 520001 for the first, so this counts what the clock itself
  // took, to be matched with the figure in the message.
  for (const auto& t : c.Comandos()) tarjetas += t[0] == '5';
  EXPECT_GT(tarjetas, 0);
  EXPECT_LT(tarjetas, 40);
  // How far the list went, that the operator stopped it, and what the
  // clock holds now.
  EXPECT_EQ(c.Mensajes().back(), "El env\xEDo de L.HAB se cort\xF3: el reloj tom\xF3 " + std::to_string(tarjetas) +
                                     " de sus 40 tarjetas.\r\n" + c.programa.shell.textos[251] +
                                     "\r\nLa lista del reloj queda incompleta hasta el pr\xF3ximo env\xEDo.");
}

}  // namespace
}  // namespace vw
