/*
 * Turns a Paquete into its bytes and back. ArmarPaquete writes the fields in order and closes them
 * with the sum; LeerPaquete reads them only after SumaCorrecta has accepted the block. Both sides
 * hold the same offsets as plain numbers, so a change of layout must be made in both.
 */
#include "fingerprint/packet.h"

#include <cstdio>

namespace vw::huella {

namespace {

uint8_t Byte(std::string_view t, std::size_t i) { return static_cast<uint8_t>(t[i]); }

}  // namespace

char CalculaXorModulo(std::string_view texto) {
  unsigned suma = 0;
  // A plain sum, not an exclusive or. The cast keeps bytes from 0x80 up positive where char is
  // signed: FF and 02 add to 0x101 and give 01.
  for (char c : texto) suma += static_cast<uint8_t>(c);
  return static_cast<char>(suma & 0xFF);
}

std::string XF1E4(uint32_t numero) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((numero >> (8 * i)) & 0xFF);
  return s;
}

uint32_t XF4E1(std::string_view texto, std::size_t posicion) {
  // Position 0 would wrap below the start. In a 15-byte block, 12 is the last position accepted.
  if (posicion < 1 || posicion + 3 > texto.size()) return 0;
  uint32_t n = 0;
  for (int i = 3; i >= 0; --i) n = (n << 8) | Byte(texto, posicion - 1 + static_cast<std::size_t>(i));
  return n;
}

std::string CV_HEX_TO_ASCII(std::string_view bytes) {
  static constexpr char kDigitos[] = "0123456789ABCDEF";
  std::string s;
  s.reserve(bytes.size() * 2);
  for (char c : bytes) {
    const auto b = static_cast<uint8_t>(c);
    s.push_back(kDigitos[b >> 4]);
    s.push_back(kDigitos[b & 0x0F]);
  }
  return s;
}

std::string ArmarPaquete(const Paquete& p, std::string_view adicional) {
  std::string s;
  s.reserve(kLargoPaquete + adicional.size() + 1);
  s.push_back(kInicioPaquete);
  // The low word only: terminal 0x0102 goes out as 02 01.
  s += XF1E4(p.terminal).substr(0, 2);
  s.push_back(static_cast<char>(p.comando));
  s += XF1E4(p.param);
  s += XF1E4(p.size);
  s.push_back(static_cast<char>(p.flag));
  // Must come before the end byte: the sum covers exactly the 13 bytes written so far.
  s.push_back(CalculaXorModulo(s));
  s.push_back(kFinPaquete);
  if (!adicional.empty()) {
    s += adicional;
    s.push_back(kFinPaquete);
  }
  return s;
}

bool SumaCorrecta(std::string_view b) {
  return b.size() == kLargoPaquete && b[0] == kInicioPaquete && b[14] == kFinPaquete &&
         b[13] == CalculaXorModulo(b.substr(0, 13));
}

std::optional<Paquete> LeerPaquete(std::string_view b) {
  if (!SumaCorrecta(b)) return std::nullopt;
  Paquete p;
  p.terminal = static_cast<uint16_t>(Byte(b, 1) | (Byte(b, 2) << 8));
  p.comando = Byte(b, 3);
  // XF4E1 counts from 1 and Byte from 0, so 5 here is offset 4, right after the command.
  p.param = XF4E1(b, 5);
  p.size = XF4E1(b, 9);
  p.flag = Byte(b, 12);
  return p;
}

std::string GetDirSensor(std::string_view respuesta) {
  if (respuesta.size() < 3) return "00000";
  char s[8];
  std::snprintf(s, sizeof s, "%05u", static_cast<unsigned>(Byte(respuesta, 2) * 256 + Byte(respuesta, 1)));
  return s;
}

}  // namespace vw::huella
