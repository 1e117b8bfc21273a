// Template files and the names file: their layout, their copies and who may
// read them.
#include "fingerprint/template_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "fingerprint/names_file.h"
#include "fingerprint/tests/template_fixture.h"
#include "platform/testing/entorno_prueba.h"
#include "platform/testing/file_size_limit.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw::huella {
namespace {

// The struct starts zeroed, so a path stat cannot read gives mode 0, which fails a comparison with
// 0600 instead of comparing leftover memory. The mask 0777 drops the file-type bits and keeps the
// permissions alone.
mode_t Modo(const std::filesystem::path& p) {
  struct stat st{};
  ::stat(p.c_str(), &st);
  return st.st_mode & 0777;
}

// The number is padded with zeros to ten digits, which 2000000000 already fills. A name without a
// number gives 0. A quality is stored as one less than its value, right-aligned in two characters:
// 6 becomes " 5" and 57 becomes "56".
TEST(TemplateFile, names_and_identifiers) {
  EXPECT_EQ(NombreArchivoHuella(7), "H0000000007.hul");
  EXPECT_EQ(NombreArchivoHuella(2000000000), "H2000000000.hul");
  EXPECT_EQ(IdeDeNombreArchivo("H0000000123.hul"), 123);
  EXPECT_EQ(IdeDeNombreArchivo("Habc.hul"), 0);
  EXPECT_EQ(CampoCalidad(6), " 5");
  EXPECT_EQ(CampoCalidad(57), "56");
}

// The parts add up as 30 bytes of name, 2 of count, 3 of record length, then for the one template
// 2 of quality, 1 of finger and 385 of record: 35 + 388 = 423. The record length counts the LF,
// hence 385 for 384 bytes of template.
TEST(TemplateFile, one_template_lays_out_as_423_bytes) {
  const std::string b = ContenidoArchivoHuella(Persona(1));
  ASSERT_EQ(b.size(), 423u);
  EXPECT_EQ(b.substr(30, 2), "01");
  EXPECT_EQ(b.substr(32, 3), "385");
  EXPECT_EQ(b.substr(35, 2), "56");
  EXPECT_EQ(b[37], '0');
  EXPECT_EQ(b.substr(38, 384), std::string(384, 'a'));
  EXPECT_EQ(b[422], '\n');
  // Reading the bytes and laying them out again has to give the same bytes, so a field lost or
  // shifted by either direction shows here.
  IdeEnMemoria leido;
  LeerContenidoHuella(b, leido);
  EXPECT_EQ(ContenidoArchivoHuella(leido), b);
}

TEST(TemplateFile, only_a_file_read_whole_gives_a_person_and_an_unreadable_one_is_never_written_back) {
  // Two templates take 35 + 2 * 388 = 811 bytes. The damaged variants below start from this valid
  // content and change one thing each.
  const std::string dos = ContenidoArchivoHuella(Persona(2));  // 811 bytes
  struct Caso {
    const char* nombre;
    std::string bytes;
  };
  std::string otroLargo = dos;
  // Offset 32 is the record length. The bytes after it still follow 385, so the header no longer
  // agrees with the data.
  otroLargo.replace(32, 3, "400");
  std::string sinLf = dos;
  sinLf.back() = 'x';
  std::string cuenta = dos;
  // Offset 30 is the count. A blank in place of the leading zero is enough for the file to be
  // refused, though the number would still be 2.
  cuenta.replace(30, 2, " 2");
  // The second case stops 200 bytes into the second record: 35 of header, 6 for two qualities and
  // two fingers, 385 for the first record. The first template is complete there, and still nothing
  // of it may be kept.
  const std::vector<Caso> casos{
      {"empty", ""},
      {"cut inside its second template", dos.substr(0, 35 + 6 + 385 + 200)},
      {"cut inside its header", dos.substr(0, 20)},
      {"seven bytes of garbage", "\x01garbag"},
      {"a record more than its count", dos + Template('z')},
      {"another record length", otroLargo},
      {"a record without its LF", sinLf},
      {"a count that is no two digits", cuenta},
  };
  for (const Caso& k : casos) {
    // The person starts with three templates and identifier 77, so the checks below prove that a
    // failed read empties the old data rather than leaving it, while the identifier survives.
    IdeEnMemoria p = Persona(3, 77);
    EXPECT_FALSE(LeerContenidoHuella(k.bytes, p)) << k.nombre;
    EXPECT_TRUE(p.Ilegible) << k.nombre;
    EXPECT_EQ(p.Ide, 77) << k.nombre;
    EXPECT_TRUE(p.Nombre.empty() && p.Cantidad.empty() && p.Calidades.empty() && p.Dedos.empty() &&
                p.Templates.empty())
        << k.nombre;
  }
  IdeEnMemoria p;
  ASSERT_TRUE(LeerContenidoHuella(dos, p));
  EXPECT_FALSE(p.Ilegible);
  EXPECT_EQ(ContenidoArchivoHuella(p), dos);
  // A person whose templates were all deleted is a whole file too.
  ASSERT_TRUE(LeerContenidoHuella(ContenidoArchivoHuella(Persona(0)), p));
  // The content here is the 35-byte header alone. The same object held two templates a moment ago,
  // so 0 also shows that a successful read replaces them.
  EXPECT_EQ(p.CantidadTemplates(), 0);

  // On disk: listed as unreadable, loaded as nothing, and not replaced by it.
  EntornoPrueba t;
  ArchivosHuella a(t.temporal.Ruta());
  ASSERT_TRUE(a.CrearCarpetas());
  ASSERT_TRUE(a.GuardarIdeEnDisco(3, Persona(1)));
  // Written directly, past the class, because saving through it would not produce a truncated
  // file.
  t.Escribir("HUELLAS/H0000000011.hul", casos[1].bytes);
  const auto lista = a.Listar();
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_FALSE(lista[0].ilegible);
  EXPECT_TRUE(lista[1].ilegible);
  EXPECT_EQ(lista[1].ide, 11);
  EXPECT_EQ(lista[1].cantidad, 0);
  EXPECT_EQ(a.CargarIdeEnMemoria(11, p), LecturaHuella::Ilegible);
  EXPECT_TRUE(p.Ilegible);
  EXPECT_EQ(p.CantidadTemplates(), 0);
  // The person just loaded is empty and marked unreadable. Writing it would replace the damaged
  // file with one of no templates and lose the first template's bytes, so the save has to refuse.
  const ResultadoHuellas r = a.GuardarIdeEnDisco(11, p);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.mensaje, "Archivo H0000000011.hul ilegible: no se puede leer entero y no se reemplaza.");
  EXPECT_EQ(t.Leer("HUELLAS/H0000000011.hul"), casos[1].bytes);
  // The same object still carries the unreadable mark from 11, and loading a good file works
  // regardless. A missing file has its own result, distinct from an unreadable one.
  EXPECT_EQ(a.CargarIdeEnMemoria(3, p), LecturaHuella::Leida);
  EXPECT_EQ(a.CargarIdeEnMemoria(4, p), LecturaHuella::NoExiste);
}

TEST(TemplateFile, saving_writes_both_copies_for_the_owner_only_and_deleting_keeps_the_backup) {
  EntornoPrueba t;
  ArchivosHuella a(t.temporal.Ruta());
  ::umask(022);
  ASSERT_TRUE(a.GuardarIdeEnDisco(123, Persona(3)));
  const auto principal = a.Carpeta() / "H0000000123.hul";
  const auto respaldo = a.CarpetaRespaldo() / "H0000000123.hul";
  EXPECT_EQ(LeerArchivo(principal), ContenidoArchivoHuella(Persona(3)));
  EXPECT_EQ(LeerArchivo(respaldo), LeerArchivo(principal));
  // Under the umask of 022 set above, a file created with the usual 0666 would end up as 0644.
  // Getting 0600 shows that the restriction comes from the save and not from the process's mask.
  EXPECT_EQ(Modo(principal), 0600u);
  EXPECT_EQ(Modo(respaldo), 0600u);

  IdeEnMemoria p;
  a.CargarIdeEnMemoria(123, p);
  EXPECT_EQ(p.Ide, 123);
  EXPECT_EQ(p.CantidadTemplates(), 3);
  EXPECT_EQ(p.Dedos, "012");

  ASSERT_TRUE(a.EliminarHuellaDisco(123));
  EXPECT_FALSE(a.Existe(123));
  EXPECT_TRUE(std::filesystem::exists(respaldo));
  // Loading a person without a file empties the name and templates but leaves the fingers, so a
  // caller that reuses one object cannot take the fingers as a sign that something was loaded.
  a.CargarIdeEnMemoria(123, p);
  EXPECT_TRUE(p.Nombre.empty());
  EXPECT_TRUE(p.Templates.empty());
  EXPECT_EQ(p.Dedos, "012");  // kept from the person loaded before
}

TEST(TemplateFile, a_failed_write_leaves_the_earlier_file_whole) {
  EntornoPrueba t;
  ArchivosHuella a(t.temporal.Ruta());
  ASSERT_TRUE(a.GuardarIdeEnDisco(5, Persona(2)));
  const auto antes = LeerArchivo(a.Carpeta() / "H0000000005.hul");
  // The disk takes no more than 1000 bytes a file (root too): the new
  // content, 1587 bytes, cannot be written.
  const ResultadoHuellas r = [&] {
    // The limit lives only inside the lambda, so it covers this one save and is gone before the
    // files are read back. The earlier content, 811 bytes, fits under it; the new one does not.
    LimiteDeTamano limite(1000);
    return a.GuardarIdeEnDisco(5, Persona(4));
  }();
  EXPECT_FALSE(r);
  EXPECT_EQ(LeerArchivo(a.Carpeta() / "H0000000005.hul"), antes);
  EXPECT_EQ(LeerArchivo(a.CarpetaRespaldo() / "H0000000005.hul"), antes);
}

TEST(TemplateFile, a_person_with_more_templates_than_a_file_holds_is_refused) {
  EntornoPrueba t;
  ArchivosHuella a(t.temporal.Ruta());
  // The fixture gives ten consistent templates; the count and the records are then raised to
  // eleven. The refusal names that count and comes before a file exists under identifier 9.
  IdeEnMemoria p = Persona(10);
  p.Cantidad = "11";
  p.Templates += Template('z');
  const ResultadoHuellas r = a.GuardarIdeEnDisco(9, p);
  EXPECT_FALSE(r);
  EXPECT_NE(r.mensaje.find("11 huellas"), std::string::npos);
  EXPECT_FALSE(a.Existe(9));
}

TEST(TemplateFile, the_disk_list_is_sorted_by_identifier) {
  EntornoPrueba t;
  ArchivosHuella a(t.temporal.Ruta());
  EXPECT_TRUE(a.Listar().empty());
  // Saved in descending order, so a list in order of creation would fail. Habc.hul has valid
  // content but no number in its name: it is listed under 0 and therefore sorts first.
  ASSERT_TRUE(a.GuardarIdeEnDisco(20, Persona(2)));
  ASSERT_TRUE(a.GuardarIdeEnDisco(3, Persona(1)));
  t.Escribir("HUELLAS/Habc.hul", ContenidoArchivoHuella(Persona(1)));
  const auto lista = a.Listar();
  ASSERT_EQ(lista.size(), 3u);
  EXPECT_EQ(lista[0].ide, 0);
  EXPECT_EQ(lista[1].ide, 3);
  EXPECT_EQ(lista[2].ide, 20);
  EXPECT_EQ(lista[2].nombre, "PEREZ JUAN");
  EXPECT_EQ(lista[2].cantidad, 2);
}

TEST(TemplateFile, numbers_no_int64_holds_name_identifier_0_as_names_without_a_number_do) {
  struct Caso {
    const char* nombre;
    int64_t ide;
  };
  // The number may carry an exponent: 9e18 fits below the int64 maximum of about 9.22e18 and is
  // kept, while twenty nines and both signs of 1e300 fall outside and give 0.
  const Caso casos[] = {
      {"H0000000123.hul", 123},
      {"H99999999999999999999.hul", 0},
      {"H1e300.hul", 0},
      {"H-1e300.hul", 0},
      {"H9e18.hul", 9000000000000000000},
  };
  for (const auto& c : casos) EXPECT_EQ(IdeDeNombreArchivo(c.nombre), c.ide) << c.nombre;

  EntornoPrueba t;
  ArchivosHuella a(t.temporal.Ruta());
  ASSERT_TRUE(a.GuardarIdeEnDisco(3, Persona(1)));
  // An out-of-range number costs the file its identifier only. It stays in the list with its name,
  // so it can still be seen.
  t.Escribir("HUELLAS/H99999999999999999999.hul", ContenidoArchivoHuella(Persona(2, 0, "GRANDE")));
  const auto lista = a.Listar();
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_EQ(lista[0].ide, 0);
  EXPECT_EQ(lista[0].nombre, "GRANDE");
  EXPECT_EQ(lista[1].ide, 3);
}

TEST(NamesFile, a_line_whose_number_no_int64_holds_names_identifier_0_and_stays) {
  EntornoPrueba t;
  const auto& c = t.temporal.Ruta();
  ASSERT_TRUE(ArchivosHuella(c).CrearCarpetas());
  // Each line is ten characters of identifier, then the name, then CR LF. The short numbers are
  // padded with blanks to that width: 5 + 5 for 1e300 and 6 + 4 for -1e300.
  t.Escribir("HUELLAS/HuelNomb.txt", "1e300     LEJOS\r\n-1e300    MAS LEJOS\r\n0000000007SIETE\r\n");
  auto nombres = LeerArchivoDeNombres(c);
  ASSERT_EQ(nombres.size(), 3u);
  EXPECT_EQ(nombres[0].ide, 0);
  EXPECT_EQ(nombres[0].nombre, "LEJOS");
  EXPECT_EQ(nombres[1].ide, 0);
  EXPECT_EQ(nombres[2].ide, 7);
  // Naming another identifier leaves those lines as they were.
  ASSERT_TRUE(GuardarEnArchivoDeNombres(c, "OCHO", 8));
  nombres = LeerArchivoDeNombres(c);
  ASSERT_EQ(nombres.size(), 4u);
  EXPECT_EQ(nombres[0].nombre, "LEJOS");
  // A new identifier goes to the end, after the three lines already there.
  EXPECT_EQ(nombres[3].ide, 8);
}

TEST(NamesFile, renaming_twice_keeps_one_line_in_its_place_and_the_last_line_wins) {
  EntornoPrueba t;
  const auto& c = t.temporal.Ruta();
  ASSERT_TRUE(ArchivosHuella(c).CrearCarpetas());
  ASSERT_TRUE(GuardarEnArchivoDeNombres(c, NombreDeArchivo("UNO"), 1));
  ASSERT_TRUE(GuardarEnArchivoDeNombres(c, NombreDeArchivo("DOS"), 2));
  // Identifier 1 already has a line, so its name is replaced there and no third line appears.
  ASSERT_TRUE(GuardarEnArchivoDeNombres(c, NombreDeArchivo("UNO BIS"), 1));
  const auto nombres = LeerArchivoDeNombres(c);
  ASSERT_EQ(nombres.size(), 2u);
  EXPECT_EQ(nombres[0].ide, 1);
  EXPECT_EQ(nombres[0].nombre, NombreDeArchivo("UNO BIS"));
  EXPECT_EQ(t.Leer("HUELLAS/HuelNomb.txt").substr(0, 12), "0000000001UN");

  std::vector<FilaNombrada> filas{{2, "viejo"}, {7, "sin linea"}};
  // Identifier 2 comes twice and the later "B" wins. The 9 has no row and adds none, and row 7,
  // which no line names, keeps the name it had.
  CargarLosNombres({{2, "A"}, {9, "nadie"}, {2, "B"}}, filas);
  EXPECT_EQ(filas[0].nombre, "B");
  EXPECT_EQ(filas[1].nombre, "sin linea");
}

}  // namespace
}  // namespace vw::huella
