/*
 * Drives the recovery window through its pickers, buttons and keys, over a test folder that holds
 * a clock configuration and a punch history. A Prueba writes those files and loads the clocks,
 * then Abrir opens the window through the menu function and returns it, or null when none stays
 * visible. BotonRecuperar gathers the chosen clock's lines into Recupera.tmp and BotonSalvar takes
 * them from there to that clock's punch file, so the save tests gather first. Outcomes are read
 * from Explain, from the recorded messages and from the files on disk.
 */
#include "punches/ui/recovery_window.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "app/ui/tests/dialog_test_context.h"
#include "config/clocks_file.h"
#include "platform/qt/qt_text.h"

namespace vw {
namespace {

// Only the serial, the punch file and the place vary between clocks; the closing CRLF lets lines
// be joined into a whole configuration.
std::string Linea(const std::string& serie, const std::string& archivo, const std::string& ubicacion) {
  return serie + "^1^9600^^" + archivo + "^^^0^0^" + ubicacion + "^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n";
}

const std::string kRelojes = Linea("01234", "ENTRADA.TXT", "Entrada") + Linea("05678", "PLANTA.TXT", "Planta");

// For clock 01234 and the range 16 to 17 May, the first and third lines match: the second belongs
// to 05678 and the last is dated 18 May.
const std::string kHistorico =
    "01234 16/05/24 08:00 01234 20\r\n"
    "05678 16/05/24 08:01 05678 20\r\n"
    "01234 16/05/24 17:30 01234 21\r\n"
    "01234 18/05/24 08:00 01234 20\r\n";

struct Prueba : ContextoPrueba {
  // Declared before servicios, which is built from it: members are initialised in the order of
  // declaration.
  EstadoEscritor escritor;
  ServiciosRecupera servicios{escritor, {}, [] { return Modelo::Kora; }};

  // The date is fixed so that yesterday is 16 May, a day with punches. The configuration must be
  // written before LeerConfiguraciones reads it; an empty argument skips that write.
  explicit Prueba(const std::string& relojes = kRelojes) {
    p.tiempo.FijarFechaHora(FechaHora{2024, 5, 17, 10, 30, 0});
    programa.shell.ajustes.DirectorioACU = "ACU\\";
    programa.relojes.ArchivoConfiguracion = p.entorno.Archivo(kArchivoRelojes);
    if (!relojes.empty()) p.Escribir("VornW.cfg", relojes);
    LeerConfiguraciones(programa.relojes);
    p.Escribir("ACU/Historic.txt", kHistorico);
  }
  // This body runs before the members and the base are destroyed, so the windows go while escritor
  // and the context still exist.
  ~Prueba() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<VentanaRecupera*>(w)) delete w;
  }
  VentanaRecupera* Abrir() {
    MenuRecuperar(contextos.fichadas, servicios);
    QCoreApplication::processEvents();
    return Ventana();
  }
  // Visibility counts, so a window that exists but is hidden gives null, as if it had not opened.
  static VentanaRecupera* Ventana() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* v = qobject_cast<VentanaRecupera*>(w); v && v->isVisible()) return v;
    return nullptr;
  }
};

// Back to Windows-1252 bytes, the encoding in which the program's texts are compared.
std::string Texto(const QLabel* l) { return Win1252DeQString(l->text()); }

// Expects desde no later than hasta: the pickers push each other to keep the order, so a reversed
// pair would not stay as given.
void Rango(VentanaRecupera& v, QDateTime desde, QDateTime hasta) {
  v.Hasta()->setDateTime(hasta);
  v.Desde()->setDateTime(desde);
}

TEST(Recupera, opens_with_the_clocks_by_name_and_the_range_from_yesterday_to_today) {
  Prueba c;
  VentanaRecupera* v = c.Abrir();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(c.programa.shell.OperacionActual, "ENTREC");
  EXPECT_EQ(v->windowTitle(), QStringLiteral("VORNWIN - Recuperar registraciones"));
  ASSERT_EQ(v->Relist()->count(), 2);
  EXPECT_EQ(v->Relist()->item(1)->text(), QStringLiteral("Planta"));
  EXPECT_EQ(v->Relist()->currentRow(), 0);
  EXPECT_EQ(v->Desde()->dateTime(), QDateTime(QDate(2024, 5, 16), QTime(0, 0)));
  EXPECT_EQ(v->Hasta()->dateTime(), QDateTime(QDate(2024, 5, 17), QTime(0, 0)));
  // The first activation's hint, or the list's own once it has the focus.
  EXPECT_TRUE(Texto(v->Explain()) == c.programa.shell.textos[1253] ||
              Texto(v->Explain()) == c.programa.shell.textos[1251])
      << Texto(v->Explain());
  EXPECT_FALSE(v->BotonSalvar()->isVisible());
  EXPECT_FALSE(v->BotonVerArchivo()->isVisible());
  EXPECT_FALSE(v->Panel()->isVisible());
  ComprobarTitulos(*v, {QStringLiteral("Explain")});

  // The pickers keep the range in order.
  v->Desde()->setDateTime(QDateTime(QDate(2024, 5, 20), QTime(8, 0)));
  EXPECT_EQ(v->Hasta()->dateTime(), v->Desde()->dateTime());
  // Both pickers stand at 20 May by now, so this earlier end has to pull Desde back with it.
  v->Hasta()->setDateTime(QDateTime(QDate(2024, 5, 1), QTime(8, 0)));
  EXPECT_EQ(v->Desde()->dateTime(), v->Hasta()->dateTime());
}

TEST(Recupera, without_clocks_file_says_so_and_without_clocks_closes_after_three_seconds) {
  {
    Prueba c("");
    // The empty argument only skips the write; removing the file makes sure that none is there.
    std::filesystem::remove(c.p.entorno.Archivo("VornW.cfg"));
    EXPECT_EQ(c.Abrir(), nullptr);
    EXPECT_EQ(c.Mensajes(), std::vector<std::string>{c.programa.shell.textos[12]});
  }
  {
    Prueba c("");
    // An existing file that names no clock takes the other path: no message, and a wait measured
    // on the test's own time source.
    c.p.Escribir("VornW.cfg", "");
    const int64_t antes = c.p.tiempo.Milisegundos();
    EXPECT_EQ(c.Abrir(), nullptr);
    EXPECT_GE(c.p.tiempo.Milisegundos() - antes, 3000);
    EXPECT_TRUE(c.Mensajes().empty());
  }
}

TEST(Recupera, gathers_shows_and_saves_the_clock_s_punches_into_its_punch_file) {
  Prueba c;
  VentanaRecupera* v = c.Abrir();
  ASSERT_NE(v, nullptr);
  Rango(*v, QDateTime(QDate(2024, 5, 16), QTime(0, 0)), QDateTime(QDate(2024, 5, 17), QTime(0, 0)));
  QTest::mouseClick(v->BotonRecuperar(), Qt::LeftButton);
  // RelojActual counts from 1, while the list's row for the same clock is 0.
  EXPECT_EQ(c.programa.relojes.RelojActual, 1);
  EXPECT_EQ(Texto(v->Explain()), c.programa.shell.textos[1087]);
  EXPECT_TRUE(v->BotonSalvar()->isVisible());
  EXPECT_TRUE(v->BotonVerArchivo()->isVisible());
  EXPECT_FALSE(v->Panel()->isVisible());
  Capturar(*v, "recupera");
  EXPECT_EQ(c.p.Leer("Recupera.tmp"), "01234 16/05/24 08:00 01234 20\r\n01234 16/05/24 17:30 01234 21\r\n");

  QTest::mouseClick(v->BotonVerArchivo(), Qt::LeftButton);
  EXPECT_TRUE(v->Text1()->isVisible());
  Capturar(*v, "recupera_ver_archivo");
  // The text box gives back line feeds alone, though the file has CRLF.
  EXPECT_EQ(v->Text1()->toPlainText(),
            QStringLiteral("01234 16/05/24 08:00 01234 20\n01234 16/05/24 17:30 01234 21\n"));
  QTest::keyClick(v->Text1(), Qt::Key_Escape);
  EXPECT_FALSE(v->Text1()->isVisible());
  EXPECT_TRUE(v->isVisible());

  // A session served the other clock meanwhile: the write still goes to
  // the clock of the gathering.
  c.programa.relojes.RelojActual = 2;
  QTest::mouseClick(v->BotonSalvar(), Qt::LeftButton);
  EXPECT_EQ(c.p.Leer("ENTRADA.TXT"), "01234 16/05/24 08:00 01234 20\r\n01234 16/05/24 17:30 01234 21\r\n");
  EXPECT_FALSE(c.p.Existe("PLANTA.TXT"));
  EXPECT_FALSE(c.p.Existe("Recupera.tmp"));
  EXPECT_EQ(Texto(v->Explain()), "");

  // Again: nothing left to write, and no error.
  QTest::mouseClick(v->BotonSalvar(), Qt::LeftButton);
  EXPECT_TRUE(c.Mensajes().empty());
}

TEST(Recupera, no_history_file_or_no_match_is_told_and_leaves_nothing_to_save) {
  Prueba c;
  VentanaRecupera* v = c.Abrir();
  ASSERT_NE(v, nullptr);
  // The last punch in the history is of 18 May, so this range matches nothing.
  Rango(*v, QDateTime(QDate(2024, 5, 19), QTime(0, 0)), QDateTime(QDate(2024, 5, 20), QTime(0, 0)));
  QTest::mouseClick(v->BotonRecuperar(), Qt::LeftButton);
  EXPECT_EQ(Texto(v->Explain()), c.programa.shell.textos[1987]);
  EXPECT_FALSE(v->BotonSalvar()->isVisible());

  std::filesystem::remove(c.p.entorno.Archivo("ACU/Historic.txt"));
  QTest::mouseClick(v->BotonRecuperar(), Qt::LeftButton);
  EXPECT_EQ(c.Mensajes(), std::vector<std::string>{c.programa.shell.textos[1234]});
  // A successful gathering ends with Panel hidden; after this failure it is showing.
  EXPECT_TRUE(v->Panel()->isVisible());
  EXPECT_FALSE(c.p.Existe("Recupera.tmp"));
}

TEST(Recupera, a_failed_write_is_told_and_the_gathered_lines_stay) {
  Prueba c;
  VentanaRecupera* v = c.Abrir();
  ASSERT_NE(v, nullptr);
  Rango(*v, QDateTime(QDate(2024, 5, 16), QTime(0, 0)), QDateTime(QDate(2024, 5, 17), QTime(0, 0)));
  QTest::mouseClick(v->BotonRecuperar(), Qt::LeftButton);
  // Set after the gathering, so that only the save meets the busy writer.
  c.escritor.EscrituraEnCurso = true;  // a session is writing a punch file
  QTest::mouseClick(v->BotonSalvar(), Qt::LeftButton);
  ASSERT_EQ(c.Mensajes().size(), 1u);
  EXPECT_NE(c.Mensajes()[0].find("Recupera.tmp"), std::string::npos);
  EXPECT_TRUE(c.p.Existe("Recupera.tmp"));
  EXPECT_FALSE(c.p.Existe("ENTRADA.TXT"));
  // The refused lines are not diverted here either; Recupera.tmp still holds them for another try.
  EXPECT_FALSE(c.p.Existe("Perdidas.txt"));
}

}  // namespace
}  // namespace vw
