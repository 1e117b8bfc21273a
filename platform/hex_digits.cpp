/*
 * Converts between bytes and hex text, with -1 as the mark for bad input since a byte gives 0 to
 * 255.
 */
#include "platform/hex_digits.h"

namespace vw {

int ValorDigitoHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

int ByteDeHex(std::string_view hex, std::size_t posicion) {
  if (posicion + 2 > hex.size()) return -1;
  const int alto = ValorDigitoHex(hex[posicion]);
  const int bajo = ValorDigitoHex(hex[posicion + 1]);
  if (alto < 0 || bajo < 0) return -1;
  return alto * 16 + bajo;
}

std::string HexDeBytes(std::string_view bytes) {
  static constexpr char kDigitos[] = "0123456789ABCDEF";
  std::string r;
  r.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    // char may be signed: without the cast a byte from 0x80 up would shift to a negative index.
    const auto b = static_cast<unsigned char>(c);
    r += kDigitos[b >> 4];
    r += kDigitos[b & 15];
  }
  return r;
}

}  // namespace vw
