/*
 * Drives the clocks editor as an operator would, with clicks and keys on the real window, and
 * checks the boxes, the messages and the clocks file that result. Each test builds a Prueba, which
 * writes a clocks file into the test's folder, and opens the editor through the same menu entry
 * the program uses. Questions are met by scripted answers, which must be set before the click that
 * raises them. Code that has to look at the window while a message is up runs from the alPreguntar
 * hook.
 */
#include "clockeditor/ui/clock_editor_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "app/ui/tests/dialog_test_context.h"
#include "platform/qt/qt_text.h"

namespace vw {
namespace {

// One clock record as the file holds it, fields parted by ^. Tests build variants by searching for
// pieces of this text, so changing it can break their replacements. The doubled backslash is a
// single one in the file.
const char* kLinea = "00001^1^9600^^VORN.TXT^^^0^0^Planta^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^";

// The test program with its clocks file set to VornW.cfg. The file is written only when text is
// given; with an empty string none is created.
struct Prueba : ContextoPrueba {
  explicit Prueba(const std::string& archivo = "", int idioma = kIdiomaEspanol) : ContextoPrueba(idioma) {
    programa.relojes.ArchivoConfiguracion = p.entorno.Archivo("VornW.cfg");
    if (!archivo.empty()) p.Escribir("VornW.cfg", archivo);
  }
  ~Prueba() {
    // Open editors refer to the contexts of the base class, so they are deleted here, before the
    // base is destroyed. Guarded pointers are gathered first: a window that goes along with
    // another becomes null, and deleting null does nothing.
    std::vector<QPointer<QWidget>> ventanas;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<VentanaConfig*>(w)) ventanas.emplace_back(w);
    for (auto& w : ventanas) delete w.data();
    QCoreApplication::processEvents();
  }
  VentanaConfig* Abrir(AccionesConfig acciones = {}) {
    VentanaConfig* v =
        MenuRegistradores(contextos.config, [acciones](VentanaConfig&) { return acciones; });
    // Lets the events posted by the opening run, so the caller gets a window that has finished
    // showing.
    QCoreApplication::processEvents();
    return v;
  }
};

// Types into a box with key events, so its handlers run as they do for an operator. The old text
// is selected first and the typing replaces it.
void Escribir(VentanaConfig& v, Caja caja, const char* texto) {
  QLineEdit* e = v.CajaTexto(caja);
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, QString::fromLatin1(texto));
}

// A closed editor deletes itself: what is left of it is a null pointer.
bool Cerrada(const QPointer<VentanaConfig>& v) {
  // deleteLater only posts an event, and the test never goes back to an event loop that would
  // deliver it, so it is delivered here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return v.isNull();
}

TEST(VentanaConfig, adding_a_clock_from_the_window_writes_the_clocks_file) {
  Prueba c(std::string(kLinea) + "\r\n");
  QPointer<VentanaConfig> v = c.Abrir();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->windowTitle(), QStringLiteral("VORNWIN - Configuración de registradores (VornW.cfg)"));
  EXPECT_EQ(v->ComboRel()->count(), 1);
  QTest::mouseClick(v->Boton("Agregar"), Qt::LeftButton);
  EXPECT_EQ(v->ComboRel()->count(), 2);
  // A new clock has no serial yet and shows the empty five-place mask.
  EXPECT_EQ(v->CajaTexto(Caja::Serie)->text(), QStringLiteral("_____"));
  Escribir(*v, Caja::Serie, "77");
  QTest::keyClick(v->CajaTexto(Caja::Serie), Qt::Key_Return);
  EXPECT_TRUE(v->CajaTexto(Caja::Ubicacion)->hasFocus()) << "Enter moves on";
  v->CajaTexto(Caja::Ubicacion)->insert(QStringLiteral("Depósito"));
  // The selector's row follows the boxes as they change, before anything is saved. The typed 77 is
  // already filled out to 00077.
  EXPECT_EQ(v->ComboRel()->itemText(1), QStringLiteral("00077 : Depósito"));
  Escribir(*v, Caja::Registraciones, "dep.txt");
  EXPECT_EQ(v->Pestanas()->currentIndex(), 1) << "the box's tab comes to the front";
  EXPECT_EQ(v->Explain()->text(), TextoVisible(c.programa.shell.textos[316]));
  EXPECT_TRUE(v->Boton("Aplicar")->isEnabled());
  QTest::mouseClick(v->Boton("Aceptar"), Qt::LeftButton);
  EXPECT_TRUE(Cerrada(v));
  // The old record stays as it was and the new one follows it. The file name typed as dep.txt is
  // stored in capitals, and the accented letter is written as the single byte F3.
  EXPECT_EQ(c.p.Leer("VornW.cfg"), std::string(kLinea) + "\r\n" +
                                       "00077^1^9600^^DEP.TXT^^^0^0^Dep\xF3sito^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");
  EXPECT_TRUE(c.Mensajes().empty());
}

// Two clocks added one after the other before Aplicar: the first keeps
// what was typed into it, stays in the list, and Aplicar writes both.
TEST(VentanaConfig, two_clocks_added_before_aplicar_are_both_written) {
  Prueba c(std::string(kLinea) + "\r\n");
  QPointer<VentanaConfig> v = c.Abrir();
  ASSERT_NE(v, nullptr);
  QTest::mouseClick(v->Boton("Agregar"), Qt::LeftButton);
  Escribir(*v, Caja::Serie, "123");
  Escribir(*v, Caja::Ubicacion, "Reloj uno");
  Escribir(*v, Caja::Registraciones, "regis.txt");
  QTest::mouseClick(v->Boton("Agregar"), Qt::LeftButton);
  // One clock from the file and two added.
  ASSERT_EQ(v->ComboRel()->count(), 3);
  EXPECT_EQ(v->ComboRel()->itemText(1), QStringLiteral("00123 : Reloj uno"));
  EXPECT_EQ(v->ComboRel()->currentIndex(), 2);
  EXPECT_EQ(v->CajaTexto(Caja::Serie)->text(), QStringLiteral("_____"));
  Escribir(*v, Caja::Serie, "124");
  Escribir(*v, Caja::Ubicacion, "Reloj dos");
  Escribir(*v, Caja::Registraciones, "regis.txt");
  QTest::mouseClick(v->Boton("Aplicar"), Qt::LeftButton);
  EXPECT_TRUE(c.Mensajes().empty());
  // Both records reach the file in the order they were added, and both may name the same
  // registrations file.
  EXPECT_EQ(c.p.Leer("VornW.cfg"), std::string(kLinea) + "\r\n" +
                                       "00123^1^9600^^REGIS.TXT^^^0^0^Reloj uno^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n" +
                                       "00124^1^9600^^REGIS.TXT^^^0^0^Reloj dos^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");
  EXPECT_EQ(v->ComboRel()->count(), 3);
}

TEST(VentanaConfig, choosing_a_layout_and_a_network_port) {
  Prueba c(std::string(kLinea) + "\r\n");
  VentanaConfig* v = c.Abrir();
  QComboBox* formatos = v->CajaCombo(Caja::Formato);
  ASSERT_EQ(formatos->count(), 7);
  formatos->setFocus();
  formatos->setCurrentIndex(5);
  // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
  // emits it to run the editor's handler.
  emit formatos->activated(5);
  // Choosing the layout also fills in the registrations file, with the name its format text
  // carries after SAGE=.
  EXPECT_EQ(v->CajaTexto(Caja::Registraciones)->text(), QStringLiteral("ASIST2.RAF"));
  QComboBox* puerto = v->CajaCombo(Caja::Puerto);
  puerto->setCurrentIndex(0);
  emit puerto->activated(0);
  EXPECT_FALSE(v->CajaCombo(Caja::Velocidad)->isEnabled());
  EXPECT_EQ(v->findChild<QLabel*>(QStringLiteral("Label5"))->text(), QStringLiteral("Dirección IP:Puerto:"));
  Escribir(*v, Caja::Telefono, "127.0.0.1:3001");
  EXPECT_EQ(v->Boton("EditModem")->text(), QStringLiteral("Inicializar módulo"));
  Capturar(*v, "config_formato");
  QTest::mouseClick(v->Boton("Aplicar"), Qt::LeftButton);
  // The port field goes from 1 to IP and the address takes the telephone field. The speed keeps
  // its 9600 although its box is disabled.
  EXPECT_EQ(c.p.Leer("VornW.cfg"),
            "00001^IP^9600^127.0.0.1:3001^ASIST2.RAF^^^0^0^Planta^1^3 0\\*20mmddhhmmttttt;  (SAGE=ASIST2.RAF)^\r\n");
  EXPECT_FALSE(v->Boton("Aplicar")->isEnabled());
}

TEST(VentanaConfig, deleting_the_last_clock_deletes_the_file_and_closes) {
  Prueba c(std::string(kLinea) + "\r\n");
  QPointer<VentanaConfig> v = c.Abrir();
  // The answers are queued before the click, because the questions come up inside it.
  c.p.dialogos.respuestas = {Respuesta::Yes, Respuesta::Yes};
  QTest::mouseClick(v->Boton("Eliminar"), Qt::LeftButton);
  EXPECT_TRUE(Cerrada(v));
  EXPECT_FALSE(c.p.Existe("VornW.cfg"));
  EXPECT_EQ(c.programa.relojes.CantConfig, 0);
}

TEST(VentanaConfig, cancel_with_changes_asks_and_esc_runs_it) {
  Prueba c(std::string(kLinea) + "\r\n");
  QPointer<VentanaConfig> v = c.Abrir();
  Escribir(*v, Caja::Ubicacion, "Otra");
  // Answering No discards the edit: the window closes, and both the table in memory and the file
  // still say Planta.
  c.p.dialogos.respuestas = {Respuesta::No};
  QTest::keyClick(v, Qt::Key_Escape);
  EXPECT_TRUE(Cerrada(v));
  ASSERT_EQ(c.Mensajes().size(), 1u);
  EXPECT_EQ(c.Mensajes()[0], c.programa.shell.textos[423]);
  EXPECT_EQ(c.programa.relojes.ConfiguracionArchivo[1][campo::Ubicacion], "Planta");
  EXPECT_EQ(c.p.Leer("VornW.cfg"), std::string(kLinea) + "\r\n");
}

TEST(VentanaConfig, every_caption_shows_in_each_language) {
  for (int idioma : {kIdiomaEspanol, kIdiomaPortugues, kIdiomaIngles}) {
    Prueba c(std::string(kLinea) + "\r\n", idioma);
    VentanaConfig* v = c.Abrir();
    // Covers the first five tabs; the sixth, at index 5, is hidden when the editor opens.
    for (int tab = 0; tab < 5; ++tab) {
      v->Pestanas()->setCurrentIndex(tab);
      QCoreApplication::processEvents();
      ComprobarTitulos(*v, {QStringLiteral("Label12"), QStringLiteral("Explain"), QStringLiteral("LbPonerEnHora")});
      Capturar(*v, std::string("config_") + NombreIdioma(idioma) + "_" + std::to_string(tab));
    }
    delete v;
  }
}

// Finds the editor among the top-level windows, for hooks that run while Abrir has not yet
// returned its pointer.
VentanaConfig* EditorAbierto() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* v = qobject_cast<VentanaConfig*>(w)) return v;
  return nullptr;
}

// An NWL1 clock whose card list is longer than the clock holds: the
// message comes once the editor stands at its size, over it.
TEST(VentanaConfig, a_card_list_message_at_opening_shows_over_the_window_at_its_size) {
  std::string linea = kLinea;
  // Puts L.HAB into the first empty field after the registrations file; the fields behind it keep
  // their places.
  linea.replace(linea.find("^^^0^0^"), 7, "^L.HAB^^0^0^");
  Prueba c(linea + "\r\n");
  std::string lista;
  // Sixty cards, 1000 to 1059, one to a line.
  for (int i = 0; i < 60; ++i) lista += std::to_string(1000 + i) + "\r\n";
  c.p.Escribir("L.HAB", lista);
  // The model is set by serial number, so it has to match the 00001 of the record.
  c.programa.shell.ajustes.ModelosPorSerie.Agregar("00001=NWL1");
  QSize alMensaje;
  bool visible = false;
  c.p.dialogos.alPreguntar = [&](const DialogosGuionados::Pregunta&) {
    // A message box runs the event loop while it waits for the operator.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    if (VentanaConfig* v = EditorAbierto()) {
      alMensaje = v->size();
      // The window itself is up on the screen, not half way through its showing.
      visible = v->windowHandle() != nullptr && v->windowHandle()->isVisible();
      Capturar(*v, "config_mensaje_apertura");
    }
  };
  QPointer<VentanaConfig> v = c.Abrir();
  QCoreApplication::processEvents();
  ASSERT_EQ(c.Mensajes(), std::vector<std::string>{c.programa.shell.textos[2061]});
  EXPECT_TRUE(visible);
  // The size seen while the message was up is the final one, so the window did not grow
  // afterwards.
  EXPECT_EQ(alMensaje, v->size());
  EXPECT_GT(v->width(), 400);
  EXPECT_GT(v->height(), 300);
}

// A refused value on another clock than the one shown: that clock comes
// on the screen before the message, which names it.
TEST(VentanaConfig, a_refused_value_on_another_clock_is_said_with_that_clock_shown) {
  std::string tres = kLinea;
  // The second clock differs from the first only in its serial and its location.
  tres.replace(0, 5, "00003");
  tres.replace(tres.find("Planta"), 6, "Dep\xF3sito");
  Prueba c(std::string(kLinea) + "\r\n" + tres + "\r\n");
  QPointer<VentanaConfig> v = c.Abrir();
  auto elegir = [&](int i) {
    v->ComboRel()->setCurrentIndex(i);
    // Emitted by hand, as setCurrentIndex alone does not count as the user's choice.
    emit v->ComboRel()->activated(i);
  };
  elegir(1);
  // The value to be refused is left on the second clock, and the first is then shown with a valid
  // change, so Aplicar has to go back to find it.
  Escribir(*v, Caja::Puerto, "25");
  elegir(0);
  Escribir(*v, Caja::Ubicacion, "Bien");
  QString serie;
  int indice = -1;
  // Read while the message is up, since the order of the two is what is tested; afterwards the
  // clock would be on the screen either way.
  c.p.dialogos.alPreguntar = [&](const DialogosGuionados::Pregunta&) {
    serie = v->CajaTexto(Caja::Serie)->text();
    indice = v->ComboRel()->currentIndex();
    Capturar(*v, "config_otro_reloj");
  };
  QTest::mouseClick(v->Boton("Aplicar"), Qt::LeftButton);
  ASSERT_EQ(c.Mensajes().size(), 1u);
  // The message names the clock first and gives the reason on the next line.
  EXPECT_EQ(c.Mensajes()[0], "El reloj 00003 (Dep\xF3sito) tiene datos que no pueden grabarse:\r\n" +
                                 c.programa.shell.textos[334]);
  EXPECT_EQ(serie.toStdString(), "00003");
  EXPECT_EQ(indice, 1);
  EXPECT_EQ(v->CajaTexto(Caja::Puerto)->text(), QStringLiteral("25")) << "the value to correct";
  EXPECT_EQ(c.p.Leer("VornW.cfg"), std::string(kLinea) + "\r\n" + tres + "\r\n") << "nothing written";
}

// Every tab fits the window as it opened: choosing one neither widens it
// nor moves it off its place.
TEST(VentanaConfig, choosing_a_tab_keeps_the_window_s_size_and_place) {
  Prueba c(std::string(kLinea) + "\r\n");
  QPointer<VentanaConfig> v = c.Abrir();
  const QRect abierta = v->geometry();
  // Goes both forwards and backwards through the tabs and visits tab 3 twice, so a size that
  // changes only on a return would show too.
  for (int tab : {3, 4, 1, 2, 0, 3}) {
    v->Pestanas()->setCurrentIndex(tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(v->width(), abierta.width()) << "tab " << tab;
    EXPECT_EQ(v->height(), abierta.height()) << "tab " << tab;
    EXPECT_EQ(v->geometry().topLeft(), abierta.topLeft()) << "tab " << tab;
    if (tab == 3) Capturar(*v, "config_pestana_formato");
  }
}

TEST(VentanaConfig, a_right_click_below_the_tabs_shows_the_advanced_tab) {
  Prueba c(std::string(kLinea) + "\r\n");
  VentanaConfig* v = c.Abrir();
  EXPECT_FALSE(v->Pestanas()->isTabVisible(5));
  QTest::mouseClick(v->Label12(), Qt::LeftButton);
  EXPECT_FALSE(v->Pestanas()->isTabVisible(5));
  // The press alone brings the tab up, with no release needed.
  QTest::mousePress(v->Label12(), Qt::RightButton);
  EXPECT_TRUE(v->Pestanas()->isTabVisible(5));
}

TEST(VentanaConfig, the_modem_commands_are_edited_and_saved) {
  Prueba c(std::string(kLinea) + "\r\n");
  VentanaConfig* v = c.Abrir();
  // A plain telephone number, unlike the network address used above, makes the button open the
  // modem commands.
  Escribir(*v, Caja::Telefono, "5551234");
  ASSERT_TRUE(v->Boton("EditModem")->isEnabled());
  QTest::mouseClick(v->Boton("EditModem"), Qt::LeftButton);
  ASSERT_TRUE(v->PanelModem()->isVisible());
  EXPECT_EQ(v->EditorModem()->toPlainText(),
            QStringLiteral("ATV1Q0E0\nATL3M1X4&D2\nATS7=60 S9=30 S10=45\n"));
  v->EditorModem()->setPlainText(QStringLiteral("ATZ\n\nATE0"));
  QTest::mouseClick(v->Boton("ModemAceptar"), Qt::LeftButton);
  EXPECT_FALSE(v->PanelModem()->isVisible());
  // Commands are stored from index 1, and the blank line takes no place: ATZ goes to 1 and ATE0 to
  // 2. The third default is cleared, not left behind.
  EXPECT_EQ(c.programa.shell.ajustes.ComandosModem[1], "ATZ");
  EXPECT_EQ(c.programa.shell.ajustes.ComandosModem[2], "ATE0");
  EXPECT_TRUE(c.programa.shell.ajustes.ComandosModem[3].empty());
  // Accepting the panel is enough to write the settings file; Aplicar is not pressed.
  EXPECT_NE(c.p.Leer("VornWin.ini").find("ATE0"), std::string::npos);
}

}  // namespace
}  // namespace vw
