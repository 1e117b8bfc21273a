#pragma once
// The fingerprint module's packet: 15 bytes, start byte "A", the terminal
// id, the command, two 32-bit numbers (param and size) and a flag, closed by
// the sum of the first 13 bytes and LF. Requests and replies share it; a
// request may carry data after it, closed by one more LF. Numbers are
// little-endian. Every string here holds one byte per character.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vw::huella {

inline constexpr char kInicioPaquete = 0x41;
inline constexpr char kFinPaquete = 0x0A;
inline constexpr std::size_t kLargoPaquete = 15;

// The fields of a packet.
struct Paquete {
  uint16_t terminal = 0;
  uint8_t comando = 0;
  uint32_t param = 0;
  uint32_t size = 0;
  uint8_t flag = 0;
};

// One character: the sum of the byte values modulo 256.
char CalculaXorModulo(std::string_view texto);
// The number's low 32 bits as 4 bytes, lowest first.
std::string XF1E4(uint32_t numero);
// The 4 bytes from 1-based `posicion` read as an unsigned little-endian
// number; 0 when the text holds fewer.
uint32_t XF4E1(std::string_view texto, std::size_t posicion);
// Two upper-case hexadecimal digits per byte ("AB\n" gives "41420A").
std::string CV_HEX_TO_ASCII(std::string_view bytes);

// The 15 bytes of a request, and its data part when there is one (the
// data, then LF).
std::string ArmarPaquete(const Paquete& p, std::string_view adicional = {});

// The fields of a 15-byte block whose start, end and sum are right; nothing
// otherwise.
std::optional<Paquete> LeerPaquete(std::string_view bytes);
// Start and end bytes in place and the sum right.
bool SumaCorrecta(std::string_view bytes);

// A reply's terminal id as five digits with leading zeros.
std::string GetDirSensor(std::string_view respuesta);

}  // namespace vw::huella
