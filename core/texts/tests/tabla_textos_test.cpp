// The text table's sets and its loaders.
#include "core/texts/tabla_textos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/texts/text_sets.h"

namespace vw {
namespace {

// Being a std::set, the result is sorted, which the first/last checks and set_difference below
// depend on. A repeated number would collapse into one.
std::set<int> Slots(const ConjuntoTextos& c) {
  std::set<int> s;
  for (const auto& t : c.textos) s.insert(t.numero);
  return s;
}

// Copies each text into a string of its own, so a test can overlay one language on another without
// touching the generated sets.
std::map<int, std::string> Mapa(const ConjuntoTextos& c) {
  std::map<int, std::string> m;
  for (const auto& t : c.textos) m[t.numero] = std::string(t.texto);
  return m;
}

// Joins the numbers for a failure message: {3, 20} gives "3, 20", and an empty set gives "".
std::string Lista(const std::set<int>& s) {
  std::string r;
  for (int n : s) r += (r.empty() ? "" : ", ") + std::to_string(n);
  return r;
}

bool SoloEspanol(int n) {
  return std::find(kSoloEspanol.begin(), kSoloEspanol.end(), n) != kSoloEspanol.end();
}

// The slots a translation must have: the Spanish set less the Spanish-only texts.
std::set<int> SlotsTraducibles() {
  std::set<int> s;
  for (int n : Slots(TextosEspanol())) {
    if (!SoloEspanol(n)) s.insert(n);
  }
  return s;
}

struct Idioma {
  const char* archivo;
  int numero;
  // A function rather than a stored set, so the set is fetched when a test asks for it.
  ConjuntoTextos (*conjunto)();
};
// Spanish is not listed: it is the base the translations are measured against and fall back to.
const Idioma kTraducciones[] = {{"pt.txt", kIdiomaPortugues, TextosPortugues},
                                {"en.txt", kIdiomaIngles, TextosIngles}};

TEST(TextSets, constant_and_spanish_sets_have_their_slot_counts) {
  EXPECT_EQ(TextosFijos().textos.size(), 267u);
  EXPECT_EQ(TextosEspanol().textos.size(), 860u);
  const auto es = Slots(TextosEspanol());
  EXPECT_EQ(*es.begin(), 1);
  EXPECT_EQ(*es.rbegin(), 2329);
  for (int n : kSoloEspanol) EXPECT_TRUE(es.contains(n)) << n;
  // 860 Spanish slots less the 12 that exist in Spanish only (2020-2029, 2328 and 2329) leave 848.
  EXPECT_EQ(SlotsTraducibles().size(), 848u);
}

TEST(TextSets, each_translation_present_has_exactly_the_translatable_slots) {
  for (const auto& idioma : kTraducciones) {
    const auto conjunto = idioma.conjunto();
    // A language generated with --absent has `presente` false. It is noted and skipped, so a
    // missing translation does not fail the test, while one that exists must be complete.
    if (!conjunto.presente) {
      std::cout << "[  NOTE    ] " << idioma.archivo << " not written yet; its set is empty\n";
      continue;
    }
    const auto tiene = Slots(conjunto);
    const auto debe = SlotsTraducibles();
    std::set<int> faltan, sobran;
    // Both differences need sorted ranges. Taking them in both directions tells missing slots from
    // surplus ones, and the message can then list the numbers to correct.
    std::set_difference(debe.begin(), debe.end(), tiene.begin(), tiene.end(),
                        std::inserter(faltan, faltan.end()));
    std::set_difference(tiene.begin(), tiene.end(), debe.begin(), debe.end(),
                        std::inserter(sobran, sobran.end()));
    EXPECT_TRUE(faltan.empty()) << idioma.archivo << " lacks " << faltan.size()
                                << " slot(s): " << Lista(faltan);
    EXPECT_TRUE(sobran.empty()) << idioma.archivo << " has slot(s) Spanish does not: "
                                << Lista(sobran);
    EXPECT_EQ(tiene.size(), 848u) << idioma.archivo;
  }
}

// The loaders write every slot of a language set without asking whether it is a constant, so
// keeping the sets disjoint is what protects the constants when languages change.
TEST(TextSets, no_slot_is_both_constant_and_language) {
  const auto fijos = Slots(TextosFijos());
  EXPECT_FALSE(fijos.contains(0));
  for (const auto& conjunto : {TextosEspanol(), TextosPortugues(), TextosIngles()}) {
    for (const auto& t : conjunto.textos) EXPECT_FALSE(fijos.contains(t.numero)) << t.numero;
  }
  for (const auto& idioma : kTraducciones) {
    for (const auto& t : idioma.conjunto().textos) {
      EXPECT_FALSE(SoloEspanol(t.numero)) << idioma.archivo << " has " << t.numero;
    }
  }
}

// An entry with empty text would defeat the fallback to Spanish: the loader would write "" over
// the Spanish text, and TextoEnIdioma would return the empty entry it found instead of looking
// further.
TEST(TextSets, every_text_is_non_empty) {
  for (const auto& conjunto : {TextosFijos(), TextosEspanol(), TextosPortugues(), TextosIngles()}) {
    for (const auto& t : conjunto.textos) EXPECT_FALSE(t.texto.empty()) << t.numero;
  }
}

TEST(TextTable, exact_texts_keep_edge_blanks_line_breaks_and_windows_1252_bytes) {
  TablaTextos tabla;
  CargarTextosFijos(tabla);
  CargarEspanol(tabla);
  // Some literals are split, as in "\xED" "a", because a hex escape takes in every hex digit that
  // follows: unsplit, the "a" would become part of the escape.
  const std::pair<int, std::string> casos[] = {
      {9, "Configuraci\xF3n "},
      {97, "     Ejemplo: 08:15"},
      {106, "ATENCI\xD3N"},
      {131, "El programa est\xE1 a la espera de un horario de captura de fichadas.\n"
            "Si lo termina no podr\xE1n ejecutarse esas lecturas.\n"
            "Desea igualmente terminar el VornWin"},
      {1045, " D\xED" "a     Entr\xF3 Sali\xF3 Entr\xF3 Sali\xF3  Normal  Exced.  Observ."},
      {1293, "Su Empresa S.A.\\Su Direcci\xF3n\\Emples00.dat"},
      {2320, "Si elimina el mensaje se\r\ncancelar\xE1n las asignaciones."},
      {2328, "Personas sin huella|*.shu"},
      // Constants.
      {113, "CL"},
      {1215, "XOICMCCS C.W.A. "},
      {1238, "\\\\"},
      {1420, " -> "},
      {200, " : OUT:  "},
      {205, "  ("},
      {289, "ATL3M1X4&D2"},
      {427, "3 0\\ttttt dd/mm/yy hh:mm rrrrr cc"},
      {646, "'"},
      {1339, "ccc0000yyyymmddhhmm00yyyymmddhhmm00tttttttt        00000.00               (SAP)"},
      {147, "Quorv"},
      {445, "ane"},
      {626, "ane S.A."},
  };
  for (const auto& [n, texto] : casos) EXPECT_EQ(tabla[n], texto) << n;
  // Fifteen visible or inner characters plus the blank at the end, which is part of the constant
  // and must not be trimmed.
  EXPECT_EQ(tabla[1215].size(), 16u);
}

TEST(TextTable, spanish_load_fills_every_spanish_slot_and_nothing_else) {
  TablaTextos tabla;
  CargarTextosFijos(tabla);
  CargarEspanol(tabla);
  const auto es = Slots(TextosEspanol());
  const auto fijos = Slots(TextosFijos());
  for (int n = 0; n < kCantidadTextos; ++n) {
    // Comparing the two conditions checks both directions at once: a slot of either set that
    // stayed empty fails, and so does a stray text in a slot that belongs to neither.
    EXPECT_EQ(tabla[n].empty(), !es.contains(n) && !fijos.contains(n)) << n;
  }
}

TEST(TextTable, out_of_range_slots_read_empty_and_are_never_written) {
  TablaTextos tabla;
  tabla.Fijar(-1, "x");
  tabla.Fijar(kCantidadTextos, "x");
  // Slot 2500 is the last one, so it must take the text, while 2501 (kCantidadTextos) is ignored
  // on writing and reads as "".
  tabla.Fijar(kCantidadTextos - 1, "last");
  EXPECT_EQ(tabla[-1], "");
  EXPECT_EQ(tabla[kCantidadTextos], "");
  EXPECT_EQ(tabla[kCantidadTextos - 1], "last");
}

// A translation loaded first, with no Spanish before it in the run, still
// leaves no Spanish slot empty: the Spanish-only texts and anything the
// translation lacks read in Spanish.
TEST(TextTable, translation_loaded_first_leaves_no_language_slot_empty) {
  const auto es = Mapa(TextosEspanol());
  for (const auto& idioma : kTraducciones) {
    TablaTextos tabla;
    CargarTextosFijos(tabla);
    ASSERT_TRUE(CargarIdioma(tabla, idioma.numero));
    const auto propio = Mapa(idioma.conjunto());
    for (const auto& [n, texto] : es) {
      EXPECT_FALSE(tabla[n].empty()) << idioma.archivo << " slot " << n;
      const auto it = propio.find(n);
      // The translation's own text wins, and otherwise the slot must read in Spanish. For a
      // language whose set is empty, this means the whole Spanish set.
      EXPECT_EQ(tabla[n], it == propio.end() ? texto : it->second) << idioma.archivo << " " << n;
    }
    for (int n : kSoloEspanol) EXPECT_EQ(tabla[n], es.at(n)) << idioma.archivo << " " << n;
  }
}

// Any sequence of loads: constants never change, and each language slot
// holds what the last loader gave it (Spanish where that language has none).
TEST(TextTable, any_sequence_of_loads_keeps_constants_and_ends_in_the_last_language) {
  // The sequences cover a return to Spanish after translations, the same language twice running,
  // and a switch between translations, where no text of the earlier one may remain.
  const std::vector<std::vector<int>> secuencias = {
      {kIdiomaEspanol, kIdiomaPortugues},
      {kIdiomaPortugues, kIdiomaIngles, kIdiomaEspanol},
      {kIdiomaIngles, kIdiomaPortugues, kIdiomaPortugues},
      {kIdiomaEspanol, kIdiomaIngles, kIdiomaEspanol, kIdiomaIngles},
  };
  // Indexed by language number, so the order must follow kIdiomaEspanol = 0, kIdiomaPortugues = 1
  // and kIdiomaIngles = 2.
  ConjuntoTextos (*const conjuntos[])() = {TextosEspanol, TextosPortugues, TextosIngles};
  const auto fijos = Mapa(TextosFijos());
  const auto es = Mapa(TextosEspanol());
  for (const auto& secuencia : secuencias) {
    TablaTextos tabla;
    CargarTextosFijos(tabla);
    for (int idioma : secuencia) {
      ASSERT_TRUE(CargarIdioma(tabla, idioma));
      // Checked after each load and not just at the end, so a constant overwritten by one load and
      // restored by a later one would still be caught.
      for (const auto& [n, texto] : fijos) ASSERT_EQ(tabla[n], texto) << n;
    }
    // Builds the expected table as the loaders do, Spanish first and the last language over it.
    // Earlier languages in the sequence play no part in it.
    auto esperado = es;
    for (const auto& [n, texto] : Mapa(conjuntos[secuencia.back()]())) esperado[n] = texto;
    for (const auto& [n, texto] : esperado) EXPECT_EQ(tabla[n], texto) << n;
    EXPECT_EQ(tabla[0], "");
  }
}

TEST(TextTable, unknown_language_number_loads_nothing) {
  for (int idioma : {kIdiomaNinguno, 3, 99}) {
    TablaTextos tabla;
    CargarTextosFijos(tabla);
    EXPECT_FALSE(CargarIdioma(tabla, idioma)) << idioma;
    // Slot 9 belongs to the languages and slot 113 to the constants: a refused number must neither
    // fall back to loading Spanish nor clear what was there.
    EXPECT_EQ(tabla[9], "") << idioma;
    EXPECT_EQ(tabla[113], "CL") << idioma;
  }
}

}  // namespace
}  // namespace vw

namespace vw {
namespace {

TEST(TextTable, a_stored_text_is_read_back_by_its_slot_in_any_language) {
  struct Caso {
    const char* texto;
    int esperado;
  };
  const Caso casos[] = {
      {"Al salir del VornWin", 2012},           // Spanish
      {"When VornWin exits", 2012},             // English
      {"  before a communication session ", 2015},  // blanks and case aside
      {"1 month", 1996},
      {"1 mes", 1996},
      {"Para siempre", 1992},
      {"3 semanas", -1},                        // typed by hand: no slot
      {"", -1},
  };
  // Both ends of the range count. For each slot all three languages are tried before the next
  // slot, so "1 month" and "1 mes" both give 1996, and the lowest matching slot wins. An empty
  // text gives -1 before any search.
  for (const Caso& c : casos) EXPECT_EQ(SlotDeTexto(c.texto, 1992, 2016), c.esperado) << c.texto;
  // Only within the range asked.
  EXPECT_EQ(SlotDeTexto("Al salir del VornWin", 2013, 2016), -1);
  // No TablaTextos is loaded here: TextoEnIdioma reads the generated sets directly, so the answer
  // does not depend on the current language.
  EXPECT_EQ(TextoEnIdioma(2012, kIdiomaIngles), "When VornWin exits");
  EXPECT_EQ(TextoEnIdioma(2012, kIdiomaEspanol), "Al salir del VornWin");
}

}  // namespace
}  // namespace vw
