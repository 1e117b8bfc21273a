/*
 * Turns the text of a card into a number and a number back into text. The readers share one digit
 * filter: the card value and the completeness test start from the digits it gathers, and a range
 * takes each bound through the card value. The writers cut the value to a width first and then
 * fill it on the left.
 */
#include "lists/card_value.h"

#include <algorithm>

namespace vw {

std::string DigitosDeTarjeta(std::string_view texto) {
  std::string d;
  for (char c : texto) {
    if (c == ' ' || c == '\t') continue;
    if (c < '0' || c > '9') break;
    d += c;
  }
  return d;
}

uint64_t CortarTarjeta(uint64_t valor, int ancho) {
  if (ancho >= 19) return valor;
  uint64_t modulo = 1;
  // A width of 0 or less leaves the divisor at 1, so the result is 0. Width 5 divides 1234567 by
  // 100000 and keeps 34567.
  for (int i = 0; i < std::max(ancho, 0); ++i) modulo *= 10;
  return valor % modulo;
}

uint64_t NumeroDeTarjeta(std::string_view texto, int ancho) {
  const std::string d = DigitosDeTarjeta(texto);
  const int n = std::clamp(ancho, 0, kDigitosMaximosTarjeta);
  // Cut as text before the sum is made: 18 digits at most stay below 10^18, so `v` cannot
  // overflow.
  const std::string ultimos = d.size() > static_cast<size_t>(n) ? d.substr(d.size() - static_cast<size_t>(n)) : d;
  uint64_t v = 0;
  for (char c : ultimos) v = v * 10 + static_cast<uint64_t>(c - '0');
  return v;
}

bool TarjetaCompleta(std::string_view texto) {
  const std::string d = DigitosDeTarjeta(texto);
  const size_t primera = d.find_first_not_of('0');
  return primera == std::string::npos || d.size() - primera <= static_cast<size_t>(kDigitosMaximosTarjeta);
}

std::string TarjetaConCeros(uint64_t valor, int ancho) {
  std::string d = std::to_string(CortarTarjeta(valor, ancho));
  if (d.size() < static_cast<size_t>(ancho)) d.insert(0, static_cast<size_t>(ancho) - d.size(), '0');
  return d;
}

std::string TarjetaAlineada(uint64_t valor, int ancho) {
  std::string d = std::to_string(CortarTarjeta(valor, ancho));
  if (d.size() < static_cast<size_t>(ancho)) d.insert(0, static_cast<size_t>(ancho) - d.size(), ' ');
  return d;
}

bool EsRangoTarjetas(std::string_view texto) {
  const auto guion = texto.find('-');
  return texto.size() > 2 && guion != std::string_view::npos && guion > 0;
}

RangoTarjetas LeerRangoTarjetas(std::string_view texto) {
  const auto guion = texto.find('-');
  const uint64_t a = NumeroDeTarjeta(texto.substr(0, guion));
  const uint64_t b = guion == std::string_view::npos ? 0 : NumeroDeTarjeta(texto.substr(guion + 1));
  // "200-100" gives 100 to 200; "100-", with its second bound missing, gives 0 to 100.
  return {std::min(a, b), std::max(a, b)};
}

}  // namespace vw
