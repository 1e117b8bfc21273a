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

TEST(ElegirTomadas, keeps_the_punches_of_the_window_from_where_the_read_ended) {
  const VentanaBorrado v{"06141158", "06141203", 4};
  struct Caso {
    const char* nombre;
    std::vector<FichadaLeida> registros;
    std::vector<size_t> recuperadas;
    size_t ilegibles = 0;  // may have been punches the erase took
  };
  const std::vector<Caso> casos = {
      {"todas", {Ficha("05000", "14/06", "11:59"), Ficha("05001", "14/06", "12:02")}, {0, 1}},
      {"en la imagen, sin sello", {Ficha("05000", "14/06", "12:00", "20", false)}, {0}},
      // Memory the erase never took: a punch dated after the erase (what
      // an earlier round leaves), before the read, or of card 0 (a cleared
      // memory); nothing from there on, an unreadable record among it no
      // punch the erase took either.
      {"despues del borrado",
       {Ficha("05000", "14/06", "12:00"), Ficha("01234", "14/06", "12:30"), Ilegible(), Ficha("05001", "14/06", "12:01")},
       {0}},
      {"antes de la lectura", {Ficha("01234", "10/06", "09:00"), Ficha("05000", "14/06", "12:00")}, {}},
      {"tarjeta 0", {Ficha("00000", "14/06", "12:00"), Ficha("00000", "14/06", "12:00")}, {}},
      // An unreadable record may be one of them, damaged: it is passed over.
      {"entre ilegibles", {Ilegible(), Ficha("05000", "14/06", "12:00"), Ilegible()}, {1}, 2},
      {"ilegible antes de lo ajeno", {Ficha("05000", "14/06", "12:00"), Ilegible(), Ficha("00000", "14/06", "12:00")},
       {0}, 1},
      // A split card's second record may carry a 0.
      {"tarjeta partida", {Ficha("00012", "14/06", "12:00"), Ficha("00000", "14/06", "12:00", "26")}, {0, 1}},
      // No more than the clock can stamp in that time.
      {"demasiadas",
       {Ficha("05000", "14/06", "12:00"), Ficha("05001", "14/06", "12:00"), Ilegible(), Ficha("05002", "14/06", "12:00"),
        Ficha("05003", "14/06", "12:00")},
       {0, 1, 3}, 1},
  };
  for (const Caso& c : casos) {
    const TomaDelBorrado t = ElegirTomadas(c.registros, v);
    EXPECT_EQ(t.recuperadas, c.recuperadas) << c.nombre;
    EXPECT_EQ(t.ilegibles, c.ilegibles) << c.nombre;
    EXPECT_EQ(t.ajenos, c.registros.size() - c.recuperadas.size() - c.ilegibles) << c.nombre;
  }
}

TEST(ElegirTomadas, the_window_runs_on_across_the_months_end) {
  const VentanaBorrado v{"06302358", "07010002", -1};
  const TomaDelBorrado t = ElegirTomadas({Ficha("05000", "30/06", "23:59"), Ficha("05001", "01/07", "00:01")}, v);
  EXPECT_EQ(t.recuperadas, (std::vector<size_t>{0, 1}));
}

}  // namespace
}  // namespace vw
