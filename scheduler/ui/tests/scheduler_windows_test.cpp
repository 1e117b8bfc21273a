// The scheduler's windows as an operator meets them: captions whole in the
// three languages, the grid keys and menus of the schedule editor, the
// trigger menu of the dependent-programs editor, the status line of the
// seasonal change, and the on-screen clock's six seconds.
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "app/ui/captions.h"
#include "app/ui/tests/dialog_test_context.h"
#include "platform/qt/qt_text.h"
#include "scheduler/ui/capture_schedule_window.h"
#include "scheduler/ui/dependent_programs_window.h"
#include "scheduler/ui/onscreen_clock_window.h"
#include "scheduler/ui/seasonal_change_window.h"

namespace vw {
namespace {

// Null comes back when no descendant has both this object name and the type T. The tests use the
// result unchecked, so renaming a control in a window crashes them instead of failing an
// expectation.
template <typename T>
T* Control(QWidget* w, const char* nombre) {
  return w->findChild<T*>(QString::fromLatin1(nombre));
}

// A cell with no item reads as empty text, so a comparison with a real caption fails cleanly.
QString Celda(QTableWidget* g, int fila, int columna) {
  auto* c = g->item(fila, columna);
  return c ? c->text() : QString();
}

// Each language builds a new context and opens the four windows in turn, each in its own block, so
// one is destroyed before the next is built.
TEST(VentanasPlanificador, every_caption_is_whole_in_each_language) {
  for (int idioma : {kIdiomaEspanol, kIdiomaPortugues, kIdiomaIngles}) {
    ContextoPrueba c(idioma);
    c.programa.shell.ajustes.ComunicacionesProgramadas.Fijar(0, "08:00 : 1");
    // The trigger is stored in Spanish in all three passes, while the grid is expected to show
    // text 2012 of the current language. The editor therefore has to recognise a trigger saved
    // under another language.
    c.programa.shell.ajustes.ProgramasDependientes.Agregar("Al salir del VornWin::/opt/copia.sh");
    // The suffix keeps the captures of the three passes under different names.
    const std::string sufijo = NombreIdioma(idioma);
    {
      VentanaCapturas v(c.ctx, {});
      v.show();
      ComprobarTitulos(v);
      EXPECT_FALSE(Control<QMenu>(&v, "MenuProgMome")->title().isEmpty());
      for (QAction* a : Control<QMenu>(&v, "MenuProgMome")->actions()) {
        // Separators carry no text and would fail the caption check.
        if (a->isSeparator()) continue;
        EXPECT_FALSE(a->text().isEmpty()) << a->objectName().toStdString();
      }
      EXPECT_EQ(v.Grid()->horizontalHeaderItem(0)->text(), QStringDeWin1252(c.programa.shell.textos[6]));
      Capturar(v, "capturas_" + sufijo);
    }
    {
      auto* v = new VentanaSchedulePRG(c.ctx);
      v->show();
      ComprobarTitulos(*v);
      EXPECT_EQ(Celda(v->Grid(), 0, 0), QStringDeWin1252(c.programa.shell.textos[2012]));
      for (QAction* a : v->MenuCuando()->actions()) EXPECT_FALSE(a->text().isEmpty());
      EXPECT_FALSE(v->Grid()->horizontalHeaderItem(2)->toolTip().isEmpty());
      Capturar(*v, "schedule_prg_" + sufijo);
      delete v;
    }
    {
      VentanaChHorEst v(c.ctx);
      v.show();
      // The calendar's month arrows are pictures.
      ComprobarTitulos(v, {QStringLiteral("qt_calendar_prevmonth"), QStringLiteral("qt_calendar_nextmonth")});
      Capturar(v, "chhorest_" + sufijo);
    }
    {
      auto* v = new VentanaMuestraReloj(c.ctx);
      v->show();
      EXPECT_EQ(v->windowTitle(), QStringDeWin1252(c.programa.shell.textos[1303]));
      Capturar(*v, "muestra_reloj_" + sufijo);
      delete v;
    }
  }
}

// The steps build on each other: the rows left by one key are what the next key acts on, and only
// Aplicar writes them to the table.
TEST(VentanaCapturas, the_grid_keys_add_edit_and_delete_and_apply_writes_the_table) {
  ContextoPrueba c;
  auto& tabla = c.programa.shell.ajustes.ComunicacionesProgramadas;
  tabla.Fijar(0, "12:00 : 1");
  VentanaCapturas v(c.ctx, {});
  v.show();
  auto* aplicar = Control<QPushButton>(&v, "Aplicar");
  EXPECT_FALSE(aplicar->isEnabled());

  // The answer is queued before the key press because the dialogue asks for it while the key is
  // being handled. The new 07:30 lands above the existing 12:00, so row 0 is the new one from here
  // on.
  c.p.dialogos.textos = {std::string("07:30")};
  QTest::keyClick(v.Grid(), Qt::Key_Insert);
  EXPECT_EQ(Celda(v.Grid(), 0, 0), QStringLiteral("07:30"));
  EXPECT_EQ(Celda(v.Grid(), 1, 0), QStringLiteral("12:00"));
  EXPECT_TRUE(aplicar->isEnabled());

  // The current column decides what Return edits: in column 1 it moves the group from 1 to 2.
  v.Grid()->setCurrentCell(0, 1);
  QTest::keyClick(v.Grid(), Qt::Key_Return);  // the group goes to 2
  EXPECT_EQ(Celda(v.Grid(), 0, 1), QStringLiteral("2"));

  // Row 1 is now the 12:00 entry, and its removal needs the Yes queued below.
  v.Grid()->setCurrentCell(1, 0);
  c.p.dialogos.respuestas = {Respuesta::Yes};
  QTest::keyClick(v.Grid(), Qt::Key_Delete);
  EXPECT_EQ(v.Grid()->rowCount(), 1);

  QTest::mouseClick(aplicar, Qt::LeftButton);
  // Only the surviving row is written, with its changed group, and Aplicar goes back to disabled
  // because nothing is pending.
  EXPECT_EQ(tabla[0], "07:30 : 2");
  EXPECT_TRUE(tabla[1].empty());
  EXPECT_FALSE(aplicar->isEnabled());
}

// The period menu fills the grid from a starting time, and the continuous mode then empties it and
// locks the ways of adding rows.
TEST(VentanaCapturas, the_period_menu_and_continuamente_follow_the_mode) {
  ContextoPrueba c;
  VentanaCapturas v(c.ctx, {});
  v.show();
  c.p.dialogos.textos = {std::string("02:00")};
  c.p.dialogos.respuestas = {Respuesta::Yes};
  Control<QAction>(&v, "cada240m")->trigger();
  // A day has 1440 minutes, so a period of 240 gives 1440 / 240 = 6 rows.
  EXPECT_EQ(v.Grid()->rowCount(), 6);
  c.p.dialogos.respuestas = {Respuesta::Yes};
  Control<QAction>(&v, "CadaSiempre")->trigger();
  EXPECT_TRUE(Control<QAction>(&v, "CadaSiempre")->isChecked());
  EXPECT_EQ(v.Grid()->rowCount(), 0);
  EXPECT_FALSE(Control<QAction>(&v, "cada15m")->isEnabled());
  EXPECT_FALSE(Control<QPushButton>(&v, "Agregar")->isEnabled());
  // The mode reaches the settings without a click on Aplicar.
  EXPECT_EQ(c.programa.shell.ajustes.ConstComm, 1);
}

// The callback counts the recomputations, which shows that one takes place even when the close is
// then refused.
TEST(VentanaCapturas, closing_with_unapplied_changes_asks_and_recomputes_the_next_capture_first) {
  ContextoPrueba c;
  int calculos = 0;
  VentanaCapturas v(c.ctx, [&] { ++calculos; });
  v.show();
  c.p.dialogos.textos = {std::string("09:00")};
  v.Agregar();
  // Cancel refuses the close and keeps the window and its pending row; the Yes further down saves
  // the row and lets the window go.
  c.p.dialogos.respuestas = {Respuesta::Cancel};
  EXPECT_FALSE(v.close());
  EXPECT_EQ(calculos, 1);
  EXPECT_TRUE(v.isVisible());
  c.p.dialogos.respuestas = {Respuesta::Yes};
  EXPECT_TRUE(v.close());
  EXPECT_EQ(c.programa.shell.ajustes.ComunicacionesProgramadas[0], "09:00 : 1");
}

// Follows one row from the Agregar button to the saved settings, beside an older row stored in
// Spanish that must come out in English.
TEST(VentanaSchedulePRG, adding_opens_the_trigger_menu_and_its_choice_fills_the_row) {
  ContextoPrueba c(kIdiomaIngles);
  c.programa.shell.ajustes.ProgramasDependientes.Agregar("Al salir del VornWin:/opt/fin.sh");
  auto* v = new VentanaSchedulePRG(c.ctx);
  v->show();
  EXPECT_EQ(Celda(v->Grid(), 0, 0), QStringLiteral("When VornWin exits"));
  EXPECT_EQ(v->Grid()->item(0, 0)->background().color(), QColor(0, 255, 255));
  QTest::mouseClick(Control<QPushButton>(v, "Agregar"), Qt::LeftButton);
  EXPECT_EQ(v->Grid()->rowCount(), 2);
  EXPECT_TRUE(v->MenuCuando()->isVisible());
  // The action is taken by its position, so inserting or reordering entries of the trigger menu
  // changes what this line picks.
  v->MenuCuando()->actions()[3]->trigger();  // after each communication
  EXPECT_EQ(Celda(v->Grid(), 1, 0), QStringLiteral("After each communication"));
  // The command column: the chooser; the Modal column toggles.
  v->Grid()->setCurrentCell(1, 1);
  c.p.dialogos.archivos = {std::string("/opt/copia.sh")};
  QTest::keyClick(v->Grid(), Qt::Key_Return);
  v->Grid()->setCurrentCell(1, 2);
  // Return on the blank third column sets the X, which the saved text shows as a second colon:
  // this row has "::" before its path, while the row stored with one colon keeps one.
  QTest::keyClick(v->Grid(), Qt::Key_Return);
  EXPECT_EQ(Celda(v->Grid(), 1, 2), QStringLiteral("X"));
  QTest::mouseClick(Control<QPushButton>(v, "Aceptar"), Qt::LeftButton);
  QCoreApplication::processEvents();
  // Index 2 is the second of two rows: the list counts from 1.
  EXPECT_EQ(c.programa.shell.ajustes.ProgramasDependientes[2], "After each communication::/opt/copia.sh");
  EXPECT_NE(c.p.Leer("VornWin.ini").find("When VornWin exits:/opt/fin.sh"), std::string::npos);
  // Deferred deletions are not carried out by processEvents outside an event loop, so they are
  // sent here by hand. The window must not be touched after this.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The label is looked up once and read again after applying, so the same control has to change
// both its text and its colour.
TEST(VentanaChHorEst, the_status_line_is_red_until_a_change_is_applied_then_green) {
  ContextoPrueba c;
  // The time is fixed before the window is built, because the calendar's first selection depends
  // on it: from Monday 21 October 2024 it proposes the 27th, the last Sunday of the month.
  c.p.tiempo.FijarFechaHora(FechaHora{2024, 10, 21, 10, 0, 0});
  VentanaChHorEst v(c.ctx);
  v.show();
  auto* label2 = Control<QLabel>(&v, "Label2");
  EXPECT_EQ(label2->text(), QStringLiteral("No hay fecha ni acci\u00f3n programada"));
  EXPECT_NE(label2->styleSheet().indexOf(QStringLiteral("255, 0, 0")), -1);
  EXPECT_EQ(Control<QCalendarWidget>(&v, "Calendario")->selectedDate(), QDate(2024, 10, 27));
  QTest::mouseClick(Control<QRadioButton>(&v, "QueHacer_1"), Qt::LeftButton);
  QTest::mouseClick(Control<QCheckBox>(&v, "Ahora"), Qt::LeftButton);
  QTest::mouseClick(Control<QPushButton>(&v, "Aplicar"), Qt::LeftButton);
  EXPECT_EQ(c.programa.shell.ajustes.UsoHorario, "/27/10/2024");
  EXPECT_EQ(label2->text(), QStringLiteral("Fecha programada: 27/10/2024 - Acci\u00f3n: Atrasar"));
  EXPECT_NE(label2->styleSheet().indexOf(QStringLiteral("0, 255, 0")), -1);
  EXPECT_FALSE(Control<QPushButton>(&v, "Aplicar")->isEnabled());
  Capturar(v, "chhorest_programado");
}

// Ticks are given by hand, so the count can be checked without waiting for real seconds.
TEST(MuestraReloj, shows_the_time_and_closes_at_its_sixth_tick_and_a_restore_counts_again) {
  ContextoPrueba c;
  c.p.tiempo.FijarFechaHora(FechaHora{2024, 1, 1, 10, 0, 0});
  RelojPantallaQt reloj(c.ctx);
  reloj.Mostrar();
  VentanaMuestraReloj* v = reloj.Ventana();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->Hora(), QStringLiteral("10:00:00"));
  // Four ticks here and one after the second Mostrar make five, and the window is still open; the
  // sixth closes it. Had Mostrar restarted the count, it would still be visible then.
  for (int i = 0; i < 4; ++i) v->Tick();
  reloj.Mostrar();  // shown again while open: the count goes on
  v->Tick();
  EXPECT_TRUE(v->isVisible());
  c.p.tiempo.Avanzar(6000);
  v->Tick();
  EXPECT_FALSE(v->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Once the deferred deletion has run, Ventana must give null and not the old pointer; v is
  // dangling until it is assigned again below.
  EXPECT_EQ(reloj.Ventana(), nullptr);

  reloj.MostrarMinimizado();
  v = reloj.Ventana();
  ASSERT_NE(v, nullptr);
  for (int i = 0; i < 3; ++i) v->Tick();
  // Restoring from minimised differs from showing an open window: the three ticks already spent
  // are given back.
  reloj.Mostrar();  // restored to normal size: six ticks again
  EXPECT_EQ(v->Cuenta(), kTicksRelojPantalla);
  reloj.Descargar();
  // The window is read after Descargar, so that call may hide it but must not destroy it on the
  // spot.
  EXPECT_FALSE(v->isVisible());
}

}  // namespace
}  // namespace vw
