/*
 * Tests of the personal password window, from the gate that asks for it to the file that stores
 * it. A test builds its own context and state, optionally writes a key file, and then either calls
 * the blocking gate with scripted operator steps run from the event pump, or shows the window
 * directly and drives it in line. The state's ClaveAceptada is what lets later gated commands
 * through without asking, so several tests call the gate twice on one state. The last two tests go
 * through the main window, with its menu hooks bound to the password functions.
 */
#include "app/ui/user_key_dialog.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/ui/tests/dialog_test_context.h"
#include "core/wait_notice.h"

namespace vw {
namespace {

// The key file of the password "secreto", as earlier versions wrote it.
constexpr const char* kClaveSecreto = " 5990\r\n";

// Finds the password window by type among Qt's top-level widgets. A hidden one does not count, so
// null also means "closed", which the tests use to check that the window has gone.
DialogoUserKey* Ventana() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* d = qobject_cast<DialogoUserKey*>(w); d && d->isVisible()) return d;
  }
  return nullptr;
}

// Types key by key into the entry, so the text goes where the cursor or selection is: a selected
// text is replaced, an unselected one is added to.
void Escribir(DialogoUserKey& v, const QString& texto) { QTest::keyClicks(v.Entrada(), texto); }

// Runs the steps in turn while the gate waits, one per pump that finds the
// window open; each step acts as the operator would.
void Guion(EntornoPrueba& p, std::vector<std::function<void(DialogoUserKey&)>> pasos) {
  // The counter is shared because the pump is a const lambda that may be copied: every copy
  // advances the same count. With two steps it goes 0, 1, 2, and from then on the pump only runs
  // Qt events.
  auto siguiente = std::make_shared<size_t>(0);
  // Must be set before the gate is called, since the gate does not return until the window is
  // answered. It replaces the pump set earlier, and so has to run the Qt events itself.
  p.bomba.Fijar([pasos, siguiente] {
    QCoreApplication::processEvents();
    DialogoUserKey* v = Ventana();
    if (v == nullptr || *siguiente >= pasos.size()) return;
    // The index moves on before the step runs, so a step that leads back into the pump gets the
    // next step and not itself again.
    pasos[(*siguiente)++](*v);
    // Lets the step's clicks and keys take effect before the gate looks at its state again.
    QCoreApplication::processEvents();
  });
}

// With no key file the first entry defines the password and the second confirms it. The second is
// typed in capitals and still matches, and the file is the one for the small letters: case does
// not count.
TEST(UserKey, first_use_asks_twice_writes_the_key_file_and_opens_the_gate) {
  ContextoPrueba c;
  EstadoClave estado;
  QString tituloSegunda;
  Guion(c.p, {
               [](DialogoUserKey& v) {
                 EXPECT_EQ(v.windowTitle(), QStringLiteral("Clave personal"));
                 // Where the platform never activates the window, Qt reports no focus widget at
                 // all, and that is accepted too.
                 EXPECT_TRUE(v.Entrada()->hasFocus() || QApplication::focusWidget() == nullptr);
                 Escribir(v, QStringLiteral("secreto"));
                 QTest::mouseClick(v.BotonAceptar(), Qt::LeftButton);
               },
               [&](DialogoUserKey& v) {
                 // Kept for a check after the gate returns, because the window is gone by then.
                 tituloSegunda = v.windowTitle();
                 EXPECT_TRUE(v.Entrada()->text().isEmpty());
                 Escribir(v, QStringLiteral("SECRETO"));
                 QTest::keyClick(v.Entrada(), Qt::Key_Return);  // the default button
               },
           });
  EXPECT_TRUE(PuertaClaveUi(c.ctx, estado));
  EXPECT_EQ(tituloSegunda, QStringLiteral("Reingrese nueva clave"));
  EXPECT_EQ(c.p.Leer("VornWin.key"), kClaveSecreto);
  EXPECT_EQ(estado.ClaveAceptada, 1);
  EXPECT_EQ(c.programa.shell.OperacionActual, "SALUK2");
  EXPECT_TRUE(c.Mensajes().empty());
  EXPECT_EQ(Ventana(), nullptr);
}

TEST(UserKey, first_use_with_two_different_entries_writes_nothing_and_refuses) {
  ContextoPrueba c;
  EstadoClave estado;
  Guion(c.p, {
               [](DialogoUserKey& v) {
                 Escribir(v, QStringLiteral("uno"));
                 QTest::mouseClick(v.BotonAceptar(), Qt::LeftButton);
               },
               [](DialogoUserKey& v) {
                 Escribir(v, QStringLiteral("dos"));
                 QTest::mouseClick(v.BotonAceptar(), Qt::LeftButton);
               },
           });
  EXPECT_FALSE(PuertaClaveUi(c.ctx, estado));
  EXPECT_FALSE(c.p.Existe("VornWin.key"));
  // \xF3 is the single Latin-1 byte of the accented o: messages are compared byte by byte, not as
  // UTF-8.
  EXPECT_EQ(c.Mensajes(), std::vector<std::string>{"Claves diferentes. No se cambi\xF3 la original"});
}

TEST(UserKey, a_wrong_password_is_told_selected_for_retyping_then_the_right_one_opens) {
  ContextoPrueba c;
  c.p.Escribir("VornWin.key", kClaveSecreto);
  EstadoClave estado;
  bool seleccionada = false;
  bool abierta = false;
  Guion(c.p, {
               [](DialogoUserKey& v) {
                 Escribir(v, QStringLiteral("otra"));
                 QTest::mouseClick(v.BotonAceptar(), Qt::LeftButton);
               },
               [&](DialogoUserKey& v) {
                 abierta = v.isVisible();
                 // The rejected entry stays in the box, wholly selected, so the next key typed
                 // overwrites it.
                 seleccionada = v.Entrada()->selectedText() == QStringLiteral("otra");
                 Escribir(v, QStringLiteral("secreto"));  // replaces the selection
                 QTest::mouseClick(v.BotonAceptar(), Qt::LeftButton);
               },
           });
  EXPECT_TRUE(PuertaClaveUi(c.ctx, estado));
  EXPECT_TRUE(abierta);
  EXPECT_TRUE(seleccionada);
  EXPECT_EQ(c.Mensajes(), std::vector<std::string>{"Clave incorrecta"});
  EXPECT_EQ(estado.ClaveAceptada, 1);
  // The other gated commands go on without asking.
  c.p.bomba.Fijar([] { ADD_FAILURE() << "asked again"; });
  EXPECT_TRUE(PuertaClaveUi(c.ctx, estado));
}

TEST(UserKey, escape_cancels_and_refuses) {
  ContextoPrueba c;
  c.p.Escribir("VornWin.key", kClaveSecreto);
  EstadoClave estado;
  Guion(c.p, {[](DialogoUserKey& v) {
          // The right password is typed first, to show that Escape refuses whatever the box holds.
          Escribir(v, QStringLiteral("secreto"));
          QTest::keyClick(v.Entrada(), Qt::Key_Escape);
        }});
  EXPECT_FALSE(PuertaClaveUi(c.ctx, estado));
  EXPECT_EQ(estado.ClaveAceptada, 0);
  EXPECT_EQ(Ventana(), nullptr);
}

// Inside a session's wait on the line the password window is not waited
// for (its loop would hold the session): the command waits for the end,
// said in a notice. A password accepted before lets the command through.
TEST(UserKey, inside_a_wait_on_the_line_the_gate_asks_nothing_and_refuses) {
  ContextoPrueba c;
  c.p.Escribir("VornWin.key", kClaveSecreto);
  EstadoClave estado;
  bool enEspera = true;
  c.p.dialogos.FijarDentroDeEspera([&] { return enEspera; });
  c.p.bomba.Fijar([] {
    ADD_FAILURE() << "the gate waited";
    // Closes a window that should not be there, so that a failing gate ends the test with an error
    // and does not wait forever.
    if (DialogoUserKey* v = Ventana()) QTest::keyClick(v->Entrada(), Qt::Key_Escape);
  });
  EXPECT_FALSE(PuertaClaveUi(c.ctx, estado));
  EXPECT_EQ(Ventana(), nullptr);
  // An ASSERT, since the next lines index the first element.
  ASSERT_EQ(c.p.dialogos.preguntas.size(), 1u);
  EXPECT_EQ(c.p.dialogos.preguntas[0].tipo, "Aviso");
  EXPECT_EQ(c.p.dialogos.preguntas[0].texto, TextoEsperaFinDeLinea(kIdiomaEspanol));
  estado.ClaveAceptada = 1;
  EXPECT_TRUE(PuertaClaveUi(c.ctx, estado));
  // Still one notice: with ClaveAceptada set the gate returns true although the wait is still on.
  EXPECT_EQ(c.p.dialogos.preguntas.size(), 1u);
}

TEST(UserKey, tab_order_is_entry_cancel_accept) {
  ContextoPrueba c;
  EstadoClave estado;
  c.programa.shell.OperacionActual = "ENTUK";
  // Returns with the window open, unlike the gate, so the test can inspect it without a script.
  MostrarUserKey(c.ctx, estado);
  DialogoUserKey* v = Ventana();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->Entrada()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(v->Entrada()->nextInFocusChain(), v->BotonCancelar());
  EXPECT_EQ(v->BotonCancelar()->nextInFocusChain(), v->BotonAceptar());
  EXPECT_TRUE(v->BotonAceptar()->isDefault());
  v->close();  // the close box
  QCoreApplication::processEvents();
  // Closing by the close box also ends the question, which is what ClaveTerminada tells.
  EXPECT_TRUE(estado.ClaveTerminada);
}

TEST(UserKey, change_with_the_right_current_password_replaces_it) {
  ContextoPrueba c;
  c.p.Escribir("VornWin.key", kClaveSecreto);
  // Starts as accepted and not finished, the state of an operator who already passed the gate.
  EstadoClave estado{1, false};
  MenuCambioDeClave(c.ctx, estado);
  DialogoUserKey* v = Ventana();
  ASSERT_NE(v, nullptr);
  // One window goes through three stages, current password, new one, new one again, so the same
  // pointer serves throughout; the title tells the stage.
  Escribir(*v, QStringLiteral("secreto"));
  QTest::mouseClick(v->BotonAceptar(), Qt::LeftButton);
  EXPECT_EQ(v->windowTitle(), QStringLiteral("Ingrese nueva clave"));
  Escribir(*v, QStringLiteral("abc"));
  QTest::mouseClick(v->BotonAceptar(), Qt::LeftButton);
  EXPECT_EQ(v->windowTitle(), QStringLiteral("Reingrese nueva clave"));
  Escribir(*v, QStringLiteral("abc"));
  QTest::mouseClick(v->BotonAceptar(), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(Ventana(), nullptr);
  // The file is replaced only after both new entries agree; the layout stays a leading space, the
  // number and CR LF.
  EXPECT_EQ(c.p.Leer("VornWin.key"), " 5721\r\n");
  EXPECT_EQ(estado.ClaveAceptada, 1);
  EXPECT_TRUE(estado.ClaveTerminada);
}

TEST(UserKey, a_change_closed_by_the_close_box_keeps_the_gate_open) {
  ContextoPrueba c;
  c.p.Escribir("VornWin.key", kClaveSecreto);
  EstadoClave estado{1, false};
  MenuCambioDeClave(c.ctx, estado);
  DialogoUserKey* v = Ventana();
  ASSERT_NE(v, nullptr);
  v->close();
  QCoreApplication::processEvents();
  // Giving up the change at its first stage takes back neither the earlier acceptance nor the
  // stored password.
  EXPECT_EQ(estado.ClaveAceptada, 1);
  EXPECT_EQ(c.p.Leer("VornWin.key"), kClaveSecreto);
}

TEST(UserKey, every_caption_shows_whole_in_each_language) {
  for (int idioma : {kIdiomaEspanol, kIdiomaPortugues, kIdiomaIngles}) {
    ContextoPrueba c(idioma);
    EstadoClave estado;
    c.programa.shell.OperacionActual = "ENTUK";
    MostrarUserKey(c.ctx, estado);
    DialogoUserKey* v = Ventana();
    ASSERT_NE(v, nullptr);
    QCoreApplication::processEvents();
    Escribir(*v, QStringLiteral("abc"));
    ComprobarTitulos(*v);
    EXPECT_EQ(v->BotonAceptar()->text().isEmpty(), false);
    Capturar(*v, std::string("UserKey_") + NombreIdioma(idioma));
    // Closed at the end of each pass, or Ventana() could find this window in the next language's
    // pass.
    v->close();
    QCoreApplication::processEvents();
  }
}

// Through the main window: a gated menu item asks once, then opens.
TEST(UserKey, a_gated_menu_item_of_the_main_window_opens_after_the_password) {
  ProgramaPrueba prog;
  Programa& programa = prog.Prog();
  CargarTextosFijos(programa.shell.textos);
  CargarEspanol(programa.shell.textos);
  programa.shell.IdiomaActual = kIdiomaEspanol;
  prog.P().Escribir("VornWin.key", kClaveSecreto);
  // Lives outside the hook, so the acceptance lasts from one menu choice to the next.
  EstadoClave claves;
  ContextoUi& ctx = prog.aplicacion->contexto();
  int abiertas = 0;
  prog.aplicacion->menus().PuertaClave = [&] { return PuertaClaveUi(ctx, claves); };
  prog.aplicacion->menus().MenuOpcionesVornwin = [&] { ++abiertas; };
  Guion(prog.P(), {[](DialogoUserKey& v) {
          Escribir(v, QStringLiteral("secreto"));
          QTest::keyClick(v.Entrada(), Qt::Key_Return);
        }});
  // Returns after the scripted password was taken and the item's action ran, hence the count of 1
  // right away.
  prog.Ventana().Elegir(QStringLiteral("MenuOpcionesVornwin"));
  EXPECT_EQ(abiertas, 1);
  EXPECT_EQ(claves.ClaveAceptada, 1);
  prog.P().bomba.Fijar([] { ADD_FAILURE() << "asked again"; });
  prog.Ventana().Elegir(QStringLiteral("MenuOpcionesVornwin"));
  EXPECT_EQ(abiertas, 2);
}

// The supervisor box of the main window (Ctrl+Shift+T) on a fresh install:
// any entry but the supervisor password locks the four top menus (how a
// supervisor leaves the PC), the password unlocks them, and the lock is kept.
TEST(UserKey, the_supervisor_box_locks_with_any_entry_and_unlocks_with_the_password) {
  ProgramaPrueba prog;
  ContextoUi& ctx = prog.aplicacion->contexto();
  prog.aplicacion->menus().SupervisorKey = [&](const std::string& t) { SupervisorKey(ctx, t); };
  VentanaInstalar& ventana = prog.Ventana();
  auto* archivos = ventana.findChild<QMenu*>(QStringLiteral("MenuArchivos"));
  ASSERT_NE(archivos, nullptr);
  // Opens the box with the shortcut, types and confirms. An ASSERT failing in here leaves only the
  // lambda, not the test.
  auto entrar = [&](const QString& texto) {
    QTest::keyClick(&ventana, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    auto* caja = ventana.findChild<QLineEdit*>(QStringLiteral("SupervisorKey"));
    ASSERT_NE(caja, nullptr);
    QTest::keyClicks(caja, texto);
    QTest::keyClick(caja, Qt::Key_Return);
  };
  EXPECT_TRUE(archivos->menuAction()->isEnabled());
  // Entered while the menus are unlocked, the password does not toggle them: they stay enabled and
  // SUP is stored.
  entrar(QStringLiteral("kwidra"));
  EXPECT_TRUE(archivos->menuAction()->isEnabled());
  EXPECT_EQ(prog.P().registro.Leer("Varios", "SVK", ""), "SUP");
  entrar(QStringLiteral("otra"));
  EXPECT_FALSE(archivos->menuAction()->isEnabled());
  EXPECT_EQ(prog.P().registro.Leer("Varios", "SVK", ""), "NSP");
  // An empty entry counts as a wrong one, so the menus stay locked.
  entrar(QString());
  EXPECT_FALSE(archivos->menuAction()->isEnabled());
  // Capitals are accepted here too, and the stored mark goes from NSP back to SUP.
  entrar(QStringLiteral("KWIDRA"));
  EXPECT_TRUE(archivos->menuAction()->isEnabled());
  EXPECT_EQ(prog.P().registro.Leer("Varios", "SVK", ""), "SUP");
  // Neither locking nor unlocking asked or told the operator anything through a dialog.
  EXPECT_TRUE(prog.P().dialogos.preguntas.empty());
}

}  // namespace
}  // namespace vw
