#pragma once
// Byte and digit helpers of the clock side: hexadecimal text as the clocks
// exchange memory, packed decimal as they keep months and years.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vw::sim {

// Upper-case hexadecimal, two digits per byte.
std::string HexDeBytes(std::string_view bytes);
// Bytes of an even-length hexadecimal text; nothing when it is not one.
std::optional<std::string> BytesDeHex(std::string_view hex);
// The value of a run of hexadecimal digits (at most 8); nothing when empty
// or when a character is not a digit.
std::optional<uint32_t> NumeroHex(std::string_view hex);
// `valor` as `ancho` upper-case hexadecimal digits, zero-filled.
std::string HexFijo(uint32_t valor, int ancho);
// `valor` as `ancho` decimal digits, zero-filled, keeping the last digits.
std::string DecimalFijo(uint64_t valor, int ancho);
// True when every character is a decimal digit (and there is at least one).
bool SoloDigitos(std::string_view texto);

// Packed decimal: 12 is 0x12. Values above 99 keep their last two digits.
uint8_t Bcd(int valor);

}  // namespace vw::sim
