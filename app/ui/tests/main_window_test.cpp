// The main window's menus, status bar, panels and keys.
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>

#include "app/ui/banner_window.h"
#include "app/ui/tests/window_fixture.h"
#include "platform/cp1252.h"
#include "platform/qt/qt_text.h"

namespace vw {
namespace {

// Ends in a blank line, so a test can append a further section to it, as the one with a Firmware
// row does.
constexpr const char* kAjustesEspanol = "[Idioma]\r\nSP\r\n\r\n";

// Starting is left to each test, not done in a SetUp, so that files, registry values and menu
// handlers can be put in place before the program reads them.
struct VentanaPrincipal : ::testing::Test {
  ProgramaPrueba t;
  void Iniciar() {
    // Settings a test wrote before the start are kept; such a test has to bring the language
    // section itself.
    if (!t.P().Existe("VornWin.ini")) t.P().Escribir("VornWin.ini", kAjustesEspanol);
    ASSERT_EQ(t.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  }
  QAction* A(const char* n) { return t.Ventana().Accion(QString::fromLatin1(n)); }
  // Finds the label by its object name, so Panel(1) is SBInstalar_1; findChild gives null where no
  // label has that name.
  QLabel* Panel(int n) { return t.Ventana().findChild<QLabel*>(QStringLiteral("SBInstalar_%1").arg(n)); }
};

TEST_F(VentanaPrincipal, an_item_is_enabled_only_with_its_command_and_a_gated_one_also_with_the_gate) {
  int abiertos = 0;
  // A reference to the application's own handlers: what is assigned to it later in the test
  // reaches the window already running.
  auto& m = t.aplicacion->menus();
  m = ManejadoresMenu{};  // the rule is shown on a window with no commands connected
  m.MenuAcercaDe = [&] { ++abiertos; };
  m.MenuRegistradores = [&] { ++abiertos; };
  Iniciar();
  EXPECT_TRUE(A("MenuSalida")->isEnabled());
  EXPECT_TRUE(A("MenuLenguaje")->isEnabled());
  EXPECT_TRUE(A("MenuAcercaDe")->isEnabled());
  EXPECT_FALSE(A("MenuOpcionesVornwin")->isEnabled());  // no command yet
  EXPECT_FALSE(A("MenuRegistradores")->isEnabled());    // a command, but no gate yet
  EXPECT_FALSE(A("MenuProcesos")->isEnabled());

  bool pasa = false;
  int preguntas = 0;
  // Captures pasa by reference, so the gate's answer can change without connecting it again.
  m.PuertaClave = [&] {
    ++preguntas;
    return pasa;
  };
  // The gate was connected after the start; Activacion works the enabled states out again.
  t.Ventana().Activacion();
  // Enabled although the gate would answer no: what counts here is that a gate exists. The single
  // question counted after the first trigger shows that Activacion did not ask it.
  EXPECT_TRUE(A("MenuRegistradores")->isEnabled());
  A("MenuRegistradores")->trigger();
  EXPECT_EQ(preguntas, 1);
  EXPECT_EQ(abiertos, 0);
  pasa = true;
  A("MenuRegistradores")->trigger();
  EXPECT_EQ(abiertos, 1);
  A("MenuAcercaDe")->trigger();  // no gate
  // Still the two questions of the gated item, one refused and one passed; the second opening
  // counted below is MenuAcercaDe's.
  EXPECT_EQ(preguntas, 2);
  EXPECT_EQ(abiertos, 2);
}

TEST_F(VentanaPrincipal, activation_shows_audit_faults_and_password_change_by_their_state) {
  bool aceptada = false;
  t.aplicacion->menus().ClaveAceptada = [&] { return aceptada; };
  t.P().Escribir("VornWin.ini", std::string(kAjustesEspanol) + "[Firmware]\r\n11111=KORAXL\r\n\r\n");
  Iniciar();
  EXPECT_FALSE(A("MenuAuditoria")->isVisible());
  EXPECT_FALSE(A("SepaAuditoria")->isVisible());
  EXPECT_FALSE(A("MenuCambioDeClave")->isVisible());

  // Written after the start, so the fault item can only come into view through the Activacion
  // below.
  t.P().Escribir("FaultLog.log", "x");
  aceptada = true;
  t.Ventana().Activacion();
  EXPECT_TRUE(A("MenuVerFallas")->isVisible());
  // The separator shows although the audit item under test stays hidden: the fault item is enough
  // to need it.
  EXPECT_TRUE(A("SepaAuditoria")->isVisible());
  EXPECT_FALSE(A("MenuAuditoria")->isVisible());
  EXPECT_TRUE(A("MenuCambioDeClave")->isVisible());
  EXPECT_TRUE(A("SepaCambioDeClave")->isVisible());

  // Rules and commands together: KORAXL allows Suspendidos and Horarios.
  auto& m = t.aplicacion->menus();
  // With the gate and all three commands connected, only the firmware row is left to tell the
  // items apart, so MenuMensajes stays disabled.
  m.PuertaClave = [] { return true; };
  m.MenuSuspendidos = m.MenuHorarios = m.MenuMensajes = [] {};
  t.Ventana().Activacion();
  EXPECT_TRUE(A("MenuSuspendidos")->isEnabled());
  EXPECT_TRUE(A("MenuHorarios")->isEnabled());
  EXPECT_FALSE(A("MenuMensajes")->isEnabled());
}

TEST_F(VentanaPrincipal, the_supervisor_lock_and_the_clocks_rule_set_the_top_menus) {
  t.P().registro.valores["Varios\\SVK"] = "NSP";
  Iniciar();
  // A top menu's place in the menu bar is an action, so the state is asked of menuAction.
  auto top = [&](const char* n) { return t.Ventana().findChild<QMenu*>(n)->menuAction()->isEnabled(); };
  EXPECT_FALSE(top("MenuArchivos"));
  EXPECT_FALSE(top("MenuComunicacion"));
  EXPECT_FALSE(top("MenuAvanzado"));
  EXPECT_FALSE(top("MenuVarios"));
  // Configured clocks do not undo the lock: it covers these menus too.
  t.Ventana().HabilitarMenusRelojes(true);
  EXPECT_FALSE(top("MenuArchivos"));
  EXPECT_FALSE(top("MenuComunicacion"));
  EXPECT_FALSE(top("MenuAvanzado"));

  // Unlocked, configured clocks enable them.
  t.P().registro.valores["Varios\\SVK"] = "SUP";
  // No Activacion comes between the new registry value and this call, so the call itself has to
  // take the current lock into account.
  t.Ventana().HabilitarMenusRelojes(true);
  EXPECT_TRUE(top("MenuComunicacion"));
  EXPECT_TRUE(top("MenuAvanzado"));
}

TEST_F(VentanaPrincipal, ctrl_shift_keys_toggle_values_and_open_the_supervisor_box_only_with_its_command) {
  // Leaves SupervisorKey without a command, which the first Ctrl+Shift+T below depends on.
  t.aplicacion->menus() = ManejadoresMenu{};
  Iniciar();
  auto& v = t.Prog().shell.ajustes;
  QTest::keyClick(&t.Ventana(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(v.RedoEquiValor, 1);
  EXPECT_TRUE(v.RedoEqui);
  QTest::keyClick(&t.Ventana(), Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(v.OptiIPMem);

  auto* panel = t.Ventana().findChild<QWidget*>("Picture1");
  QTest::keyClick(&t.Ventana(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(panel->isVisible());

  std::string recibido;
  // Connected with the window already running and no Activacion after it: the next key press must
  // find the command by itself.
  t.aplicacion->menus().SupervisorKey = [&](const std::string& s) { recibido = s; };
  QTest::keyClick(&t.Ventana(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(panel->isVisible());
  auto* caja = t.Ventana().findChild<QLineEdit*>("SupervisorKey");
  QTest::keyClicks(caja, QStringLiteral("clave"));
  QTest::keyClick(caja, Qt::Key_Return);
  EXPECT_EQ(recibido, "clave");
  EXPECT_FALSE(panel->isVisible());
  // The box is emptied as well as hidden, so the key typed does not show when the panel is opened
  // again.
  EXPECT_TRUE(caja->text().isEmpty());
}

TEST_F(VentanaPrincipal, the_dump_hint_opens_the_dump_list_where_a_dump_can_be_deleted) {
  t.P().Escribir("S12345001.DMP", "01/01/2024\r\nVORN\r\nFalla de memoria\r\n");
  Iniciar();
  auto* lista = t.Ventana().findChild<QListWidget*>("DmpList");
  auto* datos = t.Ventana().findChild<QLabel*>("DmpData");
  // The hint is the only message, so panel 1 shows it.
  ASSERT_EQ(Panel(1)->text().toStdString(), Utf8DeWin1252(t.Prog().shell.textos[15]));
  QTest::mouseClick(Panel(2), Qt::LeftButton);  // another panel: nothing
  EXPECT_FALSE(lista->isVisible());
  QTest::mouseClick(Panel(1), Qt::LeftButton);
  ASSERT_TRUE(lista->isVisible());
  ASSERT_EQ(lista->count(), 1);
  // The file's first line, the date, is left out and the other two are joined with a plain line
  // feed. No item was clicked: opening the list is enough to fill the label.
  EXPECT_EQ(datos->text(), QStringLiteral("VORN\nFalla de memoria"));

  // The answer is queued before the key is pressed, because the question takes it as soon as it is
  // asked.
  t.P().dialogos.respuestas.push_back(Respuesta::Yes);
  QTest::keyClick(lista, Qt::Key_Delete);
  EXPECT_EQ(t.P().dialogos.preguntas.back().texto,
            "Removiendo el DUMP: S12345001.DMP\r\nRecuerde enviarlo antes de eliminarlo.\r\n"
            "Desea eliminarlo de todas formas.");
  EXPECT_FALSE(t.P().Existe("S12345001.DMP"));
  EXPECT_FALSE(lista->isVisible());
  EXPECT_FALSE(datos->isVisible());
}

// The question holds nobody (the list may be used inside a session's
// wait): the dump stays until the answer, and the answer deletes the dump
// it named.
TEST_F(VentanaPrincipal, a_dump_is_deleted_when_the_question_left_open_is_answered) {
  t.P().Escribir("S12345001.DMP", "01/01/2024\r\nVORN\r\nFalla de memoria\r\n");
  Iniciar();
  auto* lista = t.Ventana().findChild<QListWidget*>("DmpList");
  QTest::mouseClick(Panel(1), Qt::LeftButton);
  ASSERT_TRUE(lista->isVisible());
  t.P().dialogos.FijarDentroDeEspera([] { return true; });
  // With answers held back, the key press returns while the question is still open, which lets the
  // test look at the file before answering.
  t.P().dialogos.retener = true;
  QTest::keyClick(lista, Qt::Key_Delete);
  ASSERT_EQ(t.P().dialogos.abiertas.size(), 1u);
  EXPECT_EQ(t.P().dialogos.abiertas.front().tipo, "Preguntar");
  EXPECT_TRUE(t.P().Existe("S12345001.DMP"));
  ASSERT_TRUE(t.P().dialogos.Responder(Respuesta::Yes));
  EXPECT_FALSE(t.P().Existe("S12345001.DMP"));
  EXPECT_FALSE(lista->isVisible());
}

TEST_F(VentanaPrincipal, the_audit_viewer_shows_the_recent_part_or_says_there_is_none) {
  t.aplicacion->menus().PuertaClave = [] { return true; };
  // The file exists but its one entry is too old by the test's clock, which must give the same
  // message as having nothing to show.
  t.P().Escribir("VornWin.aud", "01-01-2023 viejo\r\n");
  Iniciar();
  auto* panel = t.Ventana().findChild<QWidget*>("PanelAuditoria");
  A("MenuAuditoria")->trigger();
  // The text is expected in Windows-1252, where F3 is the accented o; the escape ends there
  // because n is no hexadecimal digit.
  EXPECT_EQ(t.P().dialogos.preguntas.back().texto, "No hay informaci\xF3n reciente");
  EXPECT_FALSE(panel->isVisible());

  t.P().Escribir("VornWin.aud", "01-01-2023 viejo\r\n15-12-2023 alta\r\n  detalle\r\n");
  A("MenuAuditoria")->trigger();
  ASSERT_TRUE(panel->isVisible());
  // The part shown runs from the first recent entry: the 01-01-2023 line is dropped, and the
  // undated detail line stays with the entry above it.
  EXPECT_EQ(t.Ventana().findChild<QPlainTextEdit*>("Auditoria")->toPlainText(),
            QStringLiteral("15-12-2023 alta\n  detalle"));
  QTest::mouseClick(t.Ventana().findChild<QPushButton*>("AudAceptar"), Qt::LeftButton);
  EXPECT_FALSE(panel->isVisible());
}

TEST_F(VentanaPrincipal, the_status_bar_turns_its_messages_every_five_seconds) {
  Iniciar();
  t.Prog().arranque.SBList = {"uno", "dos"};
  t.Ventana().RefrescarPaneles();
  EXPECT_EQ(Panel(1)->text(), QStringLiteral("uno"));  // 08:00:00
  // The test's clock is moved by hand, so nothing really waits. Two messages come round in ten
  // seconds: uno at 08:00:00, dos at 08:00:05, uno at 08:00:10.
  t.P().tiempo.Avanzar(5000);
  t.Ventana().RefrescarPaneles();
  EXPECT_EQ(Panel(1)->text(), QStringLiteral("dos"));
  t.P().tiempo.Avanzar(5000);
  t.Ventana().RefrescarPaneles();
  EXPECT_EQ(Panel(1)->text(), QStringLiteral("uno"));
  EXPECT_FALSE(Panel(4)->isVisible());
  t.Ventana().FijarTiempoRestante(std::string("00:10:00"));
  EXPECT_TRUE(Panel(4)->isVisible());
  EXPECT_EQ(Panel(4)->text(), QStringLiteral(" 00:10:00 "));
  EXPECT_EQ(Panel(4)->toolTip(), QString::fromUtf8("Próxima conexión en"));
}

TEST_F(VentanaPrincipal, the_banner_ends_its_wait_when_the_operator_closes_it) {
  Iniciar();
  const int64_t antes = t.P().tiempo.Milisegundos();
  // Checked at the end, since expectations inside a callback that never ran would fail nothing.
  bool visto = false;
  // Queued before the banner is shown, because MostrarCartel does not return until its wait ends;
  // the callback runs inside that wait.
  QTimer::singleShot(0, [&] {
    auto* cartel = VentanaAbierta<VentanaCartelon>(QStringLiteral("Cartelon"));
    ASSERT_NE(cartel, nullptr);
    visto = cartel->Texto() == QStringLiteral("No se pudo ejecutar");
    EXPECT_EQ(cartel->windowTitle(), QStringLiteral("MENSAJE"));
    cartel->close();
  });
  MostrarCartel(t.aplicacion->contexto(), "No se pudo ejecutar", 10);
  EXPECT_TRUE(visto);
  // The banner was asked to stay 10 seconds; less than 10000 ms on the program's clock means that
  // closing it ended the wait, not the time running out.
  EXPECT_LT(t.P().tiempo.Milisegundos() - antes, 10000);
  EXPECT_EQ(VentanaAbierta(QStringLiteral("Cartelon")), nullptr);
}

}  // namespace
}  // namespace vw
