// The present-now list: who is present after today's punches, what the
// "Hora" column keeps, and the reading of today's file as it grows.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"
#include "reports/period.h"
#include "reports/present_now.h"
#include "reports/refresh_period.h"
#include "reports/tests/report_fixture.h"

namespace vw {
namespace {

using prueba::Linea;

// Two companies' employee files with card 12 in both, and an ACU folder still without daily files.
// The file names differ in case and must both be found, while emples1.txt must give no row. Tests
// move to another day by changing hoy, which the file name and Refrescar both follow.
class Presentes : public ::testing::Test {
 protected:
  Presentes() {
    p.Escribir("Emples00.txt", "0000000012PEREZ JUAN                    100       H1\r\n"
                               "0000000007ALVAREZ ANA                   101       \r\n");
    p.Escribir("EMPLES01.TXT", "0000000033GOMEZ LUIS                    200       \r\n"
                               "0000000012ZAPATA EVA                    201       \r\n");
    p.Escribir("emples1.txt", "0000000044NO ES UN ARCHIVO DE LEGAJOS\r\n");
    std::filesystem::create_directories(p.temporal.Ruta() / "ACU");
  }

  std::filesystem::path Hoy() const { return p.temporal.Ruta() / "ACU" / ("MN" + FechaArchivo(hoy) + ".ACU"); }
  // Writes the bytes as they are, without a line end, so that a test can leave a line half
  // written.
  void Agregar(const std::string& bytes) const {
    std::ofstream out(Hoy(), std::ios::binary | std::ios::app);
    out << bytes;
  }
  void Agregar(const std::vector<std::string>& lineas) const { ASSERT_TRUE(AgregarLineas(Hoy(), lineas)); }

  ResultadoRefresco Refrescar(PresentesAhora& l) const { return l.Refrescar(p.entorno, "ACU\\", hoy); }

  // Each row as "card name P hora".
  static std::vector<std::string> Vista(const PresentesAhora& l) {
    // Someone out reads "- 12:00", "- Ausente", or "- " when nothing is known yet. A present row
    // ends in a blank because its Hora is empty.
    std::vector<std::string> v;
    for (int i = 0; i < l.Filas(); ++i)
      v.push_back(l.Fila(i).tarjeta + " " + l.Fila(i).nombre + " " + (l.Presente(i) ? "X" : "-") + " " +
                  (l.Hora(i).ausente ? "Ausente" : l.Hora(i).hora));
    return v;
  }

  EntornoPrueba p;
  int64_t hoy = prueba::Dia(17, 5, 2024);
};

TEST_F(Presentes, EveryCompanysEmployeesSortedByName) {
  const auto filas = CargarTodosLosLegajos(p.temporal.Ruta());
  ASSERT_EQ(filas.size(), 4u);
  EXPECT_EQ(filas[0].nombre, "ALVAREZ ANA");
  // The file holds 0000000007; the row keeps the card without its leading zeros.
  EXPECT_EQ(filas[0].tarjeta, "7");
  EXPECT_EQ(filas[1].nombre, "GOMEZ LUIS");
  EXPECT_EQ(filas[3].nombre, "ZAPATA EVA");
  EXPECT_EQ(filas[3].tarjeta, "12");
}

TEST_F(Presentes, NoEmployeeFileLeavesOneEmptyRowThatShowsAbsent) {
  EntornoPrueba vacio;
  PresentesAhora l(CargarTodosLosLegajos(vacio.temporal.Ruta()));
  ASSERT_EQ(l.Filas(), 1);
  EXPECT_EQ(l.Fila(0).tarjeta, "");
  std::filesystem::create_directories(vacio.temporal.Ruta() / "ACU");
  // Card 5 belongs to no row, and must not be given to the row with the empty card. The file has
  // to exist, since without one the row would show a blank time instead of absent.
  ASSERT_TRUE(AgregarLineas(vacio.temporal.Ruta() / "ACU" / ("MN" + FechaArchivo(hoy) + ".ACU"),
                            {Linea("5", "17/05/24", "08:00")}));
  l.Refrescar(vacio.entorno, "ACU\\", hoy);
  EXPECT_TRUE(l.Hora(0).ausente);
}

TEST_F(Presentes, OddPunchesArePresentEvenShowTheLastTimeNoneAbsent) {
  PresentesAhora l(CargarTodosLosLegajos(p.temporal.Ruta()));
  // Card 7 has three punches, an odd number, so it is in. Card 33 has two and is out since 16:10;
  // that its second punch came from another clock with another code makes no difference.
  Agregar({Linea("7", "17/05/24", "08:00"), Linea("7", "17/05/24", "12:00"), Linea("7", "17/05/24", "13:00"),
           Linea("33", "17/05/24", "07:55"), Linea("33", "17/05/24", "16:10", "00009", "21")});
  Refrescar(l);
  // The card of two companies: only the first in name order takes the punches.
  Agregar({Linea("12", "17/05/24", "09:00", "00002", "20")});
  Refrescar(l);
  EXPECT_EQ(Vista(l), (std::vector<std::string>{"7 ALVAREZ ANA X ", "33 GOMEZ LUIS - 16:10",
                                                 "12 PEREZ JUAN X ", "12 ZAPATA EVA - Ausente"}));
}

TEST_F(Presentes, HandAddedPunchesCountDeletionsObservationsAndCanteenDoNot) {
  PresentesAhora l(CargarTodosLosLegajos(p.temporal.Ruta()));
  // The clock field tells the kinds apart: AGREG and MODIF count as punches, DELET and OBSER do
  // not. Card 7 is left with one punch and is present; with the deleted one it would have two and
  // show 12:00.
  Agregar({Linea("7", "17/05/24", "08:00", "AGREG", "20"), Linea("7", "17/05/24", "12:00", "DELET", "xx"),
           "0000000007 17/05/24 99:99 OBSER llego en taxi", Linea("33", "17/05/24", "08:00", "MODIF", "20")});
  // Canteen punches lie in a file of their own that begins with MC. Card 12 staying absent shows
  // that they are not taken in.
  std::ofstream(p.temporal.Ruta() / "ACU" / ("MC" + FechaArchivo(hoy) + ".ACU")) << Linea("12", "17/05/24", "12:30") << "\r\n";
  Refrescar(l);
  EXPECT_EQ(Vista(l), (std::vector<std::string>{"7 ALVAREZ ANA X ", "33 GOMEZ LUIS X ", "12 PEREZ JUAN - Ausente",
                                                 "12 ZAPATA EVA - Ausente"}));
}

TEST_F(Presentes, NoFileTodayMarksNobodyAndKeepsTheTimes) {
  PresentesAhora l(CargarTodosLosLegajos(p.temporal.Ruta()));
  const ResultadoRefresco r = Refrescar(l);
  EXPECT_FALSE(r.archivo);
  EXPECT_EQ(Vista(l)[0], "7 ALVAREZ ANA - ");  // nothing known yet
  Agregar({Linea("7", "17/05/24", "08:00"), Linea("7", "17/05/24", "12:00"), Linea("33", "17/05/24", "08:00")});
  Refrescar(l);
  // Without the file nobody is marked, but the Hora column stays as it was: card 7 keeps 12:00,
  // and card 33, which was present with an empty time, shows a blank and not "Ausente".
  std::filesystem::remove(Hoy());
  Refrescar(l);
  EXPECT_EQ(Vista(l), (std::vector<std::string>{"7 ALVAREZ ANA - 12:00", "33 GOMEZ LUIS - ",
                                                 "12 PEREZ JUAN - Ausente", "12 ZAPATA EVA - Ausente"}));
}

TEST_F(Presentes, AFileTheProgramMayNotWriteIsReadAllTheSame) {
  Agregar({Linea("7", "17/05/24", "08:00")});
  // Opening the file for writing as well would fail here for an ordinary user. Root is not held
  // back by the mode, so under root the test passes either way.
  ASSERT_EQ(::chmod(Hoy().c_str(), 0444), 0);
  PresentesAhora l(CargarTodosLosLegajos(p.temporal.Ruta()));
  EXPECT_TRUE(Refrescar(l).archivo);
  EXPECT_TRUE(l.Presente(0));
  EXPECT_TRUE(l.Hora(1).ausente);
}

TEST_F(Presentes, EachRefreshReadsOnlyWhatWasAppended) {
  PresentesAhora l(CargarTodosLosLegajos(p.temporal.Ruta()));
  const std::string primera = Linea("7", "17/05/24", "08:00") + "\r\n";
  Agregar(primera);
  ResultadoRefresco r = Refrescar(l);
  EXPECT_TRUE(r.desdeElPrincipio);
  EXPECT_EQ(r.bytesLeidos, primera.size());
  EXPECT_TRUE(l.Presente(0));

  r = Refrescar(l);  // nothing new
  EXPECT_FALSE(r.desdeElPrincipio);
  // Some bytes already known may be read again, up to 64. A whole line with its line end has only
  // 36, so it is desdeElPrincipio, and not this count, that tells a reading from the start apart.
  EXPECT_LE(r.bytesLeidos, 64u);
  EXPECT_EQ(r.lineasAplicadas, 0);
  EXPECT_TRUE(r.cambiadas.empty());

  const std::string segunda = Linea("7", "17/05/24", "12:00") + "\r\n";
  Agregar(segunda);
  r = Refrescar(l);
  EXPECT_FALSE(r.desdeElPrincipio);
  EXPECT_LE(r.bytesLeidos, segunda.size() + 64);
  EXPECT_EQ(r.lineasAplicadas, 1);
  EXPECT_FALSE(l.Presente(0));
  EXPECT_EQ(l.Hora(0).hora, "12:00");
  // cambiadas holds row indexes, here the row of card 7, which went from present to out. A refresh
  // that changes nothing leaves it empty.
  EXPECT_EQ(r.cambiadas, (std::vector<int>{0}));
}

TEST_F(Presentes, ALineStillBeingWrittenCountsAsItStandsAndOnceWhenComplete) {
  PresentesAhora l(CargarTodosLosLegajos(p.temporal.Ruta()));
  const std::string linea = Linea("7", "17/05/24", "08:00");
  // Twelve bytes are the ten digits of the card, the blank and the first digit of the date.
  Agregar(linea.substr(0, 12));  // the card only: no punch yet
  Refrescar(l);
  EXPECT_FALSE(l.Presente(0));
  Agregar(linea.substr(12) + "\r");  // all but the line feed
  Refrescar(l);
  EXPECT_TRUE(l.Presente(0));
  Agregar("\n" + Linea("33", "17/05/24", "08:05") + "\r\n");
  const ResultadoRefresco r = Refrescar(l);
  // The completed line is applied again along with card 33's, hence 2. What it counted for while
  // unfinished must be taken back first, or card 7 would have two punches and show as out.
  EXPECT_EQ(r.lineasAplicadas, 2);
  EXPECT_TRUE(l.Presente(0));  // one punch, counted once
  EXPECT_TRUE(l.Presente(1));
}

TEST_F(Presentes, AFileRewrittenOrCutBackIsReadAgainFromItsStart) {
  PresentesAhora l(CargarTodosLosLegajos(p.temporal.Ruta()));
  Agregar({Linea("7", "17/05/24", "08:00"), Linea("33", "17/05/24", "08:00"), Linea("7", "17/05/24", "12:00")});
  Refrescar(l);
  EXPECT_FALSE(l.Presente(0));
  // A correction saved in the report window replaces the file: card 7's
  // noon punch deleted, its lines moved to the end.
  ASSERT_TRUE(EscribirLineas(Hoy(), {Linea("33", "17/05/24", "08:00"), Linea("7", "17/05/24", "08:00", "MODIF", "20"),
                                     "0000000007 17/05/24 12:00 DELET xx", Linea("12", "17/05/24", "09:00")}));
  // Card 7 now has one punch, the MODIF one, and is in again. Adding the new lines to the old
  // counts would give it three.
  ResultadoRefresco r = Refrescar(l);
  EXPECT_TRUE(r.desdeElPrincipio);
  EXPECT_TRUE(l.Presente(0));
  EXPECT_TRUE(l.Presente(2));
  // Cut back in place to fewer bytes.
  std::filesystem::resize_file(Hoy(), Linea("33", "17/05/24", "08:00").size() + 2);
  // The 36 bytes left are the first line, card 33's, so what the other cards had must be dropped.
  r = Refrescar(l);
  EXPECT_TRUE(r.desdeElPrincipio);
  EXPECT_FALSE(l.Presente(0));
  EXPECT_TRUE(l.Hora(0).ausente);  // present a moment ago, no punch now
  EXPECT_TRUE(l.Presente(1));
}

TEST_F(Presentes, ANewDayStartsWithoutYesterdaysTimes) {
  PresentesAhora l(CargarTodosLosLegajos(p.temporal.Ruta()));
  Agregar({Linea("7", "17/05/24", "08:00"), Linea("7", "17/05/24", "17:00"), Linea("33", "17/05/24", "08:00")});
  Refrescar(l);
  EXPECT_EQ(l.Hora(0).hora, "17:00");
  // A change of day clears the times even with no file, unlike a file that vanishes during the
  // same day. Rows turn from blank to "Ausente" only once the new day's file exists.
  hoy += 1;  // midnight: no file for the new day yet
  Refrescar(l);
  EXPECT_EQ(Vista(l), (std::vector<std::string>{"7 ALVAREZ ANA - ", "33 GOMEZ LUIS - ", "12 PEREZ JUAN - ",
                                                 "12 ZAPATA EVA - "}));
  Agregar({Linea("33", "18/05/24", "07:50")});
  Refrescar(l);
  EXPECT_EQ(Vista(l), (std::vector<std::string>{"7 ALVAREZ ANA - Ausente", "33 GOMEZ LUIS X ",
                                                 "12 PEREZ JUAN - Ausente", "12 ZAPATA EVA - Ausente"}));
}

TEST(CuentaRegresivaPresentes, RefreshesEveryPeriodAndRestartsOnAChoice) {
  CuentaRegresiva c;
  EXPECT_EQ(c.Periodo(), 5);
  int refrescos = 0;
  // With a period of 5, the refreshes fall on ticks 5, 10 and 15.
  for (int s = 1; s <= 15; ++s)
    if (c.Tick()) ++refrescos;
  EXPECT_EQ(refrescos, 3);
  c.Tick();
  c.Tick();
  // Two ticks of the old period have gone by. If they were carried over, the refresh would come on
  // the 13th tick and not on the 15th.
  c.Elegir(15);  // the full period again
  for (int s = 1; s < 15; ++s) EXPECT_FALSE(c.Tick());
  EXPECT_TRUE(c.Tick());
  EXPECT_EQ(TextoPeriodo(7, 0), "1 hora");
  EXPECT_EQ(TextoPeriodo(3, 2), "1 minute");
}

TEST_F(Presentes, ALineChangedInPlaceIsNoticedByItsTimeOfChange) {
  PresentesAhora l(CargarTodosLosLegajos(p.temporal.Ruta()));
  Agregar({Linea("12", "17/05/24", "08:00")});
  Refrescar(l);
  ASSERT_EQ(Vista(l)[2], "12 PEREZ JUAN X ");
  // An outside program puts card 33 in the place of card 12: same size,
  // same file, only its time of change moves.
  {
    // Opening for both reading and writing does not truncate the file, so only the ten digits of
    // the card are overwritten.
    std::fstream f(Hoy(), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(0);
    f << "0000000033";
  }
  // The time is moved on by hand because both writes may fall within one step of the file system's
  // clock and leave it unchanged.
  std::filesystem::last_write_time(Hoy(), std::filesystem::last_write_time(Hoy()) + std::chrono::seconds(2));
  const ResultadoRefresco r = Refrescar(l);
  EXPECT_TRUE(r.desdeElPrincipio);
  EXPECT_EQ(Vista(l)[1], "33 GOMEZ LUIS X ");
  EXPECT_EQ(Vista(l)[2], "12 PEREZ JUAN - Ausente");  // his only punch is gone
}

TEST_F(Presentes, TheEmployeesScheduleComesWithHisRow) {
  // Only PEREZ JUAN carries the code H1 in his employee line, so his row alone gets the schedule
  // record; the other three must stay empty.
  prueba::Horario h = prueba::TodosLosDias("22000600");
  h.codigo = "H1";
  p.Escribir("Horarios.Txt", h.Registro() + "\r\n");
  const std::vector<FilaPresente> filas = CargarTodosLosLegajos(p.temporal.Ruta());
  for (const FilaPresente& f : filas)
    EXPECT_EQ(f.horario.empty(), f.nombre != "PEREZ JUAN") << f.nombre;
}

// The work-day window of each employee decides which punches count.
class PresentesPorHorario : public Presentes {
 protected:
  PresentesPorHorario() : l(Filas()) {}
  // These rows skip the employee files and stay in the order given, which is not by name. The work
  // days of the first two begin halfway through their hours off: 06:00 to 22:00 gives 14:00, and
  // 17:00 to 08:00 gives 00:30.
  static std::vector<FilaPresente> Filas() {
    return {{"12", "NOCHE", prueba::TodosLosDias("22000600").Registro()},
            {"7", "DIA", prueba::TodosLosDias("08001700").Registro()},
            {"33", "SIN HORARIO", ""}};
  }
  // What a list opened at that moment shows.
  std::vector<std::string> Nueva(int64_t dia, int hora, int minuto) const {
    // A new list has no memory of earlier refreshes, which makes it the measure for one that has
    // been left open.
    PresentesAhora nueva(Filas());
    nueva.Refrescar(p.entorno, "ACU\\", dia, hora * 3600 + minuto * 60);
    return Vista(nueva);
  }
  void Ayer(const std::vector<std::string>& lineas) const {
    ASSERT_TRUE(AgregarLineas(p.temporal.Ruta() / "ACU" / ("MN" + FechaArchivo(hoy - 1) + ".ACU"), lineas));
  }
  // The time of day goes in as seconds since midnight: 10:00 is 36000.
  std::vector<std::string> A(int hora, int minuto) {
    l.Refrescar(p.entorno, "ACU\\", hoy, hora * 3600 + minuto * 60);
    return Vista(l);
  }
  PresentesAhora l;
};

TEST_F(PresentesPorHorario, ANightWorkerIsOutAfterHisMorningExitAndInAfterHisEveningEntry) {
  // Card 33 has a punch yesterday too. Counted together with today's it would make two, and the
  // row would show out at 08:02.
  Ayer({Linea("12", "16/05/24", "22:00"), Linea("33", "16/05/24", "08:00")});
  Agregar({Linea("12", "17/05/24", "06:05"), Linea("7", "17/05/24", "08:01"), Linea("33", "17/05/24", "08:02")});
  // At 10:00 the night worker's work day began yesterday at 14:00: in at
  // 22:00, out at 06:05. The day worker's began at 00:30 today. Without a
  // schedule only today's punches count.
  EXPECT_EQ(A(10, 0), (std::vector<std::string>{"12 NOCHE - 06:05", "7 DIA X ", "33 SIN HORARIO X "}));
  // At 23:00 the night worker's next work day began at 14:00: in again.
  Agregar({Linea("12", "17/05/24", "22:02"), Linea("7", "17/05/24", "17:03")});
  // Today's file alone holds two punches of card 12, 06:05 and 22:02, which would read as out.
  // From 14:00 on there is only 22:02, so he is in.
  EXPECT_EQ(A(23, 0), (std::vector<std::string>{"12 NOCHE X ", "7 DIA - 17:03", "33 SIN HORARIO X "}));
}

TEST_F(PresentesPorHorario, AnEntryOfYesterdayEveningCountsWithNoFileForToday) {
  Ayer({Linea("12", "16/05/24", "22:00")});
  // The other two rows show a blank and not "Ausente", because there is no file for today.
  EXPECT_EQ(A(3, 0), (std::vector<std::string>{"12 NOCHE X ", "7 DIA - ", "33 SIN HORARIO - "}));
}

// A list left open takes up each work day when it begins, and shows at
// every refresh what a list opened at that moment shows: at 14:00 the
// night worker's new work day has no punch yet, and at 00:30 the day
// worker's.
TEST_F(PresentesPorHorario, AnOpenListTakesUpEachNewWorkDayAsAListOpenedThenWould) {
  Ayer({Linea("12", "16/05/24", "22:00")});
  Agregar({Linea("12", "17/05/24", "06:05"), Linea("7", "17/05/24", "08:01")});
  struct Momento {
    int64_t dia;
    int hora, minuto;
  };
  // The same list goes through these moments in order of time. 13:59 and 14:00 lie on either side
  // of the night worker's change of work day, 00:10 and 00:40 of the day worker's.
  for (const Momento& m : {Momento{hoy, 10, 0}, Momento{hoy, 13, 59}, Momento{hoy, 14, 0}, Momento{hoy, 23, 0},
                           Momento{hoy + 1, 0, 10}, Momento{hoy + 1, 0, 40}}) {
    SCOPED_TRACE(std::to_string(m.dia - hoy) + " " + std::to_string(m.hora) + ":" + std::to_string(m.minuto));
    l.Refrescar(p.entorno, "ACU\\", m.dia, m.hora * 3600 + m.minuto * 60);
    EXPECT_EQ(Vista(l), Nueva(m.dia, m.hora, m.minuto));
  }
  // Two lists that erred alike would still agree, so one moment is also held to its exact rows.
  EXPECT_EQ(Nueva(hoy, 14, 0), (std::vector<std::string>{"12 NOCHE - Ausente", "7 DIA X ", "33 SIN HORARIO - Ausente"}));
}

}  // namespace
}  // namespace vw
