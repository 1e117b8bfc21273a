/*
 * Checks the semicolon-separated files written from an employee's month and from the day list.
 * Each cell passes through the same quoting rules, and every table row ends with a semicolon, also
 * after its last cell. The heading lines come before the table, one to a line.
 */
#include "reports/semicolon_file.h"

#include <gtest/gtest.h>

#include "reports/tests/report_fixture.h"

namespace vw {
namespace {

using prueba::Dia;
using prueba::Linea;
using V = std::vector<std::string>;

TEST(CeldaSeparada, cells_that_would_split_or_run_as_formulas_are_quoted) {
  struct Caso {
    const char* celda;
    const char* escrita;
  };
  // A semicolon or a quote puts the cell in quotes, with inner quotes doubled. A leading =, +, -
  // or @ also gets an apostrophe, so that a spreadsheet takes it as text; further in, as in A=B,
  // it changes nothing.
  const Caso casos[] = {
      {"08:00", "08:00"},
      {"", ""},
      {"PEREZ; JUAN", "\"PEREZ; JUAN\""},
      {"DE \"LA\" PAZ", "\"DE \"\"LA\"\" PAZ\""},
      {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
      {"+54 11", "\"'+54 11\""},
      {"-3", "\"'-3\""},
      {"@SUM(A1)", "\"'@SUM(A1)\""},
      {"A=B", "A=B"},
  };
  for (const auto& c : casos) EXPECT_EQ(CeldaSeparada(c.celda), c.escrita) << c.celda;
}

TEST(SeparadoFichadasDelMes, writes_the_employee_fields_and_the_rows_as_shown) {
  TablaTextos textos;
  CargarTextosFijos(textos);
  CargarEspanol(textos);
  prueba::Oficina o;
  o.Empleado("PEREZ; JUAN", "12345", prueba::TodosLosDias("08001700"));
  const int64_t d1 = Dia(1, 3, 2018);
  o.Diario(d1, {Linea("12345", "01/03/18", "08:00"), Linea("12345", "01/03/18", "17:00")});
  const Planilla p = o.Procesar("12345", {d1, d1 + 1});
  const V l = SeparadoFichadasDelMes(p, {"EMPRESA", "Calle 1", "mar/2018"}, textos);

  // Day, the four punch columns always shown, hours and observation.
  const std::string titulos = "D\xED" "a;Entr\xF3;Sali\xF3;Entr\xF3;Sali\xF3;Normales;Excedentes;Observaciones;";
  // A day without punches still writes its eight cells, so the columns stay in line.
  const V esperado{
      "Empresa: EMPRESA",
      "\"Nombre: PEREZ; JUAN\"",
      "Legajo: 7",
      "Per\xEDodo: mar/2018",
      "Tarjeta: 12345",
      "Horario: H1",
      titulos,
      "jue 01;08:00;17:00;;;09:00;;;",
      "vie 02;;;;;;;;",
      "",
      "",
  };
  EXPECT_EQ(l, esperado);
}

TEST(SeparadoListaDelDia, writes_every_row_and_column_of_the_day_list) {
  ListaDelDia lista{" Fichadas del d\xED" "a: 1/3/2018",
                    {{"Nombre", "Tarjeta", "Legajo", "Entr\xF3", "Sali\xF3"},
                     {"GOMEZ", "77", "5", "08:00", "-"},
                     {"PEREZ", "12345", "7", "", ""}}};
  // The dash for a missing exit begins like a formula and is quoted too. The list's own title is
  // not written.
  EXPECT_EQ(SeparadoListaDelDia(lista, "EMPRESA"),
            (V{"Empresa: EMPRESA", "Nombre;Tarjeta;Legajo;Entr\xF3;Sali\xF3;", "GOMEZ;77;5;08:00;\"'-\";",
               "PEREZ;12345;7;;;"}));
}

}  // namespace
}  // namespace vw
