/*
 * Checks that corrections made on a month sheet reach the daily punch files, using real files in a
 * temporary folder. A typical test writes daily files, gathers a sheet from them, edits it, saves
 * it and compares the files line by line. The files must exist before the sheet is gathered, since
 * it holds what was read at that moment. Some tests gather a second sheet after the save to see
 * that the files give back the same punches. Throughout, lines of other cards and lines the sheet
 * does not show must survive.
 */
#include "reports/correction_save.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime.h"
#include "reports/corrections.h"
#include "reports/tests/report_fixture.h"

namespace vw {
namespace {

using prueba::Dia;
using prueba::Horas;
using prueba::Linea;
using prueba::TodosLosDias;
using V = std::vector<std::string>;

// Card 12345 (08:00-17:00 every day unless a test says otherwise) over
// 05/03/2018 to 11/03/2018, row 1 the 5th; card 777 works beside him.
struct Guardado : ::testing::Test {
  prueba::Oficina o;
  int64_t d5 = Dia(5, 3, 2018);
  // Both ends count, so the sheet has seven rows. The 5th is a Monday, which makes the row number
  // equal to the weekday number: row 6 is Saturday the 10th.
  Periodo semana{d5, d5 + 6};

  void SetUp() override { o.Empleado("PEREZ", "12345", TodosLosDias("08001700")); }
  // Gathers from the files anew on each call, so calling it after a save shows what was really
  // written.
  Planilla Procesar(OpcionesPlanilla opciones = {}) const { return o.Procesar("12345", semana, opciones); }
  // Without a writer an empty function is passed on; the test of a failed write hands in its own
  // to make one file fail.
  ResultadoGuardadoCorrecciones Guardar(Planilla& p, const EscritorDiario& escribir = {}) const {
    return GuardarCorrecciones(p, o.p.entorno, std::string(prueba::kACU), escribir);
  }
  // Every row's punches and observation, as a reader of the files sees them.
  static std::vector<V> Vista(const Planilla& p) {
    std::vector<V> v;
    for (int f = 1; f <= p.Filas(); ++f) {
      V fila;
      // Empty cells are left out, so two views compare the punches in their order and not the
      // exact columns they stand in.
      for (int c = 1; c <= kFichadasPorDia; ++c)
        if (!p.Celda(f, c)->Vacia()) fila.push_back(p.Celda(f, c)->registro);
      fila.push_back("obs:" + p.Dia(f).ObservacionDelDia);
      v.push_back(fila);
    }
    return v;
  }
  // A selection of one cell: its first and last corner are the same.
  static Seleccion Celda(int fila, int columna) { return {fila, columna, fila, columna}; }
};

TEST_F(Guardado, added_punches_are_written_as_entry_and_exit_of_their_day) {
  Planilla p = Procesar();
  // Odd columns are entries and even ones exits, so column 1 is saved with code 20 and column 2
  // with code 21.
  ASSERT_TRUE(AplicarHora(p, Celda(1, 1), "08:00"));
  ASSERT_TRUE(AplicarHora(p, Celda(1, 2), "17:00"));
  const ResultadoGuardadoCorrecciones r = Guardar(p);
  EXPECT_TRUE(r.ok);
  EXPECT_FALSE(p.pendiente);
  // The day's file did not exist: it is created.
  EXPECT_EQ(o.Lineas(d5), (V{"0000012345 05/03/18 08:00 AGREG 20", "0000012345 05/03/18 17:00 AGREG 21"}));
  // The sheet keeps the record without the card: the file's line starts with ten digits and a
  // blank that are absent here.
  EXPECT_EQ(p.Celda(1, 1)->registro, "05/03/18 08:00 AGREG 20");
}

TEST_F(Guardado, the_cards_lines_are_written_again_where_they_stood) {
  // The four punches of card 12345 fill columns 1 to 4, with lines of card 777 before, between and
  // after them in the file. The two lines with code 00 get a code from their column when saved.
  o.Diario(d5, {Linea("777", "05/03/18", "07:55"), Linea("12345", "05/03/18", "08:03", "00009", "E1"), "",
                Linea("12345", "05/03/18", "12:00", "00009", "00"), Linea("777", "05/03/18", "12:01"),
                Linea("12345", "05/03/18", "13:00", "00009", "00"), Linea("12345", "05/03/18", "17:00")});
  Planilla p = Procesar();
  ASSERT_TRUE(AplicarHora(p, Celda(1, 1), "08:00"));
  ASSERT_TRUE(Guardar(p).ok);
  // The card's lines are written together at the place of the first one. This is why 12:01 of card
  // 777 now follows the 17:00 punch, although it stood before it.
  EXPECT_EQ(o.Lineas(d5), (V{
                              // other cards keep their order; the empty line is gone
                              Linea("777", "05/03/18", "07:55"),
                              "0000012345 05/03/18 08:00 MODIF E1",  // changed: marker and old code
                              "0000012345 05/03/18 12:00 00009 21",  // read with code 00 in an exit column
                              "0000012345 05/03/18 13:00 00009 20",  // and in an entry column
                              "0000012345 05/03/18 17:00 00001 20",  // untouched
                              Linea("777", "05/03/18", "12:01"),
                          }));
}

TEST_F(Guardado, a_night_shifts_morning_punch_goes_to_the_next_days_file) {
  // SetUp has already stored a day schedule for this card; clearing the schedules first leaves the
  // night one as the only one.
  o.maestros.horarios = {};
  o.Empleado("PEREZ", "12345", TodosLosDias("22000600"));
  o.Diario(d5 + 5, {Linea("12345", "10/03/18", "22:05")});
  Planilla p = Procesar();
  // The slot 22:00 to 06:00 crosses midnight, so an exit typed on Saturday's row belongs to Sunday
  // the 11th. The save must choose the file by the punch's own date and not by the row.
  ASSERT_TRUE(AplicarHora(p, Celda(6, 2), "06:02"));
  ASSERT_TRUE(Guardar(p).ok);
  EXPECT_EQ(o.Lineas(d5 + 5), V{"0000012345 10/03/18 22:05 00001 20"});
  EXPECT_EQ(o.Lineas(d5 + 6), V{"0000012345 11/03/18 06:02 AGREG 21"});
  // Gathering again brings the two files back together on row 6.
  EXPECT_EQ(Horas(Procesar(), 6), (V{"22:05", "06:02"}));
}

TEST_F(Guardado, observations_and_deletions_are_lines_of_their_own) {
  o.Diario(d5 + 1, {Linea("12345", "06/03/18", "08:00"), Linea("12345", "06/03/18", "17:00"),
                    "0000012345 06/03/18 99:99 OBSER Vieja"});
  o.Diario(d5 + 2, {"0000012345 07/03/18 99:99 OBSER Para borrar"});
  Planilla p = Procesar();
  // Row 2 replaces an observation and row 3 clears one. Clearing leaves no line behind, whereas
  // the deleted punch leaves a DELET line.
  ASSERT_TRUE(FijarObservacion(p, 2, "Lleg\xF3 en taxi"));
  ASSERT_TRUE(FijarObservacion(p, 3, ""));
  ASSERT_TRUE(EliminarFichada(p, Celda(2, 2), 2));
  ASSERT_TRUE(Guardar(p).ok);
  // Within the card's lines the punches come first, then the observation and then the deletions,
  // even though 17:00 was an earlier line than the observation.
  EXPECT_EQ(o.Lineas(d5 + 1), (V{"0000012345 06/03/18 08:00 00001 20", "0000012345 06/03/18 99:99 OBSER Lleg\xF3 en taxi",
                                 "0000012345 06/03/18 17:00 DELET xx"}));
  EXPECT_EQ(o.Lineas(d5 + 2), V{});
  // The deletions waiting in the sheet are dropped once they are in the files.
  EXPECT_TRUE(p.OldFich.empty());
  const Planilla otra = Procesar();
  // A DELET line is not a punch, so the sheet gathered again shows 08:00 alone.
  EXPECT_EQ(Horas(otra, 2), V{"08:00"});
  EXPECT_EQ(otra.Dia(2).ObservacionDelDia, "Lleg\xF3 en taxi");
  EXPECT_EQ(otra.Dia(3).ObservacionDelDia, "");
}

TEST_F(Guardado, lines_outside_the_periods_windows_survive_untouched) {
  // 05/03 is the first day: its window starts at 00:30 of the 5th, so the
  // file of the 4th is visited but its lines lie before the span.
  o.Diario(d5 - 2, {Linea("12345", "03/03/18", "08:00")});
  o.Diario(d5 - 1, {Linea("12345", "04/03/18", "23:50"), "0000012345 04/03/18 99:99 OBSER Domingo"});
  o.Diario(d5, {Linea("12345", "05/03/18", "00:10"), Linea("12345", "05/03/18", "08:00")});
  Planilla p = Procesar();
  // The 00:10 punch is earlier than the window's start at 00:30 and is not on the sheet, yet it
  // must still be in the file after the save.
  EXPECT_EQ(Horas(p, 1), V{"08:00"});
  ASSERT_TRUE(AplicarHora(p, Celda(1, 2), "17:00"));
  ASSERT_TRUE(Guardar(p).ok);
  EXPECT_EQ(o.Lineas(d5 - 2), V{Linea("12345", "03/03/18", "08:00")});
  EXPECT_EQ(o.Lineas(d5 - 1), (V{Linea("12345", "04/03/18", "23:50"), "0000012345 04/03/18 99:99 OBSER Domingo"}));
  EXPECT_EQ(o.Lineas(d5), (V{Linea("12345", "05/03/18", "00:10"), Linea("12345", "05/03/18", "08:00"),
                             "0000012345 05/03/18 17:00 AGREG 21"}));
}

TEST_F(Guardado, saving_twice_writes_the_same_files) {
  o.Diario(d5, {Linea("12345", "05/03/18", "08:00"), Linea("777", "05/03/18", "08:01"),
                Linea("12345", "05/03/18", "17:00")});
  Planilla p = Procesar();
  ASSERT_TRUE(EliminarFichada(p, Celda(1, 2), 2));
  // The deletion has emptied column 2, so 17:30 is a new punch and gets AGREG; had 17:00 still
  // been there, it would have been changed and got MODIF.
  ASSERT_TRUE(AplicarHora(p, Celda(1, 2), "17:30"));
  ASSERT_TRUE(FijarObservacion(p, 1, "Turno largo"));
  ASSERT_TRUE(Guardar(p).ok);
  const V primera = o.Lineas(d5);
  EXPECT_EQ(primera, (V{"0000012345 05/03/18 08:00 00001 20", "0000012345 05/03/18 17:30 AGREG 21",
                        "0000012345 05/03/18 99:99 OBSER Turno largo", "0000012345 05/03/18 17:00 DELET xx",
                        Linea("777", "05/03/18", "08:01")}));
  // Saving again without an edit must find its own lines and replace them, or the DELET and
  // observation lines would double.
  ASSERT_TRUE(Guardar(p).ok);
  EXPECT_EQ(o.Lineas(d5), primera);
  // And a further edit after the save replaces what the save wrote.
  ASSERT_TRUE(AplicarHora(p, Celda(1, 2), "17:45"));
  ASSERT_TRUE(Guardar(p).ok);
  // The first save made 17:30 an existing punch, so typing 17:45 over it is a change: the marker
  // turns from AGREG to MODIF and code 21 stays.
  EXPECT_EQ(o.Lineas(d5), (V{"0000012345 05/03/18 08:00 00001 20", "0000012345 05/03/18 17:45 MODIF 21",
                             "0000012345 05/03/18 99:99 OBSER Turno largo", "0000012345 05/03/18 17:00 DELET xx",
                             Linea("777", "05/03/18", "08:01")}));
  // The sheet in memory, kept through two saves, must equal one gathered fresh from the files.
  EXPECT_EQ(Vista(Procesar()), Vista(p));
}

TEST_F(Guardado, punches_the_sheet_does_not_show_are_never_lost) {
  // 06/03: four punches shown as first and last, and an earlier deletion
  // line; 07/03: 52 punches; 08/03: a punch between two windows and a time
  // that is no time; 06/03 again: a punch captured after the sheet was
  // gathered.
  prueba::Horario h = TodosLosDias("08001700");
  // Slots are indexed from 0 for Monday, so index 3 is Thursday.
  h.franjas[3] = "22000600";  // Thursday 08/03 by night: its window opens at 14:00
  o.maestros.horarios = {};
  o.Empleado("PEREZ", "12345", h);
  const V seis{Linea("12345", "06/03/18", "08:00"), Linea("12345", "06/03/18", "12:00"),
               Linea("12345", "06/03/18", "13:00"), Linea("12345", "06/03/18", "17:00"),
               "0000012345 06/03/18 10:00 DELET xx"};
  o.Diario(d5 + 1, seis);
  V siete;
  // Makes one punch a minute from 08:00 to 08:51; i stays below 60, so the hour remains 8.
  for (int i = 0; i < 52; ++i) siete.push_back(Linea("12345", "07/03/18", Cero(8 + i / 60, 2) + ":" + Cero(i % 60, 2)));
  o.Diario(d5 + 2, siete);
  // Wednesday's window ends at 00:30 of Thursday, Thursday's opens at 14:00.
  o.Diario(d5 + 3, {Linea("12345", "08/03/18", "10:00"), Linea("12345", "08/03/18", "99:99", "00001", "20")});
  OpcionesPlanilla primeraYUltima;
  primeraYUltima.SoloPrimeraYUltima = true;
  Planilla p = Procesar(primeraYUltima);
  // Of the four punches only the first and the last are shown; 12:00 and 13:00 stay in the file
  // without a cell.
  EXPECT_EQ(Horas(p, 2), (V{"08:00", "17:00"}));
  EXPECT_EQ(Horas(p, 4), V{"99:99"});
  // Rewrites the file with an 18:00 punch after the sheet was gathered, so the sheet cannot know
  // of it when it saves.
  o.Diario(d5 + 1, [&] { V v = seis; v.push_back(Linea("12345", "06/03/18", "18:00")); return v; }());
  ASSERT_TRUE(AplicarHora(p, Celda(2, 2), "17:10"));
  ASSERT_TRUE(AplicarHora(p, Celda(3, 1), "07:59"));
  ASSERT_TRUE(Guardar(p).ok);

  const V despues6 = o.Lineas(d5 + 1);
  // The changed punch keeps its old code 20 although it stands in an exit column. The later 18:00
  // punch follows the lines the card already had, and the earlier DELET line is kept.
  EXPECT_EQ(despues6, (V{Linea("12345", "06/03/18", "08:00"), Linea("12345", "06/03/18", "12:00"),
                         Linea("12345", "06/03/18", "13:00"), "0000012345 06/03/18 17:10 MODIF 20",
                         "0000012345 06/03/18 10:00 DELET xx", Linea("12345", "06/03/18", "18:00")}));
  const V despues7 = o.Lineas(d5 + 2);
  // The count proves that nothing was lost or doubled; only the first line differs, the other 51
  // are compared as they were.
  ASSERT_EQ(despues7.size(), 52u);
  EXPECT_EQ(despues7[0], "0000012345 07/03/18 07:59 MODIF 20");
  EXPECT_EQ(V(despues7.begin() + 1, despues7.end()), V(siete.begin() + 1, siete.end()));
  EXPECT_EQ(o.Lineas(d5 + 3), (V{Linea("12345", "08/03/18", "10:00"), Linea("12345", "08/03/18", "99:99", "00001", "20")}));
  // Read back, the sheet shows the same, the punch captured later now the
  // day's last.
  const Planilla otra = Procesar(primeraYUltima);
  // The 18:00 punch is now the last of the day, so the corrected 17:10 is in the file but no
  // longer shown.
  EXPECT_EQ(Horas(otra, 2), (V{"08:00", "18:00"}));
  EXPECT_EQ(Horas(otra, 3), (V{"07:59", "08:51"}));
}

TEST_F(Guardado, a_punch_shown_on_two_rows_is_written_once) {
  prueba::Horario h;
  // Monday's night shift and Tuesday's day shift have windows that overlap on Tuesday morning, so
  // the single 08:00 line appears on rows 1 and 2.
  h.franjas = {"22000600", "08001700", "", "", "", "", ""};
  o.maestros.horarios = {};
  o.Empleado("PEREZ", "12345", h);
  o.Diario(d5 + 1, {Linea("12345", "06/03/18", "08:00")});
  Planilla p = Procesar();
  ASSERT_EQ(Horas(p, 1), V{"08:00"});
  ASSERT_EQ(Horas(p, 2), V{"08:00"});
  // Edits the copy on row 2 only. The copy on row 1 still says 08:00 until the save, which must
  // neither write it as a second punch nor bring the old time back.
  ASSERT_TRUE(AplicarHora(p, Celda(2, 1), "08:05"));
  ASSERT_TRUE(Guardar(p).ok);
  EXPECT_EQ(o.Lineas(d5 + 1), V{"0000012345 06/03/18 08:05 MODIF 20"});
  // Saving also updates the copy that was not edited; the second save below would otherwise meet
  // two different times for one line.
  EXPECT_EQ(p.Texto(1, 1), "08:05");
  ASSERT_TRUE(Guardar(p).ok);
  EXPECT_EQ(o.Lineas(d5 + 1), V{"0000012345 06/03/18 08:05 MODIF 20"});
}

TEST_F(Guardado, a_failed_write_leaves_every_file_whole_and_the_next_save_finishes) {
  const V cinco{Linea("12345", "05/03/18", "08:00"), Linea("777", "05/03/18", "08:01")};
  const V seis{Linea("12345", "06/03/18", "08:00"), Linea("12345", "06/03/18", "17:00")};
  o.Diario(d5, cinco);
  o.Diario(d5 + 1, seis);
  Planilla p = Procesar();
  ASSERT_TRUE(AplicarHora(p, Celda(1, 2), "17:00"));
  ASSERT_TRUE(EliminarFichada(p, Celda(2, 2), 2));
  ASSERT_TRUE(FijarObservacion(p, 2, "Sali\xF3 antes"));
  const std::filesystem::path falla = RutaDiario(o.p.entorno, prueba::kACU, d5 + 1);
  // Refuses the file of the 6th before touching it and truly writes the others, so one save both
  // succeeds and fails. The result names the refused file.
  const auto r = Guardar(p, [&](const std::filesystem::path& ruta, const V& lineas) {
    return ruta != falla && EscribirLineas(ruta, lineas);
  });
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.fallidos.size(), 1u);
  EXPECT_EQ(r.fallidos[0].filename(), "MN180306.ACU");
  EXPECT_TRUE(p.pendiente);
  EXPECT_EQ(o.Lineas(d5 + 1), seis);
  const V cincoGuardado{Linea("12345", "05/03/18", "08:00"), "0000012345 05/03/18 17:00 AGREG 21",
                        Linea("777", "05/03/18", "08:01")};
  // The failure on the 6th does not hold back the 5th, whose correction is already on disk.
  EXPECT_EQ(o.Lineas(d5), cincoGuardado);
  // The deletion must stay in the sheet after a failure, or the next save could not write its
  // DELET line.
  EXPECT_FALSE(p.OldFich.empty());

  ASSERT_TRUE(Guardar(p).ok);
  EXPECT_FALSE(p.pendiente);
  // The retry covers the 5th again and must leave it as the first attempt wrote it, without a
  // second 17:00.
  EXPECT_EQ(o.Lineas(d5), cincoGuardado);
  EXPECT_EQ(o.Lineas(d5 + 1), (V{Linea("12345", "06/03/18", "08:00"), "0000012345 06/03/18 99:99 OBSER Sali\xF3 antes",
                                 "0000012345 06/03/18 17:00 DELET xx"}));
}

TEST_F(Guardado, a_daily_file_that_cannot_be_read_is_not_replaced) {
  o.Diario(d5, {Linea("12345", "05/03/18", "08:00")});
  Planilla p = Procesar();
  ASSERT_TRUE(AplicarHora(p, Celda(1, 1), "08:01"));
  // The file's name is taken by a folder now.
  const auto ruta = o.p.temporal.Ruta() / "ACU" / o.Nombre(d5);
  // The sheet was gathered while the file could be read; only the save meets the folder. It must
  // report failure, keep the sheet pending and leave the folder in place, because lines it cannot
  // read could not be carried over.
  std::filesystem::remove(ruta);
  std::filesystem::create_directory(ruta);
  const auto r = Guardar(p);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(p.pendiente);
  EXPECT_TRUE(std::filesystem::is_directory(ruta));
}

TEST_F(Guardado, a_sheet_of_another_employee_writes_nothing_of_the_first) {
  o.Empleado("GOMEZ", "777", TodosLosDias("08001700"));
  o.Diario(d5, {Linea("12345", "05/03/18", "08:00"), Linea("777", "05/03/18", "08:01")});
  Planilla p = Procesar();
  // Leaves an unsaved deletion in the first sheet. The second sheet is gathered from the files on
  // its own and must not carry that deletion into its save.
  ASSERT_TRUE(EliminarFichada(p, Celda(1, 1), 1));
  p.pendiente = false;  // the operator answered No
  Planilla otro = o.Procesar("777", semana);
  ASSERT_TRUE(AplicarHora(otro, Celda(1, 2), "17:00"));
  ASSERT_TRUE(Guardar(otro).ok);
  // The 08:00 line of card 12345 stands without a DELET line; only card 777 has gained one, its
  // added exit.
  EXPECT_EQ(o.Lineas(d5), (V{Linea("12345", "05/03/18", "08:00"), Linea("777", "05/03/18", "08:01"),
                             "0000000777 05/03/18 17:00 AGREG 21"}));
}

}  // namespace
}  // namespace vw
