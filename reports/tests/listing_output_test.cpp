/*
 * Covers the steps around a listing: walking the chosen employees and building a sheet for each,
 * deciding whether a sheet has punches worth listing, and writing the finished lines to a file by
 * appending or replacing.
 */
#include "reports/listing_output.h"

#include <gtest/gtest.h>

#include "platform/text_file.h"
#include "reports/tests/report_fixture.h"

namespace vw {
namespace {

using prueba::Dia;
using prueba::Linea;
using V = std::vector<std::string>;

TEST(RecorrerEmpleados, processes_the_ticked_employees_in_list_order) {
  prueba::Oficina o;
  const auto h = prueba::TodosLosDias("08001700");
  o.Empleado("PEREZ", "1", h);
  o.Empleado("ACOSTA", "2", h);
  o.Empleado("GOMEZ", "3", h);
  const int64_t d1 = Dia(1, 3, 2018);
  o.Diario(d1, {Linea("1", "01/03/18", "08:00"), Linea("3", "01/03/18", "09:00")});
  const PedidoListado pedido{o.maestros, {d1, d1 + 30}, {}, {}, std::string(prueba::kACU)};
  V vistos;
  // The numbers are table rows counted from 1, and they are visited as given, 3 before 1. The
  // index passed to the callback counts the visits from 0. ACOSTA has no punches but is still
  // visited, with an empty first cell.
  const auto r = RecorrerEmpleados(o.p.entorno, pedido, {3, 1}, [&](const Planilla& p, size_t i) {
    vistos.push_back(std::to_string(i) + " " + p.NombreActual + " " + p.Texto(1, 1));
  });
  // Rows are in name order: 1 ACOSTA, 2 GOMEZ, 3 PEREZ.
  EXPECT_EQ(vistos, (V{"0 PEREZ 08:00", "1 ACOSTA "}));
  EXPECT_TRUE(r.ilegibles.empty());
}

// Four pairs are columns 1 to 8. A punch in column 9 does not count; one in column 8 does,
// whatever the row.
TEST(HayFichadasParaListar, looks_at_the_first_four_pairs_only) {
  const int64_t d1 = Dia(1, 3, 2018);
  Planilla p = ArmarGrillaPeriodo({d1, d1 + 2}, {});
  EXPECT_FALSE(HayFichadasParaListar(p));
  p.Celda(2, 9)->registro = "02/03/18 08:00 00001 20";
  EXPECT_FALSE(HayFichadasParaListar(p));
  p.Celda(3, 8)->registro = "03/03/18 08:00 00001 20";
  EXPECT_TRUE(HayFichadasParaListar(p));
}

TEST(GrabarSalida, appends_to_a_new_or_kept_file_and_rewrites_a_confirmed_one) {
  EntornoPrueba e;
  const auto ruta = e.temporal.Ruta() / "listado.txt";
  EXPECT_EQ(ModoTextoElegido(ruta), ModoArchivoSalida::Agregar);
  ASSERT_TRUE(GrabarSalida(ruta, {"uno"}, ModoTextoElegido(ruta)));
  // The mode is given outright here, because the file now exists and ModoTextoElegido would answer
  // Reemplazar.
  ASSERT_TRUE(GrabarSalida(ruta, {"dos"}, ModoArchivoSalida::Agregar));
  EXPECT_EQ(e.Leer("listado.txt"), "uno\r\ndos\r\n");
  // The save dialog asked before returning an existing file: it is replaced.
  EXPECT_EQ(ModoTextoElegido(ruta), ModoArchivoSalida::Reemplazar);
  ASSERT_TRUE(GrabarSalida(ruta, {"tres"}, ModoTextoElegido(ruta)));
  EXPECT_EQ(e.Leer("listado.txt"), "tres\r\n");
  // A folder that does not exist is reported.
  EXPECT_FALSE(GrabarSalida(e.temporal.Ruta() / "no" / "x.txt", {"x"}, ModoArchivoSalida::Agregar));
  EXPECT_FALSE(GrabarSalida(e.temporal.Ruta() / "no" / "x.txt", {"x"}, ModoArchivoSalida::Reemplazar));
}

}  // namespace
}  // namespace vw
