#pragma once
// The older fingerprint module's packet: a 16-byte header (start bytes 55
// 20, packet number and count, the opcode and the data length as
// little-endian words, the connection status and id, three reserved bytes,
// AA, and the header's check word), then, when the length is not 0, the
// data and their own check word. A check word is the exclusive-or of the
// covered bytes taken as 16-bit words, the byte at an even position high,
// stored high byte first: its first byte is the XOR of the even bytes, its
// second that of the odd ones. Every string here holds one byte per
// character.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vw::huella::anterior {

inline constexpr std::size_t kLargoCabecera = 16;
inline constexpr std::size_t kLargoInicio = 8;  // what tells the length of the rest
inline constexpr uint16_t kOpcodeAcknowledge = 0x3000;
// The receiver takes the length's low 12 bits.
inline constexpr uint16_t kMascaraLargo = 0x0FFF;
inline constexpr std::size_t kMaximoDatos = kMascaraLargo;

// Transport status of an acknowledge.
inline constexpr uint16_t kTransmisionCorrecta = 0x0000;
inline constexpr uint16_t kErrorChecksum = 0x0001;
inline constexpr uint16_t kModuloOcupado = 0x0003;

// The fields of a packet; the data length is the data's size.
struct Paquete {
  uint8_t NumeroPaquete = 1;
  uint8_t CantidadPaquetes = 1;
  uint16_t Opcode = 0;
  uint8_t EstadoConexion = 0;
  uint8_t IdConexion = 0;
  uint8_t Reservado1 = 0;
  uint8_t Reservado2 = 0;
  uint8_t Reservado3 = 0;
  std::string Datos;

  bool operator==(const Paquete&) const = default;
};

// The check word of some bytes (`CheckSumDe`).
uint16_t CheckSumDe(std::string_view bytes);
// The same as its two bytes, high first.
std::string BytesCheckSum(std::string_view bytes);

// The 16 bytes of a packet's header (`ArmarHeader`).
std::string ArmarHeader(const Paquete& p);
// The whole packet: header, and the data with their check word when there
// are any. Callers send no more data than a packet can announce
// (CabeEnPaquete); the length word would not tell the module the rest.
std::string ArmarPaquete(const Paquete& p);
bool CabeEnPaquete(std::string_view datos);

// The acknowledge with a transport status: opcode 3000, the status as its
// two data bytes, high first (as its four hex digits read). `PaqueteAcknowledge` is the one of status 0000.
std::string Acknowledge(uint16_t estado);
std::string PaqueteAcknowledge();

// How long the packet that begins with `recibido` is, as far as its first
// 8 bytes tell: 8 until they are in, then 16 without data or 18 plus the
// data length's low 12 bits.
std::size_t LargoDePaquete(std::string_view recibido);

// Why a received packet is not taken.
enum class FalloPaquete {
  Ninguno,
  Largo,             // shorter or longer than its header says
  Cabecera,          // start bytes, end-of-header byte or header check word wrong
  ChecksumDatos,     // the data's check word is wrong
};

struct PaqueteLeido {
  FalloPaquete fallo = FalloPaquete::Ninguno;
  Paquete paquete;  // all fields when fallo is Ninguno; the header's with a data fault
  explicit operator bool() const { return fallo == FalloPaquete::Ninguno; }
};

// Checks and splits one received packet (`PacketAnalisis`). A packet whose
// header fails is not taken at all (never read as an earlier one); one
// whose data fail keeps its header fields.
PaqueteLeido PacketAnalisis(std::string_view bytes);

// A little-endian word of `bytes` at offset `i`; 0 when it is not all there.
uint16_t Palabra(std::string_view bytes, std::size_t i);
uint32_t PalabraDoble(std::string_view bytes, std::size_t i);
// The two (four) bytes of a number, low first.
std::string BytesPalabra(uint16_t n);
std::string BytesPalabraDoble(uint32_t n);

}  // namespace vw::huella::anterior
