/*
 * Daily punch files are gathered into one employee's monthly sheet, and the tests check which row
 * each punch lands on. A schedule gives each day a 24-hour window around the middle of its shift,
 * and a punch goes to the day whose window holds it, so one row may draw on two files. Each test
 * first sets the employee and writes the files, then calls Procesar, which builds a new sheet. A
 * file written later shows only after another Procesar. Observations and impossible times go by
 * their own date instead.
 */
#include "reports/gathering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime.h"
#include "reports/punch_record.h"
#include "reports/tests/report_fixture.h"

namespace vw {
namespace {

using prueba::Dia;
using prueba::Horas;
using prueba::Linea;
using prueba::TodosLosDias;
using V = std::vector<std::string>;

// Sheets of card 12345 over March 2018 (day 1 a Thursday).
struct Reunion : ::testing::Test {
  prueba::Oficina o;
  int64_t d1 = Dia(1, 3, 2018);
  // Both ends belong to the period, so this is 31 days. It is built from d1 and must stay declared
  // after it, since members are initialised in the order of declaration.
  Periodo marzo{d1, d1 + 30};

  // Gives the employee the same shift on all seven weekdays. It has to run before Procesar,
  // because the windows come from it.
  void Horario(std::string_view franja) { o.Empleado("PEREZ", "12345", TodosLosDias(franja)); }
  Planilla Procesar(OpcionesPlanilla opciones = {}) const { return o.Procesar("12345", marzo, opciones); }
  // Sheet rows count from 1: d1 is row 1 and d1 + 9, the 10th, is row 10.
  int Fila(int64_t dia) const { return static_cast<int>(dia - d1 + 1); }
};

TEST_F(Reunion, a_night_shift_is_one_day_read_from_two_files) {
  Horario("22000600");
  o.Diario(d1 + 9, {Linea("12345", "10/03/18", "22:03")});
  o.Diario(d1 + 10, {Linea("12345", "11/03/18", "06:01")});
  const Planilla p = Procesar();
  EXPECT_EQ(Horas(p, Fila(d1 + 9)), (V{"22:03", "06:01"}));
  EXPECT_EQ(Horas(p, Fila(d1 + 10)), V{});
  // 22:03 to midnight is 1:57, and 6:01 more gives 7:58.
  EXPECT_EQ(p.Texto(Fila(d1 + 9), kColumnaNormales), "07:58");
}

TEST_F(Reunion, punches_go_to_the_day_whose_window_holds_them_in_file_order) {
  Horario("09001800");  // windows from 01:30 to 01:30
  // Card 99 is another employee and is left out. The card matches with or without its leading
  // zeros.
  o.Diario(d1 + 4, {Linea("12345", "05/03/18", "12:00"), Linea("99", "05/03/18", "07:00"),
                    Linea("0000012345", "05/03/18", "08:00", "00002"), Linea("12345", "05/03/18", "08:00", "00003"),
                    Linea("12345", "05/03/18", "01:00")});
  const Planilla p = Procesar();
  // Not sorted by time; two punches at 08:00 from two clocks both stay.
  EXPECT_EQ(Horas(p, Fila(d1 + 4)), (V{"12:00", "08:00", "08:00"}));
  EXPECT_EQ(RelojDeRegistro(p.Celda(Fila(d1 + 4), 2)->registro), "00002");
  // 01:00 on the 5th lies before the window opens at 01:30, so it belongs to the 4th.
  EXPECT_EQ(Horas(p, Fila(d1 + 3)), V{"01:00"});
}

TEST_F(Reunion, an_early_shift_takes_the_evening_before_from_the_previous_file) {
  Horario("06001400");  // windows from 22:00 the day before
  o.Diario(d1 + 3, {Linea("12345", "04/03/18", "23:00")});
  o.Diario(d1 + 4, {Linea("12345", "05/03/18", "14:02"), Linea("12345", "05/03/18", "22:30")});
  const Planilla p = Procesar();
  EXPECT_EQ(Horas(p, Fila(d1 + 4)), (V{"23:00", "14:02"}));
  // 22:30 is past the 22:00 limit, so it already belongs to the shift of the 6th.
  EXPECT_EQ(Horas(p, Fila(d1 + 5)), V{"22:30"});
}

TEST_F(Reunion, only_the_first_and_last_punch_show_and_the_others_stay_with_the_day) {
  Horario("08001700");
  o.Diario(d1 + 4, {Linea("12345", "05/03/18", "08:00"), Linea("12345", "05/03/18", "12:00"),
                    Linea("12345", "05/03/18", "17:00")});
  o.Diario(d1 + 5, {Linea("12345", "06/03/18", "08:00")});
  OpcionesPlanilla primeraYUltima;
  primeraYUltima.SoloPrimeraYUltima = true;
  const Planilla p = Procesar(primeraYUltima);
  EXPECT_EQ(Horas(p, Fila(d1 + 4)), (V{"08:00", "17:00"}));
  // The 12:00 punch leaves the visible cells but is kept in ocultas, tied to column 1, where 08:00
  // stands.
  EXPECT_EQ(p.Dia(Fila(d1 + 4)).ocultas.size(), 1u);
  EXPECT_EQ(p.Dia(Fila(d1 + 4)).columnaOcultas, 1);
  EXPECT_EQ(Horas(p, Fila(d1 + 5)), V{"08:00"});
}

// With two observations on one day the later line wins, while both stay in observacionesLeidas.
// The deletion line for 08:00 neither shows nor removes the 08:00 punch. The neighbouring rows get
// no mark.
TEST_F(Reunion, observations_set_their_own_day_only_and_deletion_lines_never_show) {
  Horario("08001700");
  o.Diario(d1 + 4, {Linea("12345", "05/03/18", "08:00"), "0000012345 05/03/18 99:99 OBSER Primera",
                    "0000012345 05/03/18 08:00 DELET xx", "0000012345 05/03/18 99:99 OBSER M\xE9" "dico"});
  const Planilla p = Procesar();
  const int f = Fila(d1 + 4);
  EXPECT_EQ(Horas(p, f), V{"08:00"});
  EXPECT_EQ(p.Dia(f).ObservacionDelDia, "M\xE9" "dico");
  EXPECT_EQ(p.Texto(f, kColumnaObservacion), "X");
  EXPECT_EQ(p.Dia(f).observacionesLeidas.size(), 2u);
  EXPECT_EQ(p.Texto(f - 1, kColumnaObservacion), "");
  EXPECT_EQ(p.Texto(f + 1, kColumnaObservacion), "");
}

// The employee is added directly, with a code that no schedule answers to. Without a schedule
// there are no windows to place punches in, but an observation needs only its date.
TEST_F(Reunion, without_a_schedule_only_observations_are_gathered) {
  // His schedule code names a schedule that was deleted.
  o.maestros.legajos.Agregar(Legajo{"PEREZ", "7", "12345", "BORRADO"});
  o.Diario(d1 + 4, {Linea("12345", "05/03/18", "08:00"), Linea("12345", "05/03/18", "25:10"),
                    "0000012345 05/03/18 99:99 OBSER Sin horario"});
  const Planilla p = Procesar();
  EXPECT_EQ(p.HorarioActual, "");
  EXPECT_FALSE(p.Dia(Fila(d1 + 4)).TieneFichadas());
  EXPECT_EQ(p.Dia(Fila(d1 + 4)).ObservacionDelDia, "Sin horario");
}

TEST_F(Reunion, a_time_that_is_no_time_of_day_shows_on_the_day_of_its_own_date_only) {
  Horario("08001700");
  o.Diario(d1 + 4, {Linea("12345", "05/03/18", "08:00"), Linea("12345", "05/03/18", "25:10")});
  const Planilla p = Procesar();
  EXPECT_EQ(Horas(p, Fila(d1 + 4)), (V{"08:00", "25:10"}));
  EXPECT_EQ(Horas(p, Fila(d1 + 3)), V{});
  EXPECT_EQ(Horas(p, Fila(d1 + 5)), V{});
  // No hours are worked out for a day that holds an impossible time.
  EXPECT_EQ(p.Texto(Fila(d1 + 4), kColumnaNormales), "");
}

TEST_F(Reunion, a_punch_in_the_windows_of_two_days_shows_on_both) {
  // Monday by night (14:00 Monday to 14:00 Tuesday), Tuesday by day (00:30
  // Tuesday to 00:30 Wednesday): the windows overlap on Tuesday morning.
  prueba::Horario h;
  // The seven entries start on Monday, and an empty one is a day without a shift.
  h.franjas = {"22000600", "08001700", "", "", "", "", ""};
  o.Empleado("PEREZ", "12345", h);
  o.Diario(d1 + 5, {Linea("12345", "06/03/18", "08:00")});
  const Planilla p = Procesar();
  EXPECT_EQ(Horas(p, Fila(d1 + 4)), V{"08:00"});
  EXPECT_EQ(Horas(p, Fila(d1 + 5)), V{"08:00"});
  // The punch appears on two rows but comes from one line of one file, so it is recorded once as a
  // source.
  EXPECT_EQ(p.origenes.size(), 1u);
}

TEST_F(Reunion, punches_beyond_the_fiftieth_stay_with_the_day_hidden) {
  Horario("08001700");
  V lineas;
  // One punch per minute from 08:00 to 08:52, 53 in all: 50 fill the columns and three are kept
  // hidden.
  for (int i = 0; i < 53; ++i) lineas.push_back(Linea("12345", "05/03/18", Cero(8 + i / 60, 2) + ":" + Cero(i % 60, 2)));
  o.Diario(d1 + 4, lineas);
  const Planilla p = Procesar();
  EXPECT_EQ(Horas(p, Fila(d1 + 4)).size(), 50u);
  EXPECT_EQ(p.Dia(Fila(d1 + 4)).ocultas.size(), 3u);
}

TEST_F(Reunion, empty_punch_column_pairs_are_hidden_after_one_empty_cell) {
  Horario("08001700");
  o.Diario(d1 + 4, {Linea("12345", "05/03/18", "08:00"), Linea("12345", "05/03/18", "12:00"),
                    Linea("12345", "05/03/18", "13:00")});
  Planilla p = Procesar();
  // Pairs count from 0. Three punches fill pair 0 and half of pair 1, whose free cell is enough,
  // so pair 2 stays hidden.
  EXPECT_EQ(p.parVisible[1], true);
  EXPECT_EQ(p.parVisible[2], false);
  o.Diario(d1 + 5, {Linea("12345", "06/03/18", "08:00"), Linea("12345", "06/03/18", "12:00"),
                    Linea("12345", "06/03/18", "13:00"), Linea("12345", "06/03/18", "17:00")});
  p = Procesar();
  // Four punches leave no free cell in pairs 0 and 1, so the empty pair 2 is shown too.
  EXPECT_EQ(p.parVisible[2], true);
  EXPECT_EQ(p.parVisible[3], false);
  EXPECT_TRUE(AgregarColumnas(p));
  EXPECT_TRUE(p.parVisible[3]);
  p.parVisible.fill(true);
  // With all pairs already visible there is nothing left to add, and the result is false.
  EXPECT_FALSE(AgregarColumnas(p));
}

TEST_F(Reunion, each_daily_file_is_read_once_for_a_whole_month) {
  Horario("08001700");
  o.Empleado("GOMEZ", "777", TodosLosDias("08001700"));
  // One day more at each end, since the windows of the first and last day can reach into the
  // neighbouring files.
  for (int64_t d = d1 - 1; d <= d1 + 31; ++d)
    o.Diario(d, {Linea("12345", FechaCorta(d), "08:00"), Linea("777", FechaCorta(d), "08:05")});
  // Both employees share this reader, which keeps what it has read; a reader for each would double
  // the counts below.
  LecturaDiarios lectura(o.p.entorno, std::string(prueba::kACU));
  for (const char* tarjeta : {"12345", "777"}) {
    const Legajo& l = o.maestros.legajos[o.maestros.legajos.BuscarTarjeta(tarjeta)];
    const Planilla p = ProcesarEmpleado(l, marzo, o.maestros, {}, lectura);
    EXPECT_EQ(p.Texto(1, 1), tarjeta == std::string("777") ? "08:05" : "08:00");
  }
  // 31 days plus one at each end make 33 files, with two lines each.
  EXPECT_EQ(lectura.ArchivosLeidos(), 33);
  EXPECT_EQ(lectura.LineasLeidas(), 66);
}

}  // namespace
}  // namespace vw
