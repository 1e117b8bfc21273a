/*
 * Checks which punches belong to a work day. VentanaDeDia turns a schedule record and a day number
 * into a window of instants, Contiene tests an instant against it, and FechaEnVentana uses the
 * same window to date a time typed without a date. Expected edges are built in seconds with En,
 * while single punches are given to Instante as a day and a minute of that day.
 */
#include "reports/work_day.h"

#include <gtest/gtest.h>

#include "reports/tests/report_fixture.h"

namespace vw {
namespace {

using prueba::Dia;
using prueba::Horario;
using prueba::TodosLosDias;

// Monday 05/03/2018 (a function: a day number needs the date library's own
// constants, which may not be set up yet while this file's are).
int64_t Lunes() { return Dia(5, 3, 2018); }

// Seconds are needed because the middle of a slot can fall on a half minute, as in the 08:00 to
// 17:05 case.
int64_t En(int64_t dia, int hora, int minuto, int segundo = 0) {
  return dia * 86400 + hora * 3600 + minuto * 60 + segundo;
}

// A day slot gets twelve hours on each side of its middle: 08:00 to 17:00 has its middle at 12:30,
// so the window runs from 00:30 to 00:30 the next day. When the exit is not later than the entry,
// the plain average of the two clock times is the start instead: 22:00 and 06:00 average 14:00,
// and the window lasts until 14:00 the next day.
TEST(VentanaDia, is_centred_on_the_middle_of_the_slot_or_starts_there_for_a_night_shift) {
  Horario soloLunes;
  soloLunes.franjas[0] = "0800120013001700";
  Horario segundoPar = TodosLosDias("        14001800");
  Horario soloElLunes;
  soloElLunes.franjas[0] = "06001400";
  struct Caso {
    const char* que;
    std::string horario;
    int64_t dia;
    int64_t desde, hasta;
  };
  const Caso casos[] = {
      {"08-17", TodosLosDias("08001700").Registro(), Lunes(), En(Lunes(), 0, 30), En(Lunes() + 1, 0, 30)},
      {"two pairs, first entry to last exit", soloLunes.Registro(), Lunes(), En(Lunes(), 0, 30),
       En(Lunes() + 1, 0, 30)},
      {"night 22-06", TodosLosDias("22000600").Registro(), Lunes(), En(Lunes(), 14, 0), En(Lunes() + 1, 14, 0)},
      {"06-14 starts the evening before", TodosLosDias("06001400").Registro(), Lunes(), En(Lunes() - 1, 22, 0),
       En(Lunes(), 22, 0)},
      {"09-18", TodosLosDias("09001800").Registro(), Lunes(), En(Lunes(), 1, 30), En(Lunes() + 1, 1, 30)},
      {"only the second pair", segundoPar.Registro(), Lunes(), En(Lunes(), 4, 0), En(Lunes() + 1, 4, 0)},
      {"a blank weekday takes Monday's slot", soloElLunes.Registro(), Lunes() + 6, En(Lunes() + 6 - 1, 22, 0),
       En(Lunes() + 6, 22, 0)},
      {"a middle on a half minute", TodosLosDias("08001705").Registro(), Lunes(), En(Lunes(), 0, 32, 30),
       En(Lunes() + 1, 0, 32, 30)},
      {"entry equal to exit is a night slot", TodosLosDias("08000800").Registro(), Lunes(), En(Lunes(), 8, 0),
       En(Lunes() + 1, 8, 0)},
  };
  for (const auto& c : casos) {
    const VentanaDia v = VentanaDeDia(c.horario, c.dia);
    EXPECT_FALSE(v.vacia) << c.que;
    EXPECT_EQ(v.desde, c.desde) << c.que;
    EXPECT_EQ(v.hasta, c.hasta) << c.que;
  }
}

TEST(VentanaDia, the_start_belongs_to_the_window_and_the_end_does_not) {
  Horario h;
  h.franjas[0] = "0800120013001700";
  const VentanaDia lunes = VentanaDeDia(h.Registro(), Lunes());
  // Monday's window ends at 00:30 on Tuesday, so 00:29 is still Monday's and 00:30 already opens
  // Tuesday's. Neighbouring days with the same slot therefore never share a punch.
  EXPECT_TRUE(lunes.Contiene(Instante(Lunes() + 1, 29)));
  EXPECT_FALSE(lunes.Contiene(Instante(Lunes() + 1, 30)));
  EXPECT_TRUE(lunes.Contiene(Instante(Lunes(), 30)));
  // Tuesday has no slot of its own and takes Monday's.
  EXPECT_TRUE(VentanaDeDia(h.Registro(), Lunes() + 1).Contiene(Instante(Lunes() + 1, 30)));
}

TEST(VentanaDia, without_a_schedule_or_a_slot_no_punch_belongs_to_the_day) {
  EXPECT_TRUE(VentanaDeDia("", Lunes()).vacia);
  EXPECT_TRUE(VentanaDeDia(Horario{}.Registro(), Lunes()).vacia);
  // Minute 600 is 10:00, well inside a usual working day, and is still left out because an empty
  // window holds nothing.
  EXPECT_FALSE(VentanaDeDia("", Lunes()).Contiene(Instante(Lunes(), 600)));
}

TEST(FechaEnVentana, a_time_typed_on_a_row_is_dated_where_the_rows_window_holds_it) {
  struct Caso {
    const char* franja;
    int minuto;
    int64_t fecha;
  };
  // The expected dates follow from the window edges. For 22:00 to 06:00 it runs from Monday 14:00
  // to Tuesday 14:00, so 13:59 can only be Tuesday's; for 06:00 to 14:00 it opens on Sunday at
  // 22:00, so 23:00 is Sunday's.
  const Caso casos[] = {
      {"22000600", 6 * 60, Lunes() + 1},        // the morning after a night shift
      {"22000600", 22 * 60 + 5, Lunes()},       // its evening
      {"22000600", 14 * 60, Lunes()},           // the window's first minute
      {"22000600", 13 * 60 + 59, Lunes() + 1},  // its last minute
      {"06001400", 23 * 60, Lunes() - 1},       // the evening before an early shift
      {"06001400", 21 * 60 + 59, Lunes()},
      {"08001700", 0 * 60 + 10, Lunes() + 1},   // past midnight on a day shift
      {"08001700", 8 * 60, Lunes()},
  };
  for (const auto& c : casos) {
    const VentanaDia v = VentanaDeDia(TodosLosDias(c.franja).Registro(), Lunes());
    EXPECT_EQ(FechaEnVentana(v, Lunes(), c.minuto), c.fecha) << c.franja << " " << c.minuto;
  }
  // With an empty window there is nothing to choose between, and the row's own day is the answer.
  EXPECT_EQ(FechaEnVentana(VentanaDia{}, Lunes(), 6 * 60), Lunes());
}

}  // namespace
}  // namespace vw
