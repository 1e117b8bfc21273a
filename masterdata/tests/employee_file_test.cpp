#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "masterdata/employee_file.h"
#include "masterdata/master_data.h"
#include "platform/testing/entorno_prueba.h"

namespace vw {
namespace {

std::vector<std::string> Nombres(const TablaLegajos& t) {
  std::vector<std::string> n;
  for (const auto& l : t.Filas()) n.push_back(l.Nombre);
  return n;
}

TEST(ArchivoLegajos, loading_sorts_by_name_keeps_blank_lines_and_saving_drops_them) {
  EntornoPrueba p;
  p.Escribir("Emples00.TXT", LineaLegajo({"PEREZ", "1", "10", "ADM"}) + "\r\n" +
                                 LineaLegajo({"ACOSTA", "2", "20", ""}) + "\r\n\r\n" +
                                 LineaLegajo({"MOLINA", "3", "30", ""}) + "\n");
  DatosMaestros d;
  d.actual.EmpresaArchivoLegajos = "Emples00.dat";
  EXPECT_EQ(CargarLegajos(d, p.entorno.carpeta), EstadoArchivoLegajos::Ok);
  // The stored name is used with ".TXT" and kept so.
  EXPECT_EQ(d.actual.EmpresaArchivoLegajos, "Emples00.TXT");
  EXPECT_EQ(d.legajos.CantLegajos(), 4);
  EXPECT_EQ(Nombres(d.legajos), (std::vector<std::string>{"", "ACOSTA", "MOLINA", "PEREZ"}));

  EXPECT_EQ(GuardarLegajos(d, p.entorno.carpeta), EstadoArchivoLegajos::Ok);
  EXPECT_EQ(p.Leer("Emples00.TXT"), LineaLegajo({"ACOSTA", "2", "20", ""}) + "\r\n" +
                                        LineaLegajo({"MOLINA", "3", "30", ""}) + "\r\n" +
                                        LineaLegajo({"PEREZ", "1", "10", "ADM"}) + "\r\n");

  // A table of blank rows deletes the file; loading again gives nothing.
  TablaLegajos vacia;
  vacia.Agregar(Legajo{});
  d.legajos = vacia;
  EXPECT_EQ(GuardarLegajos(d, p.entorno.carpeta), EstadoArchivoLegajos::Ok);
  EXPECT_FALSE(p.Existe("Emples00.TXT"));
  EXPECT_EQ(CargarLegajos(d, p.entorno.carpeta), EstadoArchivoLegajos::SinArchivo);
  EXPECT_EQ(d.legajos.CantLegajos(), 0);
}

TEST(ArchivoLegajos, names_sort_numbers_first_then_text_without_regard_to_case_or_accents) {
  TablaLegajos t;
  for (const char* n : {"PEREZ", "10", "\xC1LVAREZ", "NU\xD1" "EZ", "9", "acosta", "NUNEZ", "ZAPATA", "ALVAREZ"})
    t.Agregar(Legajo{n, "", "", ""});
  t.Ordenar();
  EXPECT_EQ(Nombres(t), (std::vector<std::string>{"9", "10", "acosta", "ALVAREZ", "\xC1LVAREZ", "NUNEZ",
                                                  "NU\xD1" "EZ", "PEREZ", "ZAPATA"}));
}

TEST(ArchivoLegajos, a_file_name_from_the_settings_is_taken_only_as_a_bare_name_in_the_program_folder) {
  EntornoPrueba p;
  p.Escribir("sub/Emples01.TXT", LineaLegajo({"AFUERA", "1", "1", ""}) + "\r\n");
  for (const char* nombre : {"../Emples01.dat", "sub/Emples01.dat", "sub\\Emples01.dat", "/etc/passwd",
                             "..", "C:\\x\\E.dat", "Emp\nles.dat"}) {
    DatosMaestros d;
    d.actual.EmpresaArchivoLegajos = nombre;
    EXPECT_EQ(CargarLegajos(d, p.entorno.carpeta), EstadoArchivoLegajos::NombreInvalido) << nombre;
    EXPECT_EQ(d.legajos.CantLegajos(), 0);
    d.legajos.Agregar(Legajo{"X", "1", "1", ""});
    EXPECT_EQ(GuardarLegajos(d, p.entorno.carpeta), EstadoArchivoLegajos::NombreInvalido) << nombre;
  }
  EXPECT_EQ(p.Leer("sub/Emples01.TXT"), LineaLegajo({"AFUERA", "1", "1", ""}) + "\r\n");

  // A name of another case finds the file, as on the system the files come from.
  p.Escribir("EMPLES02.txt", LineaLegajo({"UNO", "1", "1", ""}) + "\r\n");
  DatosMaestros d;
  d.actual.EmpresaArchivoLegajos = "Emples02.dat";
  EXPECT_EQ(CargarLegajos(d, p.entorno.carpeta), EstadoArchivoLegajos::Ok);
  EXPECT_EQ(d.legajos.CantLegajos(), 1);

  // No name, or a name shorter than four characters kept as it is.
  EXPECT_EQ(NombreArchivoTXT("abc"), "abc");
  d.actual.EmpresaArchivoLegajos = "";
  EXPECT_EQ(CargarLegajos(d, p.entorno.carpeta), EstadoArchivoLegajos::SinNombre);
  EXPECT_EQ(GuardarLegajos(d, p.entorno.carpeta), EstadoArchivoLegajos::SinNombre);
}

TEST(TablaLegajos, a_card_is_found_by_value_among_named_rows_and_the_index_follows_every_change) {
  TablaLegajos t;
  t.Agregar(Legajo{"", "", "", ""});
  t.Agregar(Legajo{"ACOSTA", "1", "123", ""});
  t.Agregar(Legajo{"BRUNO", "2", "456", ""});
  EXPECT_EQ(t.BuscarTarjeta("00123"), 2);
  EXPECT_EQ(t.BuscarTarjeta("0"), 0);  // the blank row's empty card is no card
  EXPECT_EQ(t.BuscarTarjeta("123", 2), 0);
  t.Fijar(3, Legajo{"BRUNO", "2", "789", ""});
  EXPECT_EQ(t.BuscarTarjeta("456"), 0);
  EXPECT_EQ(t.BuscarTarjeta("789"), 3);
  t.Eliminar(1);
  EXPECT_EQ(t.BuscarTarjeta("789"), 2);
  t.Agregar(Legajo{"AAA", "3", "123", ""});
  t.Ordenar();
  // Two rows with one card (a file may hold them): the first in order.
  EXPECT_EQ(t.BuscarTarjeta("123"), 1);
  EXPECT_EQ(t[1].Nombre, "AAA");
  EXPECT_EQ(t.BuscarTarjeta("123", 1), 2);
}

TEST(ArchivoLegajos, a_file_saved_as_utf8_reads_in_its_columns_and_is_written_back_in_the_systems_encoding) {
  // "PEÑA" saved by an editor in UTF-8: the Ñ takes two bytes, which would
  // shift every later column by one (employee 501 with schedule ADM read
  // as 50 and 1ADM).
  EntornoPrueba p;
  const std::string cp1252 = LineaLegajo({"PE\xD1" "A JUAN", "501", "10", "ADM"});
  std::string utf8 = cp1252;
  utf8.replace(utf8.find('\xD1'), 1, "\xC3\x91");
  for (const std::string& bom : {std::string(), std::string("\xEF\xBB\xBF")}) {
    p.Escribir("Emples00.TXT", bom + utf8 + "\r\n");
    DatosMaestros d;
    d.actual.EmpresaArchivoLegajos = "Emples00.TXT";
    ASSERT_EQ(CargarLegajos(d, p.entorno.carpeta), EstadoArchivoLegajos::Ok);
    ASSERT_EQ(d.legajos.CantLegajos(), 1);
    EXPECT_EQ(d.legajos[1].Nombre, "PE\xD1" "A JUAN");
    EXPECT_EQ(d.legajos[1].NumeroLegajo, "501");
    EXPECT_EQ(d.legajos[1].Horario, "ADM");
    ASSERT_EQ(GuardarLegajos(d, p.entorno.carpeta), EstadoArchivoLegajos::Ok);
    EXPECT_EQ(p.Leer("Emples00.TXT"), cp1252 + "\r\n");
  }
  // A file in the system's encoding is taken as it is.
  p.Escribir("Emples00.TXT", cp1252 + "\r\n");
  DatosMaestros d;
  d.actual.EmpresaArchivoLegajos = "Emples00.TXT";
  ASSERT_EQ(CargarLegajos(d, p.entorno.carpeta), EstadoArchivoLegajos::Ok);
  EXPECT_EQ(d.legajos[1].Nombre, "PE\xD1" "A JUAN");
}

}  // namespace
}  // namespace vw
