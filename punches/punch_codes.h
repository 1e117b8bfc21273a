#pragma once
// The two-character punch codes the clocks produce, the clock option bits
// that choose which of them reach the punch file, and the list of kept codes
// built from those bits.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/clock_model.h"
#include "config/clock_options.h"

namespace vw {

// One punch code and the filter bit that keeps it in the punch file (0 for
// "PE", which no bit keeps).
struct CodigoFichada {
  std::string_view codigo;
  std::string_view significado;
  int64_t bitConservado;
};

// The named codes (the plain two-digit codes "00" to "99" other than those
// named are "other codes", kept by OpcionOtrosCodigos).
inline constexpr std::array<CodigoFichada, 21> CodigosFichada{{
    {"20", "lector principal, tarjeta aceptada", OpcionLectorPrincipal},
    {"21", "lector adicional, tarjeta aceptada", OpcionLectorAdicional},
    {"22", "tarjeta no habilitada", OpcionNoHabilitadas},
    {"23", "tarjeta no habilitada", OpcionNoHabilitadas},
    {"24", "tarjeta no habilitada", OpcionNoHabilitadas},
    {"25", "tarjeta no habilitada", OpcionNoHabilitadas},
    {"E1", "entrada", OpcionLectorPrincipal},
    {"E2", "entrada", OpcionLectorPrincipal},
    {"S1", "salida", OpcionLectorPrincipal},
    {"S2", "salida", OpcionLectorPrincipal},
    {"X1", "rechazada", OpcionNoHabilitadas},
    {"X2", "rechazada", OpcionNoHabilitadas},
    {"X3", "rechazada", OpcionNoHabilitadas},
    {"X4", "rechazada", OpcionNoHabilitadas},
    {"F1", "tecla F1", OpcionTeclasF},
    {"F2", "tecla F2", OpcionTeclasF},
    {"F3", "tecla F3", OpcionTeclasF},
    {"F4", "tecla F4", OpcionTeclasF},
    {"MV", "movimiento", OpcionOtrosCodigos},
    {"PA", "evento especial", OpcionOtrosCodigos},
    {"FH", "evento especial", OpcionOtrosCodigos},
}};
inline constexpr std::string_view kCodigoPuerta = "PE";  // never written to a punch file

// The kept-codes list as text, each code followed by a comma, built from
// bits 0 to 4 in order; empty when none of them is set. The model's main
// reader may give entry and exit codes, its refusals X1 to X4.
std::string ListaCodigosConservados(int64_t opciones, Modelo modelo);

// The same list as a set looked up in constant time: a code is kept when it
// followed by a comma occurs in the list text.
class CodigosConservados {
 public:
  explicit CodigosConservados(std::string_view listaTexto);
  bool Conserva(std::string_view codigo) const;
  bool Vacia() const { return vacia_; }

 private:
  std::array<bool, 65536> dos_{};  // two-character codes by their two bytes
  std::string texto_;              // kept for codes of another length
  bool vacia_ = true;
};

}  // namespace vw
