#pragma once
// The text sets as compiled into the program: each data file of this folder
// (constantes.txt, es.txt, pt.txt, en.txt) becomes, at build time, one sorted
// array of slot numbers and their Windows-1252 bytes.
#include <array>
#include <span>
#include <string_view>

namespace vw {

struct TextoGenerado {
  int numero;
  std::string_view texto;  // Windows-1252
};

struct ConjuntoTextos {
  bool presente;  // false when the language's file did not exist at build time
  std::span<const TextoGenerado> textos;  // ascending slot numbers
};

ConjuntoTextos TextosFijos();
ConjuntoTextos TextosEspanol();
ConjuntoTextos TextosPortugues();
ConjuntoTextos TextosIngles();

// Slots only the Spanish set has; the translations must not carry them.
inline constexpr std::array<int, 12> kSoloEspanol = {
    2020, 2021, 2022, 2023, 2024, 2025, 2026, 2027, 2028, 2029, 2328, 2329};

}  // namespace vw
