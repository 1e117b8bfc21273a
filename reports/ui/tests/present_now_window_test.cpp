// The present-now window: its first refresh, the one-second count-down
// and the period list, the beep, the pause while a session runs, and Salir.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "reports/ui/tests/lists_window_fixture.h"

namespace vw {
namespace {

// The window's two callbacks capture this object: one reads `sesion` each time it is asked, the
// other counts beeps instead of sounding them. A test can thus start or end a session under an
// open window.
struct PruebaPresentes : PruebaListas {
  bool sesion = false;
  int pitidos = 0;

  explicit PruebaPresentes(int idioma = kIdiomaEspanol) : PruebaListas(idioma) {}

  VentanaPresentesYa* Abrir() {
    VentanaPresentesYa* v = AbrirPresentesYa(ctx, [this] { return sesion; });
    v->UsarPitido([this] { ++pitidos; });
    QCoreApplication::processEvents();
    return v;
  }
};

// Each row as "card name P hora".
std::vector<std::string> Filas(VentanaPresentesYa* v) {
  std::vector<std::string> r;
  for (int i = 0; i < v->Grid()->rowCount(); ++i) {
    std::string fila;
    // Every cell needs an item, blank ones too, because item() returns null for a cell that has
    // none.
    for (int c = 0; c < 4; ++c) fila += (c ? "|" : "") + v->Grid()->item(i, c)->text().toStdString();
    r.push_back(fila);
  }
  return r;
}

TEST(PresentesYaWindow, opens_with_every_company_and_todays_punches) {
  PruebaPresentes c;
  // Code 20 is an entry and 21 an exit, and the last punch decides. Card 7 came in and is marked
  // X; card 33 came in at 07:50 and left at 10:05, so its row shows that hour. Cards 501 and 12
  // have no punch and are absent.
  c.Hoy({Punch("7", "08:00"), Punch("33", "07:50"), Punch("33", "10:05", "00002", "21")});
  VentanaPresentesYa* v = c.Abrir();
  EXPECT_EQ(v->windowTitle(), QStringLiteral("Presentes ahora"));
  EXPECT_EQ(Filas(v), (std::vector<std::string>{"7|ALVAREZ ANA|X|", "501|BENITEZ ROSA||Ausente",
                                                 "33|GOMEZ LUIS||10:05", "12|PEREZ JUAN||Ausente"}));
  EXPECT_EQ(v->Grid()->horizontalHeaderItem(3)->text(), QStringLiteral("Hora"));
  ASSERT_EQ(v->ComboCada()->count(), 8);
  EXPECT_EQ(v->ComboCada()->currentText(), QStringLiteral("5 segundos"));
  EXPECT_EQ(v->ComboCada()->itemText(7), QStringLiteral("1 hora"));
  EXPECT_TRUE(v->Timer1()->isActive());
  EXPECT_EQ(v->Timer1()->interval(), 1000);
  EXPECT_EQ(v->Grid()->currentRow(), 0);
  EXPECT_EQ(v->Grid()->currentColumn(), 1);
  EXPECT_EQ(c.pitidos, 0);  // the sound switch starts grey: off
  ComprobarTitulos(*v, {QStringLiteral("Sonido")});
  Capturar(*v, "presentes_ahora");
}

TEST(PresentesYaWindow, refreshes_every_period_and_at_once_on_a_new_one) {
  PruebaPresentes c;
  VentanaPresentesYa* v = c.Abrir();
  EXPECT_EQ(Filas(v)[0], "7|ALVAREZ ANA||");  // no file yet: nothing known
  c.Hoy({Punch("7", "08:00")});
  // Tick is called by hand, and the real timer cannot add to the count because it fires only from
  // the event loop. With the 5-second period the first four ticks only count down and the fifth
  // refreshes.
  for (int s = 0; s < 4; ++s) v->Tick();
  EXPECT_EQ(Filas(v)[0], "7|ALVAREZ ANA||");
  v->Tick();
  EXPECT_EQ(Filas(v)[0], "7|ALVAREZ ANA|X|");
  // Once the day's file exists, a card without punches changes from blank to "Ausente".
  EXPECT_EQ(Filas(v)[1], "501|BENITEZ ROSA||Ausente");

  // Hoy appends, so this exit follows the 08:00 entry and becomes the card's last punch.
  c.Hoy({Punch("7", "10:20", "00001", "21")});
  v->Cada(1);  // "15 segundos": refreshed at once
  EXPECT_EQ(v->ComboCada()->currentText(), QStringLiteral("15 segundos"));
  EXPECT_EQ(Filas(v)[0], "7|ALVAREZ ANA||10:20");
  c.Hoy({Punch("7", "10:25")});
  // Choosing the period also restarts the count: fourteen ticks leave the old row and the
  // fifteenth refreshes.
  for (int s = 0; s < 14; ++s) v->Tick();
  EXPECT_EQ(Filas(v)[0], "7|ALVAREZ ANA||10:20");
  v->Tick();
  EXPECT_EQ(Filas(v)[0], "7|ALVAREZ ANA|X|");
}

TEST(PresentesYaWindow, no_refresh_and_no_beep_while_a_session_runs) {
  PruebaPresentes c;
  VentanaPresentesYa* v = c.Abrir();
  QTest::mouseClick(v->Sonido(), Qt::LeftButton);  // grey to on
  EXPECT_TRUE(v->Sonido()->isChecked());
  c.sesion = true;
  c.Hoy({Punch("12", "08:00")});
  // A whole period passes under the session. The row keeps the blank it got on opening, when there
  // was no daily file, although the punch is already on disk.
  for (int s = 0; s < 5; ++s) v->Tick();
  EXPECT_EQ(c.pitidos, 0);
  EXPECT_EQ(Filas(v)[3], "12|PEREZ JUAN||");
  c.sesion = false;
  for (int s = 0; s < 5; ++s) v->Tick();
  // Exactly one beep within five ticks of the session's end: the refresh missed during the session
  // is not made up for with a second one.
  EXPECT_EQ(c.pitidos, 1);
  EXPECT_EQ(Filas(v)[3], "12|PEREZ JUAN|X|");
  // Every refresh beeps, changed or not; off again, none.
  for (int s = 0; s < 5; ++s) v->Tick();
  EXPECT_EQ(c.pitidos, 2);
  QTest::mouseClick(v->Sonido(), Qt::LeftButton);
  EXPECT_FALSE(v->Sonido()->isChecked());
  for (int s = 0; s < 5; ++s) v->Tick();
  EXPECT_EQ(c.pitidos, 2);
}

TEST(PresentesYaWindow, an_unreadable_file_is_said_in_the_window) {
  PruebaPresentes c;
  std::filesystem::create_directories(c.p.temporal.Ruta() / "ACU" / "MN240517.ACU");
  VentanaPresentesYa* v = c.Abrir();
  // isVisibleTo asks whether the label would show along with its window, so the check does not
  // depend on the window itself being on screen.
  EXPECT_TRUE(v->Aviso()->isVisibleTo(v));
  EXPECT_TRUE(v->Aviso()->text().contains(QStringLiteral("MN240517.ACU")));
  // The failure is told only in the label; no message box is raised.
  EXPECT_TRUE(c.Mensajes().empty());
}

TEST(PresentesYaWindow, salir_and_esc_close_the_window_and_stop_the_timer) {
  PruebaPresentes c(kIdiomaPortugues);
  QPointer<VentanaPresentesYa> v = c.Abrir();
  EXPECT_EQ(v->windowTitle(), QStringLiteral("Presentes agora"));
  EXPECT_EQ(v->ComboCada()->itemText(3), QStringLiteral("1 minuto"));
  ComprobarTitulos(*v, {QStringLiteral("Sonido")});
  QTest::keyClick(v.data(), Qt::Key_Escape);
  // Esc only schedules the deletion; this carries it out, so that the pointer is null and the next
  // Abrir has to build a new window.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(v.isNull());
  // A second window is opened so that the button's way of closing is tried apart from the key's.
  v = c.Abrir();
  QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("Salir")), Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(v.isNull());
}

}  // namespace
}  // namespace vw
