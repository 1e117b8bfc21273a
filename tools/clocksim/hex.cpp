/*
 * Converts between bytes, hexadecimal text and fixed-width digits. The readers take either letter
 * case and refuse bad input with an empty optional, while the fixed-width writers fill from the
 * right and drop the high digits that do not fit.
 */
#include "tools/clocksim/hex.h"

namespace vw::sim {
namespace {

int ValorDigito(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string HexDeBytes(std::string_view bytes) {
  static constexpr char kDigitos[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  // Read as unsigned, since a negative char from 0x80 up would index outside the table.
  for (unsigned char b : bytes) {
    hex += kDigitos[b >> 4];
    hex += kDigitos[b & 0x0F];
  }
  return hex;
}

std::optional<std::string> BytesDeHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int alto = ValorDigito(hex[i]);
    const int bajo = ValorDigito(hex[i + 1]);
    if (alto < 0 || bajo < 0) return std::nullopt;
    bytes += static_cast<char>(alto * 16 + bajo);
  }
  return bytes;
}

std::optional<uint32_t> NumeroHex(std::string_view hex) {
  // Eight digits fill the 32 bits exactly, so the sum below cannot overflow.
  if (hex.empty() || hex.size() > 8) return std::nullopt;
  uint32_t valor = 0;
  for (char c : hex) {
    const int d = ValorDigito(c);
    if (d < 0) return std::nullopt;
    valor = valor * 16 + static_cast<uint32_t>(d);
  }
  return valor;
}

std::string HexFijo(uint32_t valor, int ancho) {
  std::string hex(static_cast<size_t>(ancho), '0');
  static constexpr char kDigitos[] = "0123456789ABCDEF";
  // Lowest digit first, from the right: 0x1A2B in 3 digits gives "A2B".
  for (int i = ancho - 1; i >= 0; --i) {
    hex[static_cast<size_t>(i)] = kDigitos[valor & 0x0F];
    valor >>= 4;
  }
  return hex;
}

std::string DecimalFijo(uint64_t valor, int ancho) {
  std::string texto(static_cast<size_t>(ancho), '0');
  // 1234 in 3 digits gives "234", and 0 leaves the zeros already there.
  for (int i = ancho - 1; i >= 0 && valor > 0; --i) {
    texto[static_cast<size_t>(i)] = static_cast<char>('0' + valor % 10);
    valor /= 10;
  }
  return texto;
}

bool SoloDigitos(std::string_view texto) {
  if (texto.empty()) return false;
  for (char c : texto)
    if (c < '0' || c > '9') return false;
  return true;
}

uint8_t Bcd(int valor) {
  if (valor < 0) valor = 0;
  // 123 becomes 23, then 2 * 16 + 3 = 0x23; a negative value was made 0 above.
  valor %= 100;
  return static_cast<uint8_t>((valor / 10) * 16 + valor % 10);
}

}  // namespace vw::sim
