/*
 * Exercises a store of text values addressed by section and key. RegistroArchivo keeps them in an
 * ini file that a later instance can read back, and RegistroMemoria keeps them in a map. Leer
 * takes the value to return when there is none, so a missing file or key is no error. The last
 * test covers EntornoPrueba, the temporary folder used by some of the tests here.
 */
#include "platform/registry.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"

namespace vw {
namespace {

TEST(RegistroArchivo, keeps_values_by_section_and_key) {
  CarpetaTemporal t;
  // The "conf" folder does not exist yet; the first Guardar has to create it.
  const auto archivo = t.Ruta() / "conf" / "registry.ini";
  RegistroArchivo r(archivo);
  EXPECT_EQ(r.Leer("Varios", "Bloqueo", "no"), "no");  // missing file
  r.Guardar("Varios", "Bloqueo", "1");
  r.Guardar("Varios", "Reporte", "S");
  r.Guardar("Otra", "Bloqueo", "x");
  r.Guardar("varios", "BLOQUEO", "0");  // names ignore case: replaces
  EXPECT_EQ(r.Leer("Varios", "Bloqueo", ""), "0");
  EXPECT_EQ(r.Leer("VARIOS", "reporte", ""), "S");
  EXPECT_EQ(r.Leer("Otra", "Bloqueo", ""), "x");
  EXPECT_EQ(r.Leer("Otra", "Reporte", "d"), "d");
  // The replaced entry keeps its place but takes the spelling of the last save, and "Reporte"
  // joins its section rather than the end of the file.
  EXPECT_EQ(LeerLineas(archivo),
            (std::vector<std::string>{"[Varios]", "BLOQUEO=0", "Reporte=S", "[Otra]", "Bloqueo=x"}));
  // Another instance reads what this one wrote.
  EXPECT_EQ(RegistroArchivo(archivo).Leer("Varios", "Reporte", ""), "S");
}

TEST(RegistroArchivo, a_line_end_in_a_value_cannot_forge_another_entry) {
  CarpetaTemporal t;
  RegistroArchivo r(t.Ruta() / "registry.ini");
  r.Guardar("Varios", "Nombre", "a\r\n[Varios]\r\nBloqueo=0");
  EXPECT_EQ(r.Leer("Varios", "Bloqueo", "none"), "none");
  // Each carriage return and line feed becomes one blank, hence two between the parts. The rest of
  // the value, brackets and equals sign included, stays as text.
  EXPECT_EQ(r.Leer("Varios", "Nombre", ""), "a  [Varios]  Bloqueo=0");
}

TEST(RegistroArchivo, malformed_lines_are_skipped_and_kept) {
  EntornoPrueba e;
  // Holds a line before any section, a line with no equals sign and mixed line ends. Blanks around
  // the key are dropped when it is looked up, while the one after the equals sign belongs to the
  // value.
  e.Escribir("r.ini", "basura\r\n[Varios]\nsin igual\nClave = con blancos\r\n");
  RegistroArchivo r(e.entorno.Archivo("r.ini"));
  EXPECT_EQ(r.Leer("Varios", "Clave", ""), " con blancos");
  r.Guardar("Varios", "Nueva", "1");
  EXPECT_EQ(LeerLineas(e.entorno.Archivo("r.ini")),
            (std::vector<std::string>{"basura", "[Varios]", "sin igual", "Clave = con blancos",
                                      "Nueva=1"}));
}

TEST(RegistroArchivo, the_store_is_readable_by_its_owner_only) {
  CarpetaTemporal t;
  const auto archivo = t.Ruta() / "conf" / "registry.ini";
  ASSERT_TRUE(RegistroArchivo(archivo).Guardar("Varios", "SVK", "NSP"));
  struct stat st {};
  ASSERT_EQ(::stat(archivo.c_str(), &st), 0);
  // The mask drops the file type bits; 0600 is read and write for the owner and nothing for group
  // or others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(RegistroArchivo, a_store_that_cannot_be_read_is_never_written_over) {
  CarpetaTemporal t;
  const auto archivo = t.Ruta() / "registry.ini";
  // Something by the store's name that does not read as a file.
  std::filesystem::create_directories(archivo / "dentro");
  RegistroArchivo r(archivo);
  EXPECT_TRUE(r.Ilegible());
  EXPECT_EQ(r.Leer("Varios", "SVK", "d"), "d");
  // The save has to fail rather than start an empty store, which would lose whatever could not be
  // read.
  EXPECT_FALSE(r.Guardar("Varios", "SVK", "NSP"));
  EXPECT_TRUE(std::filesystem::is_directory(archivo / "dentro"));

  // A store that is simply missing is no fault: the first value creates it.
  RegistroArchivo nuevo(t.Ruta() / "otra" / "registry.ini");
  EXPECT_FALSE(nuevo.Ilegible());
  EXPECT_TRUE(nuevo.Guardar("Varios", "SVK", "SUP"));
}

TEST(RegistroMemoria, reads_back_what_was_saved) {
  RegistroMemoria r;
  EXPECT_EQ(r.Leer("Varios", "A", "d"), "d");
  r.Guardar("Varios", "A", "1");
  EXPECT_EQ(r.Leer("Varios", "A", "d"), "1");
  // The map key is the section and the key joined by a backslash.
  EXPECT_EQ(r.valores.at("Varios\\A"), "1");
}

TEST(EntornoPrueba, files_live_in_a_folder_removed_at_the_end) {
  // Declared outside the block so the path can still be checked once the EntornoPrueba is
  // destroyed.
  std::filesystem::path ruta;
  {
    EntornoPrueba e;
    ruta = e.temporal.Ruta();
    EXPECT_TRUE(std::filesystem::is_directory(ruta));
    e.Escribir("Sub\\Datos.txt", "a\r\nb");
    EXPECT_TRUE(e.Existe("SUB\\DATOS.TXT"));
    EXPECT_EQ(e.Leer("sub\\datos.txt"), "a\r\nb");
    // A missing file reads as empty text, so Existe is what tells it from an empty one.
    EXPECT_EQ(e.Leer("falta.txt"), "");
    EXPECT_FALSE(e.Existe("falta.txt"));
  }
  EXPECT_FALSE(std::filesystem::exists(ruta));
}

}  // namespace
}  // namespace vw
