/*
 * Opens the options dialog through MenuOpcionesVornwin, works its controls with real clicks and
 * keys, and checks what each action changes. The results show in three places: the controls
 * themselves, the settings in programa.shell, and VornWin.ini in the test's own files. Settings go
 * in before Abrir, because the dialog fills its controls from them as it opens. After a button
 * that closes it, pending events run before a test checks that the dialog is gone.
 */
#include "app/ui/options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/tests/dialog_test_context.h"

namespace vw {
namespace {

// Takes the place of the on-screen clock through subsistemas.relojPantalla and only counts, so a
// test can tell a request to show it from a request to close it.
struct RelojContado : RelojEnPantalla {
  int descargas = 0;
  int mostrados = 0;
  void MostrarMinimizado() override { ++mostrados; }
  void Descargar() override { ++descargas; }
};

struct Prueba : ContextoPrueba {
  using ContextoPrueba::ContextoPrueba;
  // A dialog still open when a test ends, a failed ASSERT included, goes here, or the next test's
  // Dialogo() could find it. This body runs before the base destructor, so the context still
  // exists while the dialog is destroyed.
  ~Prueba() {
    if (DialogoOpciones* d = Dialogo()) delete d;
  }
  // Runs the pending events before looking, so work queued by the opening is done. The result is
  // null when no dialog came up, hence the ASSERT_NE after each call.
  DialogoOpciones* Abrir() {
    MenuOpcionesVornwin(ctx);
    QCoreApplication::processEvents();
    return Dialogo();
  }
  // Looks among Qt's top-level widgets for the first visible dialog. A hidden one counts as closed
  // even if its object has not been deleted yet.
  static DialogoOpciones* Dialogo() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<DialogoOpciones*>(w); d && d->isVisible()) return d;
    return nullptr;
  }
  // Searches all descendants, so controls on pages not shown are found too. Both the object name
  // and the type must match, or the result is null.
  template <typename T>
  static T* Control(QWidget* w, const char* nombre) {
    return w->findChild<T*>(QString::fromLatin1(nombre));
  }
};

void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

TEST(VornIni, opens_on_page_0_filled_from_the_values_with_apply_disabled) {
  Prueba c;
  c.programa.shell.ajustes.Ejecucion = 1;
  c.programa.shell.ajustes.RelojCadaHora = 1;
  c.programa.shell.ajustes.ArchivoFlagWriting = "grabando.flg";
  DialogoOpciones* d = c.Abrir();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), QString::fromUtf8("VORNWIN - Parámetros del programa"));
  EXPECT_EQ(Prueba::Control<QTabWidget>(d, "SSTab1")->currentIndex(), 0);
  EXPECT_TRUE(Prueba::Control<QCheckBox>(d, "AutoEjecucion")->isChecked());
  EXPECT_TRUE(Prueba::Control<QCheckBox>(d, "Con_Reloj")->isChecked());
  EXPECT_FALSE(Prueba::Control<QCheckBox>(d, "TerminaSolo")->isChecked());
  EXPECT_EQ(Prueba::Control<QLineEdit>(d, "FlagWriting")->text(), QStringLiteral("grabando.flg"));
  // With no limit set by the test, the box shows "Para siempre", one of its eight entries.
  auto* limite = Prueba::Control<QComboBox>(d, "LimiteHis");
  EXPECT_EQ(limite->currentText(), QStringLiteral("Para siempre"));
  EXPECT_EQ(limite->count(), 8);
  EXPECT_FALSE(Prueba::Control<QPushButton>(d, "Aplicar")->isEnabled());
  // Disabled although the current language is Spanish, so this is not the mark of the language in
  // use.
  EXPECT_FALSE(Prueba::Control<QPushButton>(d, "Ingles")->isEnabled());
}

TEST(VornIni, exit_after_session_is_refused_while_captures_are_scheduled) {
  Prueba c;
  c.programa.shell.ajustes.Terminacion = 1;
  // One time in slot 0 is enough to count as scheduled communications.
  c.programa.shell.ajustes.ComunicacionesProgramadas.Fijar(0, "08:00");
  DialogoOpciones* d = c.Abrir();
  ASSERT_NE(d, nullptr);
  // The ó is the single byte F3, not UTF-8; the escape ends there because n is not a hexadecimal
  // digit.
  const std::string mensaje = "Hay comunicaciones programadas. No puede activar esta opci\xF3n";
  // The stored 1 conflicts with the schedule, so the message comes at opening, before any click,
  // and the setting itself goes back to 0.
  EXPECT_EQ(c.Mensajes(), std::vector<std::string>{mensaje});
  auto* terminaSolo = Prueba::Control<QCheckBox>(d, "TerminaSolo");
  EXPECT_FALSE(terminaSolo->isChecked());
  EXPECT_EQ(c.programa.shell.ajustes.Terminacion, 0);

  // The same refusal at the click: the box ends unchecked and a second message joins the first.
  Click(terminaSolo);
  EXPECT_FALSE(terminaSolo->isChecked());
  EXPECT_EQ(c.Mensajes().size(), 2u);
}

TEST(VornIni, options_taken_at_the_click_stay_after_cancel_the_others_are_lost) {
  Prueba c;
  DialogoOpciones* d = c.Abrir();
  ASSERT_NE(d, nullptr);
  // SoloUnaCopia sets SimpleEXE and Check1_0 sets OptiIPMem at once, while AutoEjecucion only
  // enables Aplicar and leaves Ejecucion at 0 until applied.
  Click(Prueba::Control<QCheckBox>(d, "SoloUnaCopia"));
  Click(Prueba::Control<QCheckBox>(d, "AutoEjecucion"));
  EXPECT_TRUE(Prueba::Control<QPushButton>(d, "Aplicar")->isEnabled());
  Prueba::Control<QTabWidget>(d, "SSTab1")->setCurrentIndex(2);
  Click(Prueba::Control<QCheckBox>(d, "Check1_0"));
  Click(Prueba::Control<QPushButton>(d, "Cancelar"));
  QCoreApplication::processEvents();
  EXPECT_EQ(Prueba::Dialogo(), nullptr);
  EXPECT_EQ(c.programa.shell.ajustes.SimpleEXE, 1);
  EXPECT_TRUE(c.programa.shell.ajustes.OptiIPMem);
  EXPECT_EQ(c.programa.shell.ajustes.Ejecucion, 0);
  // The two settings taken at the click changed in memory only; Cancelar writes no file.
  EXPECT_FALSE(c.p.Existe("VornWin.ini"));
}

// The flag file's chooser holds nobody (the options may be open during a
// session): the box takes the file when it is chosen.
TEST(VornIni, the_flag_file_chosen_in_a_dialog_left_open_goes_to_the_box_when_chosen) {
  Prueba c;
  DialogoOpciones* d = c.Abrir();
  ASSERT_NE(d, nullptr);
  c.p.dialogos.FijarDentroDeEspera([] { return true; });
  // The chooser now stays open, listed in abiertas, until Responder gives its answer, so the box
  // can be checked in between.
  c.p.dialogos.retener = true;
  auto* caja = Prueba::Control<QLineEdit>(d, "FlagWriting");
  caja->setText(QStringLiteral("antes.flg"));
  Click(Prueba::Control<QPushButton>(d, "SelFlagWriting"));
  ASSERT_EQ(c.p.dialogos.abiertas.size(), 1u);
  EXPECT_EQ(c.p.dialogos.abiertas.front().tipo, "ElegirAbrir");
  EXPECT_EQ(caja->text(), QStringLiteral("antes.flg"));
  ASSERT_TRUE(c.p.dialogos.Responder(std::optional<std::string>("/datos/grabando.flg")));
  EXPECT_EQ(caja->text(), QStringLiteral("/datos/grabando.flg"));
}

TEST(VornIni, accept_takes_a_typed_flag_file_and_writes_the_settings) {
  Prueba c;
  RelojContado reloj;
  c.subsistemas.relojPantalla = &reloj;
  DialogoOpciones* d = c.Abrir();
  ASSERT_NE(d, nullptr);
  auto* flag = Prueba::Control<QLineEdit>(d, "FlagWriting");
  QTest::keyClicks(flag, QStringLiteral("ACU\\grabando.flg"));
  // Typing alone does not enable Aplicar, so Aceptar has to read the box itself, whatever that
  // button's state.
  EXPECT_FALSE(Prueba::Control<QPushButton>(d, "Aplicar")->isEnabled());
  Click(Prueba::Control<QPushButton>(d, "Aceptar"));
  QCoreApplication::processEvents();
  EXPECT_EQ(Prueba::Dialogo(), nullptr);
  EXPECT_EQ(c.programa.shell.ajustes.ArchivoFlagWriting, "ACU\\grabando.flg");
  EXPECT_NE(c.p.Leer("VornWin.ini").find("FlagWrit=ACU\\grabando.flg"), std::string::npos);
  EXPECT_EQ(reloj.descargas, 1);  // the hourly clock is off: the on-screen clock closes
  EXPECT_EQ(reloj.mostrados, 0);
}

TEST(VornIni, applying_the_hourly_clock_shows_the_on_screen_clock_minimized) {
  Prueba c;
  RelojContado reloj;
  c.subsistemas.relojPantalla = &reloj;
  DialogoOpciones* d = c.Abrir();
  ASSERT_NE(d, nullptr);
  Prueba::Control<QTabWidget>(d, "SSTab1")->setCurrentIndex(2);
  Click(Prueba::Control<QCheckBox>(d, "Con_Reloj"));
  // Aplicar acts with the dialog still open, so the counters are read without closing it.
  Click(Prueba::Control<QPushButton>(d, "Aplicar"));
  EXPECT_EQ(reloj.mostrados, 1);
  EXPECT_EQ(reloj.descargas, 0);
  EXPECT_EQ(c.programa.shell.ajustes.RelojCadaHora, 1);
  // reloj is declared after c and so is destroyed first; the dialog is dismissed while its clock
  // still exists.
  Click(Prueba::Control<QPushButton>(d, "Cancelar"));
}

TEST(VornIni, the_flag_file_button_keeps_the_text_when_cancelled) {
  Prueba c;
  c.programa.shell.ajustes.ArchivoFlagWriting = "viejo.flg";
  DialogoOpciones* d = c.Abrir();
  ASSERT_NE(d, nullptr);
  // Answers for two choosers in order: nullopt is a cancel and keeps viejo.flg, then the path
  // replaces it.
  c.p.dialogos.archivos = {std::nullopt, std::string("/tmp/nuevo.flg")};
  auto* flag = Prueba::Control<QLineEdit>(d, "FlagWriting");
  Click(Prueba::Control<QPushButton>(d, "SelFlagWriting"));
  EXPECT_EQ(flag->text(), QStringLiteral("viejo.flg"));
  Click(Prueba::Control<QPushButton>(d, "SelFlagWriting"));
  EXPECT_EQ(flag->text(), QStringLiteral("/tmp/nuevo.flg"));
}

TEST(VornIni, a_language_button_changes_the_language_for_the_run_without_writing) {
  Prueba c;
  DialogoOpciones* d = c.Abrir();
  ASSERT_NE(d, nullptr);
  Prueba::Control<QTabWidget>(d, "SSTab1")->setCurrentIndex(1);
  Click(Prueba::Control<QPushButton>(d, "Spanish"));  // the current one: nothing
  EXPECT_EQ(c.programa.shell.IdiomaActual, kIdiomaEspanol);
  // Takes effect at the click, without Aplicar: the open dialog's title and tabs change too, and
  // Cancelar does not bring Spanish back.
  Click(Prueba::Control<QPushButton>(d, "Portugues"));
  EXPECT_EQ(c.programa.shell.IdiomaActual, kIdiomaPortugues);
  EXPECT_EQ(d->windowTitle(), QString::fromUtf8("VORNWIN - Parâmetros do programa"));
  EXPECT_EQ(Prueba::Control<QTabWidget>(d, "SSTab1")->tabText(1), QStringLiteral("Linguagem"));
  Click(Prueba::Control<QPushButton>(d, "Cancelar"));
  EXPECT_EQ(c.programa.shell.IdiomaActual, kIdiomaPortugues);
  EXPECT_FALSE(c.p.Existe("VornWin.ini"));
}

TEST(VornIni, every_caption_shows_whole_on_every_page_in_each_language) {
  for (int idioma : {kIdiomaEspanol, kIdiomaPortugues, kIdiomaIngles}) {
    // A new context for each language; its destructor removes the dialog before the next one
    // opens, so Abrir cannot return the previous language's.
    Prueba c(idioma);
    DialogoOpciones* d = c.Abrir();
    ASSERT_NE(d, nullptr);
    auto* pestanas = Prueba::Control<QTabWidget>(d, "SSTab1");
    for (int pagina = 0; pagina < pestanas->count(); ++pagina) {
      pestanas->setCurrentIndex(pagina);
      // Lets the page just selected be laid out before its captions are checked.
      QCoreApplication::processEvents();
      ComprobarTitulos(*d, {QStringLiteral("Con_Reloj")});
      // Language and page are both in the name, so no capture replaces another.
      Capturar(*d, "VornIni_" + std::string(NombreIdioma(idioma)) + "_" + std::to_string(pagina));
    }
    EXPECT_FALSE(Prueba::Control<QLabel>(d, "Con_RelojTexto")->text().isEmpty());
  }
}

}  // namespace
}  // namespace vw
