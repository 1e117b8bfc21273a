// First-activation import: older layout tokens and the older history file.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/import_layouts.h"
#include "app/tests/settings_test_support.h"

namespace fs = std::filesystem;

namespace vw {
namespace {

TEST(ImportLayouts, older_tokens_are_rewritten_outside_literals) {
  const std::pair<const char*, const char*> casos[] = {
      // Current layouts are left alone.
      {"3 0\\ttttt dd/mm/yy hh:mm rrrrr cc", "3 0\\ttttt dd/mm/yy hh:mm rrrrr cc"},
      {"3 0\\ttttt dd/mm/yy hh:mm rrrrr cc  (CADI | TANGO)",
       "3 0\\ttttt dd/mm/yy hh:mm rrrrr cc  (CADI | TANGO)"},
      // "CF" once, "AA" twice (a four-digit year), in any case.
      {"3 0\\ttttt dd/mm/AAAA hh:mm rrrrr CF", "3 0\\ttttt dd/mm/yyyy hh:mm rrrrr cc"},
      {"3 0\\ttttt dd/mm/aa cf cf", "3 0\\ttttt dd/mm/yy cc cf"},
      // Literals keep their text; tokens outside them change.
      {"3 0\\'aa CF' dd/mm/AA", "3 0\\'aa CF' dd/mm/yy"},
      // More than ten literals.
      {"'a''b''c''d''e''f''g''h''i''j''k''AA' AA", "'a''b''c''d''e''f''g''h''i''j''k''AA' yy"},
      // A quote that never closes protects the rest of the field.
      {"3 0\\AA 'Planta AA", "3 0\\yy 'Planta AA"},
  };
  for (const auto& [antes, despues] : casos) EXPECT_EQ(ConvertirFormatoAntiguo(antes), despues) << antes;
}

TEST(ImportLayouts, clocks_file_is_rewritten_only_when_a_layout_changed) {
  prueba::Programa p;
  std::vector<std::string> actuales = {"3 0\\ttttt dd/mm/yy hh:mm rrrrr cc", "3 0\\'lit' dd"};
  EXPECT_FALSE(PaseDeVersion2(actuales, "ACU\\", p.entorno()).reescribirRelojes);
  std::vector<std::string> viejos = {"3 0\\ttttt dd/mm/yy hh:mm rrrrr cc", "3 0\\ttttt AA CF"};
  EXPECT_TRUE(PaseDeVersion2(viejos, "ACU\\", p.entorno()).reescribirRelojes);
  EXPECT_EQ(viejos[1], "3 0\\ttttt yy cc");
}

TEST(ImportLayouts, older_history_becomes_historic_txt) {
  prueba::Programa p;
  const auto viejo = prueba::FixtureImportacion("historic.dat");
  p.prueba.Escribir("ACU/historic.dat", viejo);
  std::vector<std::string> ninguno;
  const auto r = PaseDeVersion2(ninguno, "ACU\\", p.entorno());
  EXPECT_TRUE(r.avisos.empty());
  EXPECT_EQ(p.prueba.Leer("ACU/Historic.txt"), viejo);
  EXPECT_FALSE(p.prueba.Existe("ACU/historic.dat"));
}

TEST(ImportLayouts, current_history_is_kept_after_the_older_lines) {
  prueba::Programa p;
  p.prueba.Escribir("ACU/historic.dat", "viejo 1\r\nviejo 2");  // no final line end
  p.prueba.Escribir("ACU/Historic.txt", "actual 1\r\n");
  std::vector<std::string> ninguno;
  PaseDeVersion2(ninguno, "ACU\\", p.entorno());
  EXPECT_EQ(p.prueba.Leer("ACU/Historic.txt"), "viejo 1\r\nviejo 2\r\nactual 1\r\n");
  EXPECT_FALSE(p.prueba.Existe("ACU/historic.dat"));
}

}  // namespace
}  // namespace vw
