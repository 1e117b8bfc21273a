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
           // No date.
           Caso{"06141200", "00141201", "06141205", false},
           Caso{"06141200", "06141260", "06141205", false},
       })
    EXPECT_EQ(SelloEntre(c.desde, c.sello, c.hasta), c.dentro) << c.desde << " " << c.sello << " " << c.hasta;
}

AnilloSinBorrar Lectura(int mes, int64_t contador) {
  AnilloSinBorrar a;
  a.mes = mes;
  a.contador = contador;
  return a;
}

constexpr int64_t kDia14 = 14 * 1440;

TEST(VentanaDe, takes_the_clock_times_the_record_keeps) {
  AnilloSinBorrar a = Lectura(6, kDia14 + 8 * 60);  // the last punch read: 14 June 08:00
  a.relojLectura = "06141158";
  a.relojBorrado = "06141203";
  a.segundos = 9;
  const VentanaBorrado v = VentanaDe(a, "06201000");
  EXPECT_EQ(v.desde, "06141158");
  EXPECT_EQ(v.hasta, "06141203");
  EXPECT_EQ(v.maximo, 5);
  EXPECT_FALSE(v.sinHoraDeBorrado);
}

TEST(VentanaDe, a_last_punch_read_after_the_read_began_starts_the_window) {
  AnilloSinBorrar a = Lectura(6, kDia14 + 12 * 60 + 1);  // 12:01, made while the read ran
  a.relojLectura = "06141158";
  a.relojBorrado = "06141203";
  EXPECT_EQ(VentanaDe(a, "").desde, "06141201");
}

TEST(VentanaDe, an_earlier_read_whose_recovery_runs_on_is_bounded_by_its_minutes) {
  AnilloSinBorrar a = Lectura(6, kDia14 + 8 * 60);
  a.relojLectura = "06141158";
  a.relojBorrado = "06141208";
  a.segundos = -1;
  EXPECT_EQ(VentanaDe(a, "").maximo, 11 * 30);
}

TEST(VentanaDe, a_record_of_an_earlier_version_is_judged_by_its_last_punch_and_the_clock_now) {
  const VentanaBorrado v = VentanaDe(Lectura(6, kDia14 + 8 * 60), "06141000");
  EXPECT_TRUE(v.sinHoraDeBorrado);
  EXPECT_EQ(v.desde, "06140800");
  EXPECT_EQ(v.hasta, "06141000");
  EXPECT_EQ(v.maximo, 121 * 30);
  // A module's short records keep no minute count: no lower bound, no count.
  const VentanaBorrado corta = VentanaDe(Lectura(6, 0), "06141000");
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
  const VentanaBorrado v{"06141158", "06141203", 4};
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

TEST(ElegirTomadas, the_window_runs_on_across_the_months_end) {
  const VentanaBorrado v{"06302358", "07010002", -1};
  const TomaDelBorrado t = ElegirTomadas({Ficha("05000", "30/06", "23:59"), Ficha("05001", "01/07", "00:01")}, v);
  EXPECT_EQ(t.recuperadas, (std::vector<size_t>{0, 1}));
}

}  // namespace
}  // namespace vw
