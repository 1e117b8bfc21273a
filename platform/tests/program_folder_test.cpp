/*
 * Exercises how names given with backslashes, any case and Windows-1252 letters are matched to
 * real files on a case-sensitive disk. ResolverNombre turns such a name into a path, while
 * ExisteArchivo and ListarArchivos take patterns and MismoArchivo compares two names. The tests
 * build real files in temporary folders through Crear. The last test works on the process
 * environment instead, and has to put it back.
 */
#include "platform/program_folder.h"

#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"

namespace vw {
namespace {
namespace fs = std::filesystem;

// Creates the parent folders first, so a test can name a nested file in one call. A failed ASSERT
// here leaves this helper, not the test that called it.
void Crear(const fs::path& archivo) {
  fs::create_directories(archivo.parent_path());
  ASSERT_TRUE(ReemplazarArchivo(archivo, "x"));
}

TEST(ProgramFolder, names_resolve_ignoring_case_with_backslashes) {
  CarpetaTemporal t;
  const fs::path base = t.Ruta();
  Crear(base / "Datos" / "emples.txt");
  Crear(base / "a" / "B" / "c.TXT");
  Crear(base / "Clocks.txt");
  Crear(base / "clocks.TXT");
  struct Caso {
    std::string nombre;
    fs::path esperado;
  };
  // Each part of a name is looked up on its own, exact spelling first and then ignoring case. From
  // the first part that is not on disk, the spelling asked for is kept: "datos\Nuevo.txt" gives
  // "Datos/Nuevo.txt".
  const Caso casos[] = {
      {"Datos\\emples.txt", base / "Datos" / "emples.txt"},     // exact
      {"DATOS\\EMPLES.TXT", base / "Datos" / "emples.txt"},     // every part by case
      {"datos/Emples.txt", base / "Datos" / "emples.txt"},      // forward slash too
      {"A\\b\\C.txt", base / "a" / "B" / "c.TXT"},              // nested folders
      {".\\a\\\\b\\c.txt", base / "a" / "B" / "c.TXT"},         // "." and doubled separator
      {"Clocks.txt", base / "Clocks.txt"},                      // exact spelling wins
      {"CLOCKS.TXT", base / "Clocks.txt"},                      // first in byte order
      {"datos\\Nuevo.txt", base / "Datos" / "Nuevo.txt"},       // missing file: asked spelling
      {"Otra\\Sub\\X.txt", base / "Otra" / "Sub" / "X.txt"},    // missing folder
      {"", base},
  };
  for (const auto& c : casos) EXPECT_EQ(ResolverNombre(base, c.nombre), c.esperado) << c.nombre;
}

TEST(ProgramFolder, absolute_names_stay_absolute) {
  CarpetaTemporal t;
  CarpetaTemporal otra;
  Crear(otra.Ruta() / "Fichadas.txt");
  const std::string nombre = (otra.Ruta() / "FICHADAS.TXT").string();
  EXPECT_EQ(ResolverNombre(t.Ruta(), nombre), otra.Ruta() / "Fichadas.txt");
  // The same absolute path with every separator turned into a backslash must still be taken as
  // absolute and not be joined to the base folder.
  std::string conBarras = nombre;
  for (char& c : conBarras) {
    if (c == '/') c = '\\';
  }
  EXPECT_EQ(ResolverNombre(t.Ruta(), conBarras), otra.Ruta() / "Fichadas.txt");
}

TEST(ProgramFolder, utf8_names_on_disk_match_windows1252_names) {
  CarpetaTemporal t;
  Crear(t.Ruta() / "a\xC3\xB1o.txt");  // "año.txt" written by another tool in UTF-8
  // \xD1 is the capital of the letter stored on disk as the two bytes C3 B1. The result keeps the
  // bytes on disk, since a converted name would not open the file.
  EXPECT_EQ(ResolverNombre(t.Ruta(), "A\xD1O.TXT"), t.Ruta() / "a\xC3\xB1o.txt");
  // An accented capital A does not match the plain "a" of the file: case is ignored, accents are
  // not.
  EXPECT_FALSE(ExisteArchivo(t.Ruta(), "\xC1\xD1*.txt"));
  EXPECT_TRUE(ExisteArchivo(t.Ruta(), "?\xD1O.*"));
}

TEST(ProgramFolder, pattern_matching_ignores_case) {
  struct Caso {
    std::string nombre;
    std::string patron;
    bool coincide;
  };
  const Caso casos[] = {
      {"VOLCADO.DMP", "*.dmp", true},
      {"volcado.dmp.bak", "*.dmp", false},
      {"EMPLES01.TXT", "emples??.txt", true},
      {"EMPLES1.TXT", "emples??.txt", false},
      {"emples001.txt", "emples??.txt", false},
      {"a.b.c", "*.c", true},
      {"abc", "a*b*c", true},
      {"ac", "a*b*c", false},
      {"SINPUNTO", "*.*", true},                // "*.*" is every file
      {"LEEME", "leeme.*", true},
      {"x.acu", "*", true},
      {"", "*", true},
      {"a", "", false},
      {"\xF1" "and\xFA", "\xD1*\xDA", true},    // Windows-1252 letters
  };
  for (const auto& c : casos)
    EXPECT_EQ(CoincidePatron(c.nombre, c.patron), c.coincide) << c.nombre << " ~ " << c.patron;
}

TEST(ProgramFolder, existence_and_listing_by_pattern) {
  CarpetaTemporal t;
  Crear(t.Ruta() / "B.DMP");
  Crear(t.Ruta() / "a.dmp");
  Crear(t.Ruta() / "c.txt");
  Crear(t.Ruta() / "Acu" / "240101.ACU");
  fs::create_directory(t.Ruta() / "carpeta.dmp");  // folders are not files
  EXPECT_TRUE(ExisteArchivo(t.Ruta(), "*.DMP"));
  EXPECT_FALSE(ExisteArchivo(t.Ruta(), "*.log"));
  // The names come back as spelled on disk and in byte order, where 'B' (0x42) precedes 'a'
  // (0x61).
  EXPECT_EQ(ListarArchivos(t.Ruta(), "*.dmp"), (std::vector<std::string>{"B.DMP", "a.dmp"}));
  EXPECT_TRUE(ExisteArchivo(t.Ruta(), "ACU\\*.acu"));
  EXPECT_FALSE(ExisteArchivo(t.Ruta() / "nada", "*"));
}

TEST(ProgramFolder, two_names_of_one_file) {
  CarpetaTemporal t;
  Crear(t.Ruta() / "LST.HAB");
  Crear(t.Ruta() / "Otra.hab");
  fs::create_directory(t.Ruta() / "sub");
  fs::create_symlink(t.Ruta() / "LST.HAB", t.Ruta() / "sub" / "enlace.hab");
  struct Caso {
    std::string uno, otro;
    bool mismo;
  };
  // Two empty names are not the same file, though two equal names of a file still to be created
  // are.
  const Caso casos[] = {
      {"LST.HAB", "lst.hab", true},                        // by case, as the file is found
      {"LST.HAB", (t.Ruta() / "LST.HAB").string(), true},  // relative and absolute
      {"sub\\..\\LST.HAB", "LST.HAB", true},
      {"sub\\enlace.hab", "LST.HAB", true},                // a link to it
      {"LST.HAB", "Otra.hab", false},
      {"nueva.hab", "nueva.hab", true},                    // not on disk yet
      {"", "", false},
      {"LST.HAB", "", false},
  };
  for (const auto& c : casos) EXPECT_EQ(MismoArchivo(t.Ruta(), c.uno, c.otro), c.mismo) << c.uno << " / " << c.otro;
}

TEST(ProgramFolder, default_folder_follows_the_environment) {
  struct Guardada {
    const char* nombre;
    std::optional<std::string> valor;
  };
  Guardada guardadas[] = {{"VORNWIN_HOME", {}}, {"XDG_DATA_HOME", {}}, {"HOME", {}}};
  // The values are copied into strings because the setenv calls below may invalidate what getenv
  // returned. A variable that was unset stays empty here, apart from one set to "".
  for (auto& g : guardadas) {
    if (const char* v = std::getenv(g.nombre)) g.valor = v;
  }
  ::setenv("VORNWIN_HOME", "/datos/vw", 1);
  ::setenv("XDG_DATA_HOME", "/xdg", 1);
  ::setenv("HOME", "/home/u", 1);
  EXPECT_EQ(CarpetaProgramaPorDefecto(), fs::path("/datos/vw"));
  ::unsetenv("VORNWIN_HOME");
  // The first variable names the folder itself; this one names a parent to which the program's
  // folder is added.
  EXPECT_EQ(CarpetaProgramaPorDefecto(), fs::path("/xdg/VornWin"));
  ::setenv("XDG_DATA_HOME", "", 1);
  // An empty XDG_DATA_HOME counts as unset, so the path is built from HOME.
  EXPECT_EQ(CarpetaProgramaPorDefecto(), fs::path("/home/u/.local/share/VornWin"));
  // The environment is shared by the whole process, so later tests would see these values. The
  // checks above are EXPECT, which do not return early, so this loop runs even after a failure.
  for (const auto& g : guardadas) {
    if (g.valor) ::setenv(g.nombre, g.valor->c_str(), 1);
    else ::unsetenv(g.nombre);
  }
}

}  // namespace
}  // namespace vw
