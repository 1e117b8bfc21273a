// What an erase took unread, judged by the clock's own times: the records
// behind the transmit pointer that are punches stamped between the read's
// end and the erase, from where the read ended, and no more than the clock
// can stamp in that time.
#include "punches/unread_take.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vw {
namespace {

TEST(SelloMasSegundos, moves_a_clock_time_on_in_the_calendar_of_the_nearest_year) {
  const FechaHora junio{2024, 6, 14, 12, 0, 0};
  const FechaHora enero{2025, 1, 2, 9, 0, 0};
  struct Caso {
    const char* sello;
    int64_t segundos;
    FechaHora cerca;
    const char* espera;
  };
  for (const Caso& c : {
           Caso{"06141230", 60, junio, "06141231"},
           Caso{"06141230", 59, junio, "06141230"},
           Caso{"06141230", -60, junio, "06141229"},
           Caso{"06302359", 120, junio, "07010001"},
           // December's clock seen in January is last year's.
           Caso{"12312359", 60, enero, "01010000"},
           Caso{"02282350", 3600, FechaHora{2024, 3, 1, 0, 0, 0}, "02290050"},
           Caso{"02282350", 3600, FechaHora{2025, 3, 1, 0, 0, 0}, "03010050"},
           Caso{"02300000", 60, junio, ""},
           Caso{"", 60, junio, ""},
           Caso{"0614123", 60, junio, ""},
       })
    EXPECT_EQ(SelloMasSegundos(c.sello, c.segundos, c.cerca), c.espera) << c.sello << " " << c.segundos;
}

TEST(SelloEntre, goes_forward_from_the_first_bound_round_the_new_year) {
  struct Caso {
    const char* desde;
    const char* sello;
    const char* hasta;
    bool dentro;
  };
  for (const Caso& c : {
           Caso{"06141200", "06141200", "06141205", true},
           Caso{"06141200", "06141205", "06141205", true},
           Caso{"06141200", "06141159", "06141205", false},
           Caso{"06141200", "06141206", "06141205", false},
           Caso{"06141200", "06201200", "06141205", false},
           Caso{"12312358", "01010001", "01010003", true},
           Caso{"12312358", "12312357", "01010003", false},
           // A bound not known leaves the other.
           Caso{"", "06141100", "06141205", true},
           Caso{"", "06141206", "06141205", false},
           Caso{"06141200", "06141300", "", true},
           Caso{"06141200", "06141100", "", false},
           Caso{"", "06141206", "", true},
           // No date, or no day of that year.
           Caso{"06141200", "00141201", "06141205", false},
           Caso{"06141200", "06141260", "06141205", false},
           Caso{"06301200", "06310000", "07011200", false},
           Caso{"02281200", "02300000", "03011200", false},
           // 2024 has a 29 February.
           Caso{"02281200", "02291200", "03011200", true},
       })
    EXPECT_EQ(SelloEntre(c.desde, c.sello, c.hasta, 2024), c.dentro) << c.desde << " " << c.sello << " " << c.hasta;
}

AnilloSinBorrar Lectura(int mes, int64_t contador) {
  AnilloSinBorrar a;
  a.mes = mes;
  a.contador = contador;
  return a;
}

constexpr int64_t kDia14 = 14 * 1440;
// The PC's date as the next session reads behind the pointer.
const FechaHora kJunio{2024, 6, 20, 10, 0, 0};

TEST(VentanaDe, takes_the_clock_times_the_record_keeps) {
  AnilloSinBorrar a = Lectura(6, kDia14 + 8 * 60);  // the last punch read: 14 June 08:00
  a.relojLectura = "06141158";
  a.relojBorrado = "06141203";
  a.segundos = 9;
  const VentanaBorrado v = VentanaDe(a, "06201000", kJunio);
  EXPECT_EQ(v.desde, "06141158");
  EXPECT_EQ(v.hasta, "06141203");
  EXPECT_EQ(v.maximo, 5);
  EXPECT_EQ(v.anio, 2024);
  EXPECT_FALSE(v.sinHoraDeBorrado);
}

TEST(VentanaDe, a_last_punch_read_after_the_read_began_starts_the_window) {
  AnilloSinBorrar a = Lectura(6, kDia14 + 12 * 60 + 1);  // 12:01, made while the read ran
  a.relojLectura = "06141158";
  a.relojBorrado = "06141203";
  EXPECT_EQ(VentanaDe(a, "", kJunio).desde, "06141201");
}

TEST(VentanaDe, an_earlier_read_whose_recovery_runs_on_is_bounded_by_its_minutes) {
  AnilloSinBorrar a = Lectura(6, kDia14 + 8 * 60);
  a.relojLectura = "06141158";
  a.relojBorrado = "06141208";
  a.segundos = -1;
  EXPECT_EQ(VentanaDe(a, "", kJunio).maximo, 11 * 30);
}

TEST(VentanaDe, a_record_of_an_earlier_version_is_judged_by_its_last_punch_and_the_clock_now) {
  const VentanaBorrado v = VentanaDe(Lectura(6, kDia14 + 8 * 60), "06141000", kJunio);
  EXPECT_TRUE(v.sinHoraDeBorrado);
  EXPECT_EQ(v.desde, "06140800");
  EXPECT_EQ(v.hasta, "06141000");
  EXPECT_EQ(v.maximo, 121 * 30);
  // A module's short records keep no minute count: no lower bound, no count.
  const VentanaBorrado corta = VentanaDe(Lectura(6, 0), "06141000", kJunio);
  EXPECT_EQ(corta.desde, "");
  EXPECT_EQ(corta.maximo, -1);
}

// A punch as the ring road hands it over (its stamp with it) or as a
// module's image does (the line alone); `fecha` dd/MM. An unreadable record
// has no line.
FichadaLeida Ficha(const std::string& tarjeta, const std::string& fecha, const std::string& hora,
                   const std::string& codigo = "20", bool conSello = true) {
  FichadaLeida f;
  f.captura = tarjeta + " " + fecha + "/24 " + hora + "   321 " + codigo;
  f.identidad = f.historico = f.captura;
  if (conSello) f.sello = fecha.substr(3, 2) + fecha.substr(0, 2) + hora.substr(0, 2) + hora.substr(3, 2);
  return f;
}
FichadaLeida Ilegible() {
  FichadaLeida f;
  f.rechazada = f.identidad = "B0F0 12345678 fecha imposible";
  return f;
}

// The window runs from 11:58 to 12:03 on 14/06, four records at most. What
// is not saved is told apart: records that may be punches the erase took
// (stamped a little after the time noted for it, past the count, a punch
// of the window behind a refused record; unreadable ones among them), and
// memory it never took, which a record that was never a punch of that time
// shows (before the read, a day and more after the erase, card 0).
TEST(ElegirTomadas, keeps_the_punches_of_the_window_and_tells_what_the_others_may_be) {
  const VentanaBorrado v{"06141158", "06141203", 4, 2024};
  struct Caso {
    const char* nombre;
    std::vector<FichadaLeida> registros;
    std::vector<size_t> recuperadas;
    size_t ilegibles = 0;  // before the walk stopped
    size_t dudosos = 0;    // may be punches the erase took
    size_t ajenos = 0;     // memory it never took
  };
  const std::vector<Caso> casos = {
      {"todas", {Ficha("05000", "14/06", "11:59"), Ficha("05001", "14/06", "12:02")}, {0, 1}},
      {"en la imagen, sin sello", {Ficha("05000", "14/06", "12:00", "20", false)}, {0}},
      // A clock's time the program went by lags behind the clock's own (a
      // module's copy of it): a punch the erase took looks stamped after it.
      {"poco despues del borrado",
       {Ficha("05000", "14/06", "12:00"), Ficha("05001", "14/06", "12:08"), Ilegible(), Ficha("05002", "14/06", "12:09")},
       {0}, 0, 3},
      {"un dia despues del borrado", {Ficha("05000", "14/06", "12:00"), Ficha("05001", "15/06", "12:03")}, {0}, 0, 1},
      // An earlier round a year before reads as days ahead: memory the
      // erase never took, and all from where the walk stopped with it.
      {"dias despues del borrado", {Ficha("05000", "14/06", "12:00"), Ficha("01234", "15/06", "12:04")}, {0}, 0, 0, 1},
      {"despues del borrado, y una ronda anterior",
       {Ficha("05000", "14/06", "12:00"), Ficha("01234", "14/06", "12:30"), Ilegible(), Ficha("01235", "10/06", "09:00")},
       {0}, 0, 0, 3},
      // Only a record after a late one shows it was never taken: one
      // before it does not.
      {"una ronda anterior, y despues del borrado",
       {Ficha("05000", "14/06", "12:00"), Ficha("01234", "10/06", "09:00"), Ilegible(), Ficha("05001", "14/06", "12:30")},
       {0}, 0, 3},
      {"despues del borrado, una ronda anterior, y despues otra vez",
       {Ficha("05000", "14/06", "12:00"), Ficha("05001", "14/06", "12:30"), Ficha("01234", "10/06", "09:00"),
        Ficha("05002", "14/06", "12:40")},
       {0}, 0, 3},
      {"entre dos rondas anteriores",
       {Ficha("05000", "14/06", "12:00"), Ficha("01234", "10/06", "09:00"), Ficha("05001", "14/06", "12:30"),
        Ficha("01235", "10/06", "09:01")},
       {0}, 0, 0, 3},
      {"antes de la lectura", {Ficha("01234", "10/06", "09:00"), Ficha("01235", "10/06", "09:01")}, {}, 0, 0, 2},
      {"tarjeta 0", {Ficha("00000", "14/06", "12:00"), Ficha("00000", "14/06", "12:00")}, {}, 0, 0, 2},
      // A punch of the window behind a refused record, whatever that one
      // was: the erase may have taken both.
      {"fuera de la ventana ante una fichada",
       {Ficha("01234", "10/06", "09:00"), Ficha("05000", "14/06", "12:00"), Ficha("01235", "10/06", "09:01")}, {}, 0, 2,
       1},
      // An unreadable record may be one of them, damaged: it is passed over.
      {"entre ilegibles", {Ilegible(), Ficha("05000", "14/06", "12:00"), Ilegible()}, {1}, 2},
      {"ilegible antes de lo ajeno", {Ficha("05000", "14/06", "12:00"), Ilegible(), Ficha("00000", "14/06", "12:00")},
       {0}, 1, 0, 1},
      // A split card's second record may carry a 0.
      {"tarjeta partida", {Ficha("00012", "14/06", "12:00"), Ficha("00000", "14/06", "12:00", "26")}, {0, 1}},
      // No more than the clock can stamp in that time are saved; the others
      // may be punches of a clock quicker than that.
      {"demasiadas",
       {Ficha("05000", "14/06", "12:00"), Ficha("05001", "14/06", "12:00"), Ilegible(), Ficha("05002", "14/06", "12:00"),
        Ficha("05003", "14/06", "12:00"), Ficha("05004", "14/06", "12:01")},
       {0, 1, 3}, 1, 2},
      {"demasiadas, y una ronda anterior",
       {Ficha("05000", "14/06", "12:00"), Ficha("05001", "14/06", "12:00"), Ficha("05002", "14/06", "12:00"),
        Ficha("05003", "14/06", "12:00"), Ficha("05004", "14/06", "12:01"), Ficha("01234", "10/06", "09:00")},
       {0, 1, 2, 3}, 0, 1, 1},
  };
  for (const Caso& c : casos) {
    const TomaDelBorrado t = ElegirTomadas(c.registros, v);
    EXPECT_EQ(t.recuperadas, c.recuperadas) << c.nombre;
    EXPECT_EQ(t.ilegibles, c.ilegibles) << c.nombre;
    EXPECT_EQ(t.dudosos, c.dudosos) << c.nombre;
    EXPECT_EQ(t.ajenos, c.ajenos) << c.nombre;
  }
}

// A record stamped a little after the time noted for the erase may be a
// punch it took; one more than a day after it was never stamped before it.
// The day is counted on the calendar of the erase's year: a month of 30
// days, February in a leap year and not, the new year.
TEST(ElegirTomadas, a_day_after_the_erase_is_counted_on_the_calendar) {
  struct Caso {
    int anio;
    const char* hasta;     // the erase, MMddhhmm
    const char* antes;     // a punch of the window, dd/MM and hh:mm
    const char* antesHora;
    const char* fecha;     // the record after the erase
    const char* hora;
    bool dudoso;           // may be a punch the erase took; otherwise memory it never took
  };
  for (const Caso& c : {
           Caso{2024, "06302350", "30/06", "23:45", "01/07", "00:06", true},
           Caso{2024, "06302350", "30/06", "23:45", "01/07", "23:50", true},
           Caso{2024, "06302350", "30/06", "23:45", "01/07", "23:51", false},
           Caso{2024, "07312350", "31/07", "23:45", "01/08", "00:06", true},
           Caso{2024, "07312350", "31/07", "23:45", "01/08", "23:51", false},
           Caso{2024, "02282350", "28/02", "23:45", "29/02", "00:06", true},
           Caso{2024, "02282350", "28/02", "23:45", "01/03", "00:06", false},
           Caso{2023, "02282350", "28/02", "23:45", "01/03", "00:06", true},
           Caso{2023, "02282350", "28/02", "23:45", "01/03", "23:51", false},
           Caso{2024, "12312350", "31/12", "23:45", "01/01", "00:06", true},
           Caso{2024, "12312350", "31/12", "23:45", "01/01", "23:51", false},
       }) {
    const VentanaBorrado v{std::string(c.hasta).substr(0, 4) + "2340", c.hasta, -1, c.anio};
    const TomaDelBorrado t = ElegirTomadas({Ficha("05000", c.antes, c.antesHora), Ficha("05001", c.fecha, c.hora)}, v);
    SCOPED_TRACE(std::to_string(c.anio) + " " + c.hasta + " " + c.fecha + " " + c.hora);
    EXPECT_EQ(t.recuperadas, (std::vector<size_t>{0}));
    EXPECT_EQ(t.dudosos, c.dudoso ? 1u : 0u);
    EXPECT_EQ(t.ajenos, c.dudoso ? 0u : 1u);
  }
}

TEST(VentanaDe, the_erase_s_year_is_the_one_nearest_the_pc_s_date_and_its_minutes_are_the_calendar_s) {
  AnilloSinBorrar a = Lectura(12, 31 * 1440 + 23 * 60);
  a.relojLectura = "12312350";
  a.relojBorrado = "01010010";
  EXPECT_EQ(VentanaDe(a, "", FechaHora{2025, 1, 2, 9, 0, 0}).anio, 2025);
  a.relojBorrado = "12312355";
  EXPECT_EQ(VentanaDe(a, "", FechaHora{2025, 1, 2, 9, 0, 0}).anio, 2024);
  // An earlier read's window across a month's end: twenty minutes, not a
  // day and twenty.
  a = Lectura(6, 30 * 1440 + 23 * 60);
  a.relojLectura = "06302350";
  a.relojBorrado = "07010010";
  EXPECT_EQ(VentanaDe(a, "", kJunio).maximo, 21 * 30);
}

TEST(ElegirTomadas, the_window_runs_on_across_the_months_end) {
  const VentanaBorrado v{"06302358", "07010002", -1, 2024};
  const TomaDelBorrado t = ElegirTomadas({Ficha("05000", "30/06", "23:59"), Ficha("05001", "01/07", "00:01")}, v);
  EXPECT_EQ(t.recuperadas, (std::vector<size_t>{0, 1}));
}

}  // namespace
}  // namespace vw
