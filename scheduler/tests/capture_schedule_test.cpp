// The next capture and the countdown, as values.
#include <gtest/gtest.h>

#include "scheduler/capture_schedule.h"

namespace vw {
namespace {

// Fills consecutive slots from 0 in the order given, which need not be the order of the times. The
// tests rely on this to show that the next capture is chosen by time and not by slot.
TablaComunicaciones Tabla(const std::vector<std::string>& e) {
  TablaComunicaciones t;
  int i = 0;
  for (const auto& x : e) t.Fijar(i++, x);
  return t;
}

TEST(ProximaCaptura, the_first_entry_after_the_current_minute_or_tomorrows_earliest) {
  struct Caso {
    std::vector<std::string> entradas;
    FechaHora ahora;
    const char* proxima;
    const char* grupo;
  };
  // At 13:00 both entries are past, so tomorrow's earliest, 08:00, is next. At 08:00:05 the 08:00
  // entry no longer counts and 12:00 follows; at 07:59:59 it still does. Blanks around a group are
  // dropped, as in ":  7 ".
  const Caso casos[] = {
      {{"12:00 : 1", "08:00 : 2"}, {2024, 1, 1, 13, 0, 0}, "08:00", "2"},
      {{"12:00 : 1", "08:00 : 2"}, {2024, 1, 1, 8, 0, 5}, "12:00", "1"},    // the current minute is past
      {{"12:00 : 1", "08:00 : 2"}, {2024, 1, 1, 7, 59, 59}, "08:00", "2"},
      {{"06:30"}, {2024, 1, 1, 1, 0, 0}, "06:30", "1"},                      // no group shows 1
      {{"06:30 :  7 "}, {2024, 1, 1, 1, 0, 0}, "06:30", "7"},
  };
  for (const Caso& c : casos) {
    // The 0 is the constant mode setting, off here; the case further down passes 1.
    const ProximaCaptura r = CalcularProximaCaptura(Tabla(c.entradas), 0, c.ahora);
    EXPECT_EQ(r.ProximaComunicacion, c.proxima);
    EXPECT_EQ(r.ProximoGrupo, c.grupo);
    EXPECT_EQ(r.HayCapturasProgramadas, std::optional<bool>(true));
  }
  const ProximaCaptura vacia = CalcularProximaCaptura(Tabla({}), 0, FechaHora{2024, 1, 1, 1, 0, 0});
  EXPECT_EQ(vacia.ProximaComunicacion, "");
  // An empty table says false, while constant mode leaves this value unset: a caller has to tell
  // "none programmed" from "nothing said".
  EXPECT_EQ(vacia.HayCapturasProgramadas, std::optional<bool>(false));
  EXPECT_FALSE(vacia.ListHor.has_value());
  // Constant mode: the next minute, group 1, and nothing else said.
  const ProximaCaptura constante = CalcularProximaCaptura(Tabla({"08:00 : 2"}), 1, FechaHora{2024, 1, 1, 23, 59, 40});
  // One minute after 23:59 wraps to 00:00, and the 08:00 entry of group 2 in the table is ignored.
  EXPECT_EQ(constante.ProximaComunicacion, "00:00");
  EXPECT_EQ(constante.ProximoGrupo, "1");
  EXPECT_FALSE(constante.HayCapturasProgramadas.has_value());
}

TEST(ProximaCaptura, time_left_counts_to_today_or_tomorrow) {
  // 11 hours are left until midnight and 8 more until 08:00, 19 in all.
  EXPECT_EQ(TiempoRestante(FechaHora{2024, 1, 1, 13, 0, 0}, "08:00"), "19:00:00");
  // 30 seconds to midnight plus 5 minutes.
  EXPECT_EQ(TiempoRestante(FechaHora{2024, 1, 1, 23, 59, 30}, "00:05"), "00:05:30");
  EXPECT_EQ(TiempoRestante(FechaHora{2024, 1, 1, 7, 59, 59}, "08:00"), "00:00:01");
  // A single entry, in the minute it started: tomorrow's.
  EXPECT_EQ(TiempoRestante(FechaHora{2024, 1, 1, 8, 0, 40}, "08:00"), "23:59:20");
  // A time that does not read gives an empty text, not a wrong countdown.
  EXPECT_EQ(TiempoRestante(FechaHora{2024, 1, 1, 7, 59, 59}, "xx:00"), "");
}

TEST(ProximaCaptura, times_listed_in_slot_order_and_the_group_a_start_takes) {
  // Slot order, not time order, with a blank after each time, the last one included.
  EXPECT_EQ(ContarComunicacionesProgramadas(Tabla({"12:00 : 1", "08:00 : 2"})), "12:00 08:00 ");
  EXPECT_EQ(GrupoDeEntrada("08:00 : 2"), 2);
  // Without a group the start takes 0, although the next capture shows group 1 for such an entry.
  // Groups outside 1 to 8, fractions and huge numbers give 0 as well.
  EXPECT_EQ(GrupoDeEntrada("08:00"), 0);
  EXPECT_EQ(GrupoDeEntrada("08:00 : 9"), 0);
  EXPECT_EQ(GrupoDeEntrada("08:00 : 8.5"), 0);
  EXPECT_EQ(GrupoDeEntrada("08:00 : 1e300"), 0);
}

}  // namespace
}  // namespace vw
