#pragma once
// The numbered text table: every text the program shows and a set of
// language-independent constants (device commands, file and section names,
// punch layouts) live in 2501 slots, read by number.
#include <array>
#include <string>
#include <string_view>

namespace vw {

inline constexpr int kCantidadTextos = 2501;  // slots 0 to 2500

// Languages as kept in IdiomaActual: -1 none yet, 0 Spanish, 1 Portuguese, 2 English.
inline constexpr int kIdiomaNinguno = -1;
inline constexpr int kIdiomaEspanol = 0;
inline constexpr int kIdiomaPortugues = 1;
inline constexpr int kIdiomaIngles = 2;

class TablaTextos {
 public:
  // The text of slot n (Windows-1252); "" for an empty or out-of-range slot.
  const std::string& operator[](int n) const;
  void Fijar(int n, std::string texto);

 private:
  std::array<std::string, kCantidadTextos> slots_;
};

// Fill the constant slots; once, before any language.
void CargarTextosFijos(TablaTextos& tabla);
// Write each language's slots. None clears a slot or touches a constant.
void CargarEspanol(TablaTextos& tabla);
void CargarPortugues(TablaTextos& tabla);
void CargarIngles(TablaTextos& tabla);
// The loader for a language number (0, 1, 2); false for any other number.
bool CargarIdioma(TablaTextos& tabla, int idioma);

// The text of slot n as the loader of `idioma` (0, 1, 2) leaves it, whatever
// language is current; "" for none.
std::string TextoEnIdioma(int n, int idioma);

// A value the program stores as the displayed text of a slot (a trigger of
// the dependent programs, a report-retention choice) read back by its
// meaning: the slot among `primero`..`ultimo` whose text in any of the three
// languages equals `texto`, outer blanks and letter case aside; -1 when none
// does. A settings file written under one language stays readable under
// another.
int SlotDeTexto(std::string_view texto, int primero, int ultimo);

}  // namespace vw
