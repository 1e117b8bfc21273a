#pragma once
// A card number as every card-list reader takes it from a line or a typed
// text, and as the writers put it back.
#include <cstdint>
#include <string>
#include <string_view>

namespace vw {

// Most digits a card value keeps: what a 64-bit number holds whole.
inline constexpr int kDigitosMaximosTarjeta = 18;

// The decimal digits of the text from its first character, blanks and tabs
// skipped, up to the first other character ("" when there is none).
std::string DigitosDeTarjeta(std::string_view texto);

// The card value: the number those digits write, of which only the last
// `ancho` digits count (at most kDigitosMaximosTarjeta); 0 without digits.
uint64_t NumeroDeTarjeta(std::string_view texto, int ancho = kDigitosMaximosTarjeta);

// Whether NumeroDeTarjeta gives the text's whole number: its digits,
// leading zeros aside, are no more than kDigitosMaximosTarjeta.
bool TarjetaCompleta(std::string_view texto);

// The value's last `ancho` digits, zero-padded on the left.
std::string TarjetaConCeros(uint64_t valor, int ancho);
// The value's last `ancho` digits, right-aligned with blanks (as a list
// shows them, so that text order is numeric order).
std::string TarjetaAlineada(uint64_t valor, int ancho);

// The value cut to its last `ancho` digits.
uint64_t CortarTarjeta(uint64_t valor, int ancho);

// A range typed in a card editor: longer than 2 characters, its first
// hyphen after its first character. The bounds are the card values before
// and after that hyphen (a missing bound is 0), the smaller first.
struct RangoTarjetas {
  uint64_t desde = 0;
  uint64_t hasta = 0;
};
bool EsRangoTarjetas(std::string_view texto);
RangoTarjetas LeerRangoTarjetas(std::string_view texto);

}  // namespace vw
