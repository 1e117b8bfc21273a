// What the older fingerprint window keeps on disk: person files, the
// sensor lists and the employee export, with only names of the form
// "Person-<digits>.imd" ever used.
#include "fingerprint/person_files.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "masterdata/legajo.h"
#include "platform/testing/entorno_prueba.h"

namespace vw::huella::anterior {
namespace {

CamposPersona Campos(std::initializer_list<std::string> c) {
  CamposPersona campos;
  std::size_t i = 0;
  for (const auto& t : c) campos[i++] = t;
  return campos;
}

// The fingerprint part holds one reference, finger 6 with three bytes. The explicit length of 9 is
// needed because the literal contains zeros, which would otherwise end the string.
std::string Registro(uint16_t id, CamposPersona campos) {
  return ArmarRegistroPersona(ArmarDatosPersona(id, campos), std::string("\x01\x00\x05\x00\x06\x00xyz", 9));
}

TEST(PersonFiles, a_person_file_holds_the_record_for_its_owner_only_and_reads_back_as_a_row) {
  EntornoPrueba ep;
  ::umask(022);
  const std::string r = Registro(12, Campos({"ABCD", "EFGHI"}));
  ASSERT_TRUE(GrabarArchivoPersona(ep.entorno.carpeta, 12, r));
  EXPECT_EQ(ep.Leer("FPPerson/Person-12.imd"), r);
  struct stat st{};
  ::stat((ep.entorno.carpeta / "FPPerson/Person-12.imd").c_str(), &st);
  // With the umask at 022 an ordinary new file would be readable by others, so 0600 shows that the
  // mode is set on purpose.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  const auto filas = LeerPersonasDeDisco(ep.entorno.carpeta);
  ASSERT_EQ(filas.size(), 1u);
  EXPECT_EQ(filas[0].Id, "12");
  EXPECT_EQ(filas[0].campos, Campos({"ABCD", "EFGHI"}));
  EXPECT_EQ(filas[0].registro, r);
  EXPECT_TRUE(ExisteArchivoPersona(ep.entorno.carpeta, 12));
  EXPECT_TRUE(BorrarArchivoPersona(ep.entorno.carpeta, 12));
  // Deleting a file that is already gone reports failure.
  EXPECT_FALSE(BorrarArchivoPersona(ep.entorno.carpeta, 12));
}

TEST(PersonFiles, only_person_names_of_digits_are_taken) {
  struct Caso {
    const char* nombre;
    std::optional<uint16_t> id;
  };
  // Upper and lower case are equal and leading zeros are dropped. 70000 does not fit a 16-bit id,
  // and anything other than digits between the dash and the extension is refused, which keeps path
  // parts out.
  const std::vector<Caso> casos{
      {"Person-7.imd", 7},        {"person-0012.IMD", 12}, {"Person-.imd", std::nullopt},
      {"Person-1a.imd", std::nullopt}, {"Person-../x.imd", std::nullopt}, {"Person-70000.imd", std::nullopt},
      {"Persona-7.imd", std::nullopt}, {"Person-7.imd.bak", std::nullopt},
  };
  for (const Caso& c : casos) EXPECT_EQ(IdDeArchivoPersona(c.nombre), c.id) << c.nombre;
  // A typed id may have spaces around it and must lie between 1 and 65000, a tighter limit than 16
  // bits would give.
  EXPECT_EQ(IdTecleado(" 65000 "), 65000);
  EXPECT_EQ(IdTecleado("0"), std::nullopt);
  EXPECT_EQ(IdTecleado("65001"), std::nullopt);
  EXPECT_EQ(IdTecleado("12a"), std::nullopt);
}

TEST(PersonFiles, the_disk_lists_every_person_file_by_id_and_skips_others) {
  EntornoPrueba ep;
  // The ids are saved out of order and chosen so that sorting by text would fail: it would put
  // Person-200 before Person-30 and Person-4.
  for (uint16_t id : {30, 4, 200}) ASSERT_TRUE(GrabarArchivoPersona(ep.entorno.carpeta, id, Registro(id, Campos({"X"}))));
  ep.Escribir("FPPerson/Person-x.imd", "junk");
  ep.Escribir("FPPerson/notas.txt", "junk");
  EXPECT_EQ(ArchivosDePersonas(ep.entorno.carpeta),
            (std::vector<std::string>{"Person-4.imd", "Person-30.imd", "Person-200.imd"}));
}

TEST(PersonFiles, sensor_lists_are_named_by_sensor_and_serial_and_read_only_person_names) {
  // Sensors 1 and 2 take the letters A and B, and sensor 0 gets x. A serial with path characters
  // gives an empty name, so it never becomes part of a path.
  EXPECT_EQ(NombreListaSensor(1, "00123"), "FPA00123.TXT");
  EXPECT_EQ(NombreListaSensor(2, "00123"), "FPB00123.TXT");
  EXPECT_EQ(NombreListaSensor(0, "00123"), "FPx00123.TXT");
  EXPECT_EQ(NombreListaSensor(1, "../x"), "");

  EntornoPrueba ep;
  // The blank id writes no line at all.
  ASSERT_TRUE(GuardarListaSensor(ep.entorno.carpeta, "FPB00123.TXT", {"5", "", "17"}));
  EXPECT_EQ(ep.Leer("FPB00123.TXT"), "Person-5.imd\r\nPerson-17.imd\r\n");
  ep.Escribir("FPA00123.TXT", "Person-3.imd\r\n../../etc/passwd\r\nPerson-.imd\r\nPerson-9.imd\r\n");
  // Lines that are not person file names are dropped one by one and the good ones after them are
  // still read.
  EXPECT_EQ(LeerListaSensor(ep.entorno.carpeta, "FPA00123.TXT"),
            (std::vector<std::string>{"Person-3.imd", "Person-9.imd"}));
  EXPECT_TRUE(LeerListaSensor(ep.entorno.carpeta, "FPx00123.TXT").empty());
  EXPECT_TRUE(BorrarListaSensor(ep.entorno.carpeta, "FPB00123.TXT"));
  EXPECT_FALSE(ep.Existe("FPB00123.TXT"));
}

TEST(PersonFiles, the_export_writes_employees_the_employee_loader_reads_back) {
  EntornoPrueba ep;
  FilaPersona f;
  f.Id = "12";
  // The fields are trimmed and joined with one space, so this name is exported as ANA GOMEZ.
  f.campos = Campos({" ANA ", "GOMEZ"});
  FilaPersona larga;
  larga.Id = "65000";
  larga.campos = Campos({std::string(40, 'N')});
  ASSERT_TRUE(ExportarLegajos(ep.entorno.carpeta, {f, larga}));
  const std::string texto = ep.Leer("Emples00.TXT");
  const std::string primera = texto.substr(0, texto.find("\r\n"));
  EXPECT_EQ(primera.size(), 60u);
  const Legajo l = LeerLineaLegajo(primera);
  EXPECT_EQ(l.Tarjeta, "12");
  EXPECT_EQ(l.NumeroLegajo, "12");
  EXPECT_EQ(l.Nombre, "ANA GOMEZ");
  EXPECT_EQ(l.Horario, kHorarioExportado);
  // The name column holds 30 characters, so the 40-letter name is cut to fit.
  EXPECT_EQ(LeerLineaLegajo(texto.substr(texto.find("\r\n") + 2)).Nombre, std::string(30, 'N'));

  // An export file already there under another case is the one replaced.
  EntornoPrueba otro;
  otro.Escribir("emples00.txt", "viejo\r\n");
  ASSERT_TRUE(ExportarLegajos(otro.entorno.carpeta, {f}));
  EXPECT_EQ(LeerLineaLegajo(otro.Leer("emples00.txt")).Tarjeta, "12");
  // Where the file system ignores case both names open the same file, so this fails only if a
  // second file with other contents was made.
  EXPECT_FALSE(otro.Existe("Emples00.TXT") && otro.Leer("Emples00.TXT") != otro.Leer("emples00.txt"));
}

// The grid always has at least one row, blank when there are no persons, so the row count and the
// person count differ when it is empty.
TEST(PersonGrid, a_grid_keeps_one_row_and_fills_its_blank_row_first) {
  GrillaPersonas g;
  EXPECT_EQ(g.CantidadFilas(), 1u);
  EXPECT_EQ(g.Personas(), 0);
  g.Agregar(FilaDeRegistro(Registro(5, Campos({"B"}))));
  EXPECT_EQ(g.CantidadFilas(), 1u);
  g.Agregar(FilaDeRegistro(Registro(3, Campos({"A"}))));
  EXPECT_EQ(g.Ids(), (std::vector<std::string>{"5", "3"}));
  EXPECT_EQ(g.Buscar("3"), 1u);
  // An empty id is never found, so a blank row cannot be taken for a person.
  EXPECT_EQ(g.Buscar(""), std::nullopt);
  g.Ordenar(0);
  EXPECT_EQ(g.Ids(), (std::vector<std::string>{"3", "5"}));
  // Column 1 is the first field: A belongs to person 3 and B to person 5, so the order stays the
  // same as by id.
  g.Ordenar(1);
  EXPECT_EQ(g.Ids(), (std::vector<std::string>{"3", "5"}));
  g.Eliminar(0);
  // Removing the last person leaves a blank row in its place.
  g.Eliminar(0);
  EXPECT_EQ(g.CantidadFilas(), 1u);
  EXPECT_EQ(g.Personas(), 0);
}

}  // namespace
}  // namespace vw::huella::anterior
