// The modem dialog PorModem while the link dials a clock over a memory line
// with a scripted modem, on the fake clock.
#include "link/ui/modem_window.h"

#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ui/captions.h"
#include "link/link_support.h"
#include "link_ui_fixture.h"

namespace vw {
namespace {

// Runs the same automatic call from a normal and from a minimised start. The step watches the
// dialog from within the waits, and the final checks compare what was seen with what was sent on
// the line.
TEST(PorModem, dialling_shows_the_modal_dialog_and_its_status_until_connect) {
  for (bool minimizado : {false, true}) {
    EnlaceQtPrueba t;
    t.c.programa.arranque.Minimizado = minimizado;
    t.c.programa.shell.ajustes.ComandosModem.Fijar(1, "ATZ");
    QStringList vistos;
    int sinDialogo = 0;
    bool comprobado = false;
    t.paso = [&] {
      VentanaPorModem* d = t.Dialogo();
      if (d == nullptr) {
        // A step that finds no dialog on screen is counted, not failed on the spot, so the total
        // can be checked once the call is over.
        ++sinDialogo;
        return;
      }
      if (!vistos.contains(d->Estado()->text())) vistos << d->Estado()->text();
      // At 8000 ms the call is still pending, since the scripted CONNECT comes 12000 ms after the
      // dial is written. The flag keeps these checks to one pass.
      if (comprobado || t.Ms() < 8000) return;
      comprobado = true;
      EXPECT_EQ(d->windowModality(), Qt::ApplicationModal);
      EXPECT_EQ(d->isMinimized(), minimizado);
      EXPECT_EQ(d->windowTitle(), t.Texto(1212));
      EXPECT_TRUE(d->BotonContinuar()->isHidden());
      EXPECT_TRUE(d->BotonCancelar()->isVisible() || minimizado);
      // isHidden() tells whether the button itself was hidden, so unlike isVisible() it can be
      // asked of a minimised dialog too.
      EXPECT_FALSE(d->BotonCancelar()->isHidden());
    };
    EXPECT_TRUE(t.Marcar()) << minimizado;
    EXPECT_TRUE(comprobado);
    EXPECT_EQ(sinDialogo, 0) << "a wait ran with the dialog off screen";
    EXPECT_EQ(t.Dialogo(), nullptr) << "the dialog stays after the call is up";
    // The initialisation command ends in CR LF and the dial in CR alone. The fixture answers OK to
    // ATZ and CONNECT to what begins with ATD.
    EXPECT_EQ(t.escritos, (std::vector<std::string>{"ATZ\r\n", "ATD555-1234\r"}));
    EXPECT_TRUE(vistos.contains(t.Texto(242)));
    EXPECT_TRUE(vistos.contains(t.Texto(250)));
    // The dialog object outlives its closing, so its last status line can still be read through
    // DialogoCreado though Dialogo gives null.
    EXPECT_EQ(t.DialogoCreado().Estado()->text(), QString::fromUtf8("Comunicación lograda a 9600"));
  }
}

// With "manual" as the telephone the dial carries no number, just "ATD\r", and the operator's
// press on Continuar takes the sequence on to the connection.
TEST(PorModem, manual_dialling_goes_on_when_the_operator_presses_continuar) {
  EnlaceQtPrueba t;
  t.Telefono("manual");
  t.demoraMarcadoMs = 8000;
  QString antes;
  bool foco = false;
  bool pulsado = false;
  t.paso = [&] {
    VentanaPorModem* d = t.Dialogo();
    if (d == nullptr || pulsado || t.Ms() < 20000) return;
    // Set before the click, because the click runs the link's waits. The fixture's enPaso keeps
    // this step from being entered again meanwhile, and pulsado keeps later steps from pressing
    // twice.
    pulsado = true;
    antes = d->Estado()->text();
    foco = d->BotonContinuar()->hasFocus();
    // A failed ASSERT leaves the lambda alone: nothing is clicked, and the expectations after
    // Marcar still run.
    ASSERT_TRUE(d->BotonContinuar()->isVisible());
    QTest::mouseClick(d->BotonContinuar(), Qt::LeftButton);
    // The button's own step has run: its text, both buttons away.
    EXPECT_EQ(d->Estado()->text(), t.Texto(1211));
    EXPECT_TRUE(d->BotonContinuar()->isHidden());
    EXPECT_TRUE(d->BotonCancelar()->isHidden());
  };
  EXPECT_TRUE(t.Marcar());
  EXPECT_TRUE(pulsado);
  EXPECT_EQ(antes, t.Texto(248));
  EXPECT_TRUE(foco) << "Continuar takes the focus when it shows";
  EXPECT_EQ(t.escritos, std::vector<std::string>{"ATD\r"});
  EXPECT_TRUE(t.c.p.dialogos.preguntas.empty());
  EXPECT_LT(t.Ms(), 60000);
}

// Three ways to give up must end alike: result cancelled, clock no longer connected, line closed,
// dialog gone with text 251 left in it. Each case gets a fresh fixture, so no state passes from
// one to the next.
TEST(PorModem, cancelar_by_button_esc_or_closing_the_window_hangs_up_at_once) {
  struct Caso {
    const char* nombre;
    std::function<void(VentanaPorModem&)> accion;
  } casos[] = {
      {"button", [](VentanaPorModem& d) { QTest::mouseClick(d.BotonCancelar(), Qt::LeftButton); }},
      {"Esc", [](VentanaPorModem& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
      {"close", [](VentanaPorModem& d) { d.close(); }},
  };
  for (const auto& caso : casos) {
    EnlaceQtPrueba t;
    // An empty reply makes the fixture deliver nothing after the dial, so the call cannot succeed,
    // and ending before 90000 ms must come from the cancel.
    t.respuestaMarcado.clear();  // the modem never answers the dial
    // Starts as connected so that the 0 expected afterwards proves the cancel cleared it.
    t.estado.RelojConectado = 1;
    bool hecho = false;
    t.paso = [&] {
      VentanaPorModem* d = t.Dialogo();
      if (d == nullptr || hecho || t.Ms() < 20000) return;
      hecho = true;
      caso.accion(*d);
    };
    EXPECT_FALSE(t.Marcar()) << caso.nombre;
    EXPECT_TRUE(hecho) << caso.nombre;
    EXPECT_LT(t.Ms(), 90000) << caso.nombre << ": the 90-second wait ran out";
    EXPECT_TRUE(t.ultimo.Cancelado()) << caso.nombre;
    EXPECT_EQ(t.estado.RelojConectado, 0) << caso.nombre;
    EXPECT_EQ(LineaSerie(t.e), nullptr) << caso.nombre << ": the line is still open";
    EXPECT_EQ(t.DialogoCreado().Estado()->text(), t.Texto(251)) << caso.nombre;
    EXPECT_EQ(t.Dialogo(), nullptr) << caso.nombre;
    EXPECT_EQ(t.escritos, std::vector<std::string>{"ATD555-1234\r"}) << caso.nombre;
  }
}

// Two commands are configured but the first gets no answer. Cancelling while it is awaited must
// hold back both the second command and the dial, leaving ATZ as the sole text written.
TEST(PorModem, cancelar_during_the_initialisation_commands_sends_no_dial) {
  EnlaceQtPrueba t;
  t.c.programa.shell.ajustes.ComandosModem.Fijar(1, "ATZ");
  t.c.programa.shell.ajustes.ComandosModem.Fijar(2, "ATE0");
  // Replaces the fixture's scripted modem, which would answer OK after 100 ms. It has to be in
  // place before Marcar, since the hook runs when the line is created.
  t.fabrica.alCrear = [&](LineaMemoria& l, const FabricaLineasMemoria::Apertura&) {
    l.alEscribir = [&](LineaMemoria&, std::string_view b) { t.escritos.emplace_back(b); };  // silent modem
  };
  t.paso = [&] {
    VentanaPorModem* d = t.Dialogo();
    // There is no once-only flag here: from 2000 ms on, each step that still finds the dialog
    // clicks again, and repeated cancels must give the same outcome.
    if (d != nullptr && t.Ms() >= 2000) QTest::mouseClick(d->BotonCancelar(), Qt::LeftButton);
  };
  EXPECT_FALSE(t.Marcar());
  EXPECT_EQ(t.escritos, std::vector<std::string>{"ATZ\r\n"});
  EXPECT_EQ(t.DialogoCreado().Estado()->text(), t.Texto(251));
}

// Every status line the link writes into the dialog.
constexpr int kEstados[] = {242, 245, 246, 248, 249, 250, 251, 253, 255, 257, 259, 260, 1211};

// Puts each status text in the label and checks that it fits, then checks that the four controls
// lie inside the window and clear of one another. The texts come from the table as loaded, so the
// caller picks the language first.
void ComprobarDisposicion(VentanaPorModem& d, const EnlaceQtPrueba& t, const char* idioma) {
  QLabel* etiqueta = d.Estado();
  for (int n : kEstados) {
    std::string texto = t.c.programa.shell.textos[n];
    // Text 253 is measured with a speed after it, as a longer line than the table's own text.
    if (n == 253) texto += " a 28800";
    d.FijarTexto(texto);
    EXPECT_FALSE(etiqueta->text().isEmpty()) << idioma << " text " << n;
    // heightForWidth gives the height the text needs at the label's present width, so a label
    // lower than that would cut off its last lines.
    EXPECT_GE(etiqueta->height(), etiqueta->heightForWidth(etiqueta->width()))
        << idioma << " text " << n << " cut off";
  }
  // Nothing outside the window, nothing over anything else.
  const QList<QWidget*> controles = {d.findChild<QWidget*>(QStringLiteral("Picture1")), etiqueta,
                                     d.BotonContinuar(), d.BotonCancelar()};
  for (int i = 0; i < controles.size(); ++i) {
    ASSERT_NE(controles[i], nullptr);
    EXPECT_TRUE(d.rect().contains(controles[i]->geometry())) << idioma << " " << i;
    // Starting at i + 1 compares each pair once and keeps a control from being compared with
    // itself.
    for (int j = i + 1; j < controles.size(); ++j)
      EXPECT_FALSE(controles[i]->geometry().intersects(controles[j]->geometry()))
          << idioma << " " << controles[i]->objectName().toStdString() << " over "
          << controles[j]->objectName().toStdString();
  }
}

TEST(PorModem, captions_and_every_status_line_show_whole_in_each_language) {
  struct Caso {
    int idioma;
    const char* titulo;
    const char* continuar;
    const char* cancelar;
  } casos[] = {
      {kIdiomaEspanol, "Conexión por modem", "C&ontinuar", "&Cancelar"},
      {kIdiomaPortugues, "Conexão por modem", "C&ontinuar", "&Cancelar"},
      {kIdiomaIngles, "Modem connection", "C&ontinue", "&Cancel"},
  };
  for (const auto& caso : casos) {
    EnlaceQtPrueba t(caso.idioma);
    VentanaPorModem& d = t.DialogoCreado();
    // Opened directly, with no call running, so the layout can be measured without the link
    // changing the text or the buttons.
    d.Abrir();
    d.MostrarContinuar(true);
    // Lets pending show and layout events run before captions and sizes are read.
    QCoreApplication::processEvents();
    const char* idioma = NombreIdioma(caso.idioma);
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8(caso.titulo)) << idioma;
    EXPECT_EQ(d.BotonContinuar()->text(), QString::fromUtf8(caso.continuar)) << idioma;
    EXPECT_EQ(d.BotonCancelar()->text(), QString::fromUtf8(caso.cancelar)) << idioma;
    ComprobarDisposicion(d, t, idioma);
    // The longest line of the manual dial, as the operator first sees it.
    d.FijarTexto(t.c.programa.shell.textos[248]);
    ComprobarTitulos(d);
    Capturar(d, std::string("PorModem_") + idioma);
    // The automatic dial's wait: Cancelar alone.
    d.MostrarContinuar(false);
    d.FijarTexto(t.c.programa.shell.textos[250]);
    ComprobarTitulos(d);
    Capturar(d, std::string("PorModem_") + idioma + "_marcando");
    d.Cerrar();
    EXPECT_FALSE(d.isVisible());
  }
}

// The dialog is built and opened in Spanish, then the language changes under it. Its captions and
// layout must follow without its being closed or built again.
TEST(PorModem, follows_a_change_of_language_while_open) {
  EnlaceQtPrueba t;
  VentanaPorModem& d = t.DialogoCreado();
  d.Abrir();
  d.MostrarContinuar(true);
  // The text table and the current language are both changed before AplicarIdioma, so that what it
  // applies is already the new language.
  CargarIdioma(t.c.programa.shell.textos, kIdiomaIngles);
  t.c.programa.shell.IdiomaActual = kIdiomaIngles;
  AplicarIdioma(t.c.ctx);
  QCoreApplication::processEvents();
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Modem connection"));
  EXPECT_EQ(d.BotonContinuar()->text(), QStringLiteral("C&ontinue"));
  ComprobarDisposicion(d, t, "en after es");
  d.Cerrar();
}

}  // namespace
}  // namespace vw
