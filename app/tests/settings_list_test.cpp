/*
 * Pins down the limits of the fixed-size settings tables: what happens at their edges, how adding
 * fills gaps and when it fails. It also ties the names used by the settings file and the import to
 * the slots of the fixed text table, so a change on one side alone fails here.
 */
#include <gtest/gtest.h>

#include "app/import_layouts.h"
#include "app/import_older_versions.h"
#include "core/settings_list.h"
#include "core/settings_names.h"
#include "core/texts/tabla_textos.h"

namespace vw {
namespace {

TEST(SettingsList, entries_outside_the_table_are_refused_and_read_empty) {
  // Entries count from 1 by default, so 0 and 4 fall outside a table of 3.
  ListaFija<3> lista;
  EXPECT_FALSE(lista.Fijar(0, "x"));
  EXPECT_FALSE(lista.Fijar(4, "x"));
  EXPECT_TRUE(lista.Fijar(3, "c"));
  EXPECT_EQ(lista[3], "c");
  EXPECT_EQ(lista[4], "");
  EXPECT_EQ(lista[-1], "");

  // With a base of 0 the last of the 1440 entries is 1439.
  ListaFija<1440, 0> horarios;  // the capture schedule counts from 0
  EXPECT_TRUE(horarios.Fijar(0, "08:00 : 1"));
  EXPECT_TRUE(horarios.Fijar(1439, "23:59 : 1"));
  EXPECT_FALSE(horarios.Fijar(1440, "x"));
}

TEST(SettingsList, adding_fills_the_first_empty_entry_and_fails_when_full) {
  ListaFija<3> lista;
  // With entry 2 taken, the two additions go to 1 and then 3, around the gap's neighbour.
  lista.Fijar(2, "b");
  EXPECT_TRUE(lista.Agregar("a"));
  EXPECT_TRUE(lista.Agregar("c"));
  EXPECT_EQ(lista[1], "a");
  EXPECT_EQ(lista[3], "c");
  EXPECT_FALSE(lista.Agregar("d"));
  EXPECT_EQ(lista.NoVacias(), 3);
  EXPECT_EQ(MensajeTablaLlena("[Firmware]", 500),
            "La tabla [Firmware] est\xE1 llena (500 entradas).");
}

TEST(SettingsList, code_translation_table_holds_at_most_ten_thousand_pairs) {
  TablaDeCambios tabla;
  // The same pair fills the whole table: duplicates are kept and each takes a place.
  for (int i = 0; i < TablaDeCambios::kCapacidad; ++i) ASSERT_TRUE(tabla.Agregar("01", "x"));
  EXPECT_FALSE(tabla.Agregar("02", "y"));
  EXPECT_EQ(tabla.Cantidad(), 10000);
  EXPECT_EQ(tabla[10001].desde, "");
}

// The names the settings file and the import use are those of the text
// table's constant slots.
TEST(SettingsList, names_agree_with_the_text_table) {
  TablaTextos t;
  CargarTextosFijos(t);
  for (const auto& [slot, texto] : kNombresEnTabla) EXPECT_EQ(t[slot], texto) << "slot " << slot;
  const std::pair<int, std::string_view> otros[] = {
      {1240, kArchivoEmpleadoViejo}, {1242, kArchivoEmpleados00}, {1243, kArchivoLiquiPar},
      {1246, kArchivoEmpresasViejo}, {1248, kArchivoModemViejo},  {1264, kArchivoComedorViejo},
      {1265, kArchivoComedor},       {116, kTokenViejoCodigo},    {117, kTokenCodigo},
      {878, kTokenViejoAnio},        {157, kTokenAnio},           {646, std::string_view("'")},
  };
  for (const auto& [slot, texto] : otros) EXPECT_EQ(t[slot], texto) << "slot " << slot;
}

}  // namespace
}  // namespace vw
