#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "masterdata/holiday.h"
#include "platform/testing/entorno_prueba.h"

namespace vw {
namespace {

TEST(Feriados, the_observed_date_moves_to_the_nearest_monday_and_back) {
  struct Caso {
    const char* fecha;
    const char* traslado;
  };
  // 30/04/2018 was a Monday.
  const std::vector<Caso> casos = {
      {"30/04/2018", "30/04/2018"},  // Monday: the same day, rewritten
      {"01/05/2018", "30/04/2018"},  // Tuesday: the day before
      {"02/05/2018", "30/04/2018"},  // Wednesday: two days before
      {"03/05/2018", "07/05/2018"},  // Thursday: four days after
      {"04/05/2018", "07/05/2018"},  // Friday: three days after
      {"31/12/2020", "04/01/2021"},  // across the year
  };
  for (const auto& c : casos) {
    Feriado f{c.fecha, c.fecha, "Motivo"};
    EXPECT_TRUE(TrasladarFeriado(f)) << c.fecha;
    EXPECT_EQ(f.FechaTraslado, c.traslado) << c.fecha;
    // Applied again, the holiday goes back to its own date (a Monday stays).
    TrasladarFeriado(f);
    EXPECT_EQ(f.FechaTraslado, c.fecha);
  }
  for (const char* finde : {"05/05/2018", "06/05/2018"}) {
    Feriado f{finde, finde, "x"};
    EXPECT_FALSE(TrasladarFeriado(f));
    EXPECT_EQ(f.FechaTraslado, finde);
  }
  Feriado sinFecha{"", "", "x"};
  EXPECT_FALSE(TrasladarFeriado(sinFecha));
}

TEST(Feriados, rows_sort_by_date_then_observed_date_then_reason_and_incomplete_rows_go_only_beside_complete_ones) {
  TablaFeriados t = {{"25/12/2018", "25/12/2018", "Navidad"},
                     {"", "", ""},
                     {"01/05/2018", "30/04/2018", "Trabajo"},
                     {"01/05/2018", "01/05/2018", "B"},
                     {"01/05/2018", "01/05/2018", "A"},
                     {"01/05/2018", "01/05/2018", "A"},
                     {"09/07/2017", "", ""}};
  OrdenarFeriados(t);
  const TablaFeriados esperado = {{"01/05/2018", "01/05/2018", "A"},
                                  {"01/05/2018", "01/05/2018", "A"},
                                  {"01/05/2018", "01/05/2018", "B"},
                                  {"01/05/2018", "30/04/2018", "Trabajo"},
                                  {"25/12/2018", "25/12/2018", "Navidad"}};
  EXPECT_EQ(t, esperado);

  // No complete row: the table stays as it is.
  TablaFeriados solo = {{"", "", ""}, {"09/07/2017", "", ""}};
  OrdenarFeriados(solo);
  EXPECT_EQ(solo.size(), 2u);
}

TEST(Feriados, the_file_keeps_each_field_in_its_columns_even_when_a_date_is_missing) {
  EntornoPrueba p;
  TablaFeriados t;
  EXPECT_TRUE(CargarFeriados(t, p.entorno.carpeta));
  EXPECT_EQ(t, TablaFeriados{Feriado{}});  // no file: one blank row

  // A reason without date (possible while no row is complete) reads back
  // as a reason, never as a date.
  t = {{"", "", "Sin fecha"}};
  ASSERT_TRUE(GrabarFeriados(t, p.entorno.carpeta));
  EXPECT_EQ(p.Leer("Feriados.txt"), std::string(20, ' ') + "Sin fecha\r\n");
  TablaFeriados leida;
  ASSERT_TRUE(CargarFeriados(leida, p.entorno.carpeta));
  EXPECT_EQ(leida, t);

  t = {{"01/05/2018", "", "Trabajo"}, {"09/07/2018", "09/07/2018", "Independencia"}, {}};
  ASSERT_TRUE(GrabarFeriados(t, p.entorno.carpeta));
  EXPECT_EQ(p.Leer("Feriados.txt"),
            "01/05/2018          Trabajo\r\n09/07/201809/07/2018Independencia\r\n\r\n");
  ASSERT_TRUE(CargarFeriados(leida, p.entorno.carpeta));
  // Sorted at load: the blank row goes beside complete ones.
  EXPECT_EQ(leida, (TablaFeriados{{"01/05/2018", "", "Trabajo"}, {"09/07/2018", "09/07/2018", "Independencia"}}));
  EXPECT_EQ(BuscarFeriado(leida, FechaHora{2018, 5, 1}), nullptr);  // no observed date: no holiday
  ASSERT_NE(BuscarFeriado(leida, FechaHora{2018, 7, 9}), nullptr);
  EXPECT_EQ(BuscarFeriado(leida, FechaHora{2018, 7, 9})->Motivo, "Independencia");

  // A short line of the older form reads as it stands.
  p.Escribir("Feriados.txt", "01/05/2018\r\n");
  ASSERT_TRUE(CargarFeriados(leida, p.entorno.carpeta));
  EXPECT_EQ(leida, (TablaFeriados{{"01/05/2018", "", ""}}));

  // No row: the file is deleted; loading gives the blank row again.
  ASSERT_TRUE(GrabarFeriados({}, p.entorno.carpeta));
  EXPECT_FALSE(p.Existe("Feriados.txt"));
  ASSERT_TRUE(CargarFeriados(leida, p.entorno.carpeta));
  EXPECT_EQ(leida, TablaFeriados{Feriado{}});
}

}  // namespace
}  // namespace vw
