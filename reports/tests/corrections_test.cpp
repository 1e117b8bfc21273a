/*
 * Edits a month sheet in memory and checks what each edit leaves behind: the punch record's text,
 * the recomputed hours, the marks shown on the cell and the pending flag. A record is date, time,
 * clock and code; a correction puts MODIF, AGREG or DELET where the clock number stood, and the
 * marks are derived from that word. SetUp rebuilds the sheet before each test, so edits from one
 * test don't reach the next.
 */
#include "reports/corrections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/punch_record.h"
#include "reports/sheet_marks.h"
#include "reports/tests/report_fixture.h"

namespace vw {
namespace {

using prueba::Dia;
using prueba::Horas;
using prueba::Linea;
using prueba::TodosLosDias;
using V = std::vector<std::string>;

// Card 12345, 08:00-12:00 and 13:00-17:00 every day, over 01/03/2018 to
// 31/03/2018; row 15 is 15 March.
struct Correcciones : ::testing::Test {
  prueba::Oficina o;
  int64_t d1 = Dia(1, 3, 2018);
  Planilla p;

  void SetUp() override {
    o.Empleado("PEREZ", "12345", TodosLosDias("0800120013001700"));
    // Row 15 alone has punches, so other rows serve as empty days. The codes differ on purpose: E1
    // must survive an edit, and JS makes the 17:00 punch justified.
    o.Diario(d1 + 14, {Linea("12345", "15/03/18", "08:02", "00007", "E1"), Linea("12345", "15/03/18", "12:00"),
                       Linea("12345", "15/03/18", "13:00"), Linea("12345", "15/03/18", "17:00", "00007", "JS")});
    // The employee and the daily lines must be in place by now, as the sheet is built from them
    // here. 30 days after the 1st is the 31st, so a row number equals its day of the month.
    p = o.Procesar("12345", {d1, d1 + 30});
  }
  // A selection is first row, first column, last row, last column, so one cell names itself twice.
  static Seleccion Celda(int fila, int columna) { return {fila, columna, fila, columna}; }
};

TEST_F(Correcciones, a_typed_time_changes_a_punch_keeping_its_date_and_code) {
  EXPECT_EQ(HoraParaEditar(p, 15, 1), "08:02");
  ASSERT_TRUE(AplicarHora(p, Celda(15, 1), "00:07"));
  EXPECT_EQ(p.Celda(15, 1)->registro, "15/03/18 00:07 MODIF E1");
  EXPECT_EQ(p.Texto(15, 1), "00:07");
  EXPECT_TRUE(Negrita(p, 15, 1));
  EXPECT_EQ(Aclaracion(p, 15, 1, o.maestros.feriados), "Modificada");
  EXPECT_TRUE(p.pendiente);
  // The hours are computed again: 00:07-12:00 and 13:00-17:00 is past the
  // 8 scheduled hours, and the schedule allows no excess.
  EXPECT_EQ(p.Texto(15, kColumnaNormales), "08:00");
  // 11:53 and 4:00 make 15:53 worked, yet the 7:53 over the schedule is not granted.
  EXPECT_EQ(p.Texto(15, kColumnaExcedentes), "00:00");
}

TEST_F(Correcciones, a_time_typed_on_an_empty_cell_adds_a_punch_dated_by_its_row) {
  EXPECT_EQ(HoraParaEditar(p, 14, 1), "");
  ASSERT_TRUE(AplicarHora(p, Celda(14, 1), "08:15"));
  EXPECT_EQ(p.Celda(14, 1)->registro, "14/03/18 08:15 AGREG 00");
  EXPECT_TRUE(Cursiva(p, 14, 1));
  // Italic marks an added punch and bold a modified one.
  EXPECT_FALSE(Negrita(p, 14, 1));
  // Late and added by hand, the explanation says both.
  EXPECT_EQ(Aclaracion(p, 14, 1, o.maestros.feriados), "LLeg\xF3 tarde - Manual");
  EXPECT_EQ(Aclaracion(p, 14, 2, o.maestros.feriados), "Falta salida");
  // The option is read when a mark is asked for, so no recalculation is needed. It hides the trace
  // of the hand edit, not the lateness.
  p.opciones.NoResaltarCorrecciones = true;
  EXPECT_FALSE(Cursiva(p, 14, 1));
  EXPECT_EQ(Aclaracion(p, 14, 1, o.maestros.feriados), "LLeg\xF3 tarde");
}

TEST_F(Correcciones, a_time_added_after_midnight_of_a_night_shift_is_dated_the_next_day) {
  // Drops the day schedule from SetUp so that the night one is the only schedule.
  o.maestros.horarios = {};
  o.Empleado("NOCHE", "555", TodosLosDias("22000600"));
  Planilla n = o.Procesar("555", {d1, d1 + 30});
  ASSERT_TRUE(AplicarHora(n, Celda(10, 1), "22:00"));
  ASSERT_TRUE(AplicarHora(n, Celda(10, 2), "06:00"));
  EXPECT_EQ(n.Celda(10, 1)->registro, "10/03/18 22:00 AGREG 00");
  EXPECT_EQ(n.Celda(10, 2)->registro, "11/03/18 06:00 AGREG 00");
  // Changed again before any save, it is dated from its row again.
  ASSERT_TRUE(AplicarHora(n, Celda(10, 2), "23:30"));
  // 23:30 belongs to the evening side of the shift, so the date goes back from 11/03 to 10/03, and
  // AGREG gives way to MODIF.
  EXPECT_EQ(n.Celda(10, 2)->registro, "10/03/18 23:30 MODIF 00");
}

TEST_F(Correcciones, one_time_goes_into_every_selected_cell_but_justified_punches) {
  // Column 3 holds 13:00 and is modified, column 4 is justified and skipped, and columns 5 and 6
  // are empty and get added punches.
  ASSERT_TRUE(AplicarHora(p, {15, 3, 15, 6}, "12:00"));
  EXPECT_EQ(Horas(p, 15), (V{"08:02", "12:00", "12:00", "17:00", "12:00", "12:00"}));
  EXPECT_TRUE(EsModificada(p.Celda(15, 3)->registro));
  EXPECT_EQ(p.Celda(15, 4)->registro, "15/03/18 17:00 00007 JS");
  EXPECT_TRUE(EsAgregada(p.Celda(15, 5)->registro));
  // A justified punch alone keeps its time, but the sheet is pending.
  p.pendiente = false;
  ASSERT_TRUE(AplicarHora(p, Celda(15, 4), "18:00"));
  EXPECT_EQ(p.Texto(15, 4), "17:00");
  EXPECT_TRUE(p.pendiente);
  EXPECT_FALSE(AplicarHora(p, Celda(15, 1), "25:00"));
}

TEST_F(Correcciones, deleting_a_punch_keeps_its_deletion_line_and_deleting_a_gap_closes_it) {
  ASSERT_TRUE(EliminarFichada(p, Celda(15, 2), 2));
  // The first deletion leaves a gap, so later punches keep their columns. 08:02 loses its exit and
  // adds nothing, which leaves 13:00-17:00, 4 hours.
  EXPECT_EQ(Horas(p, 15), (V{"08:02", "", "13:00", "17:00"}));
  EXPECT_EQ(p.OldFich, V{"0000012345 15/03/18 12:00 DELET xx"});
  EXPECT_EQ(p.Texto(15, kColumnaNormales), "04:00");
  EXPECT_TRUE(p.pendiente);
  ASSERT_TRUE(EliminarFichada(p, Celda(15, 2), 2));
  EXPECT_EQ(Horas(p, 15), (V{"08:02", "13:00", "17:00"}));
  // Closing a gap removes no punch, so no second deletion line appears.
  EXPECT_EQ(p.OldFich.size(), 1u);
  // Outside the punch columns nothing happens.
  EXPECT_FALSE(EliminarFichada(p, Celda(15, 51), 51));
}

TEST_F(Correcciones, a_block_is_walked_cell_by_cell_so_a_punch_moved_into_a_gap_is_passed_over) {
  ASSERT_TRUE(EliminarFichada(p, Celda(15, 3), 3));  // cells 08:02 12:00 _ 17:00
  ASSERT_TRUE(EliminarFichada(p, {15, 3, 15, 4}, 3));
  // Cell 3 was empty: 17:00 moved into it, then cell 4 (now empty) closed up.
  EXPECT_EQ(Horas(p, 15), (V{"08:02", "12:00", "17:00"}));
  // The deletion lines stay in text order.
  ASSERT_TRUE(EliminarFichada(p, {15, 1, 15, 2}, 1));
  // 13:00 was deleted first but is listed last.
  EXPECT_EQ(p.OldFich, (V{"0000012345 15/03/18 08:02 DELET xx", "0000012345 15/03/18 12:00 DELET xx",
                          "0000012345 15/03/18 13:00 DELET xx"}));
}

TEST_F(Correcciones, making_room_moves_the_row_right_unless_its_last_cell_is_taken) {
  p.pendiente = false;
  ASSERT_TRUE(InsertarFichada(p, 15, 2));
  EXPECT_EQ(Horas(p, 15), (V{"08:02", "", "12:00", "13:00", "17:00"}));
  EXPECT_FALSE(p.pendiente);
  // Fills the row to its last column, so a shift would push a punch out.
  for (int c = 1; c <= kFichadasPorDia; ++c) p.Celda(16, c)->registro = "16/03/18 08:00 00001 20";
  EXPECT_FALSE(InsertarFichada(p, 16, 1));
  EXPECT_FALSE(InsertarFichada(p, 15, 51));
  p.opciones.ValeCodigoFichada = true;
  // Row 15 still has room; the option alone makes the call refuse, and the row stays as it was.
  EXPECT_FALSE(InsertarFichada(p, 15, 1));
  EXPECT_EQ(p.Texto(15, 1), "08:02");
}

TEST_F(Correcciones, observations_count_as_an_edit_once_opened_and_refuse_line_breaks) {
  p.pendiente = false;
  EXPECT_EQ(AbrirObservacion(p, 3), "");
  EXPECT_TRUE(p.pendiente);
  EXPECT_TRUE(FijarObservacion(p, 3, "Licencia"));
  EXPECT_EQ(p.Texto(3, kColumnaObservacion), "X");
  // The first text carries a whole punch line after its break, which would read as a punch in a
  // file taken line by line. Tab and 0x7F show that other control characters are refused too.
  for (const char* malo : {"uno\r\n0000012345 03/03/18 08:00 00001 20", "uno\ndos", "tab\tulado", "\x7F"}) {
    EXPECT_FALSE(ObservacionAceptable(malo)) << malo;
    EXPECT_FALSE(FijarObservacion(p, 3, malo));
  }
  EXPECT_EQ(p.Dia(3).ObservacionDelDia, "Licencia");
  // The literal is split because the a would otherwise be taken as another hex digit of the
  // escape. Bytes above 0x7F are accepted.
  EXPECT_TRUE(FijarObservacion(p, 3, "Ca\xF1" "a"));
  EXPECT_TRUE(FijarObservacion(p, 3, ""));
  EXPECT_EQ(p.Texto(3, kColumnaObservacion), "");
}

TEST(Tarjeta10, cards_are_trimmed_and_widened_with_zeros) {
  EXPECT_EQ(Tarjeta10(" 12345 "), "0000012345");
  // Of twelve digits the last ten stay, so the leading 12 is lost.
  EXPECT_EQ(Tarjeta10("123456789012"), "3456789012");
}

}  // namespace
}  // namespace vw
