#pragma once
// The wire protocol as a clock sees it: command frames from the PC
// (STX, "S", five-character address, command text, ETX, check character),
// the one-byte replies ACK and NAK, and the fixed-length answer frames
// (STX, data, ETX, check character) the clock sends back.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vw::sim {

inline constexpr char kStx = 0x02;
inline constexpr char kEtx = 0x03;
inline constexpr char kAck = 0x06;
inline constexpr char kNak = 0x15;

// The address a clock behind an Ethernet module answers to on a serial line.
inline constexpr std::string_view kDireccionModulo = "99999";
// The address of a clock whose serial the PC does not know yet.
inline constexpr std::string_view kDireccionSinSerie = "_____";

// Longest command frame the reader accepts. Parameter sets go to the clock as
// one memory write per line, so a frame may carry a few thousand digits;
// anything longer is line noise and is dropped.
inline constexpr size_t kLargoMaximoTrama = 8192;

// XOR of the codes of every byte; 0 for no bytes. A frame whose bytes,
// check character included, XOR to 0 is intact.
uint8_t CalcularBcc(std::string_view bytes);

// STX, data, ETX and the check character.
std::string TramaRespuesta(std::string_view datos);

// The frame the PC sends: STX, "S", address, text, ETX, check character.
std::string TramaComando(std::string_view direccion, std::string_view texto);

// One thing the PC sent, as the clock's reader sees it.
struct EventoEntrada {
  enum class Tipo { Trama, Ack, Nak };
  Tipo tipo = Tipo::Trama;
  std::string trama;  // for Trama: STX to the check character, whole
};

// Cuts the byte stream from the PC into frames and replies. Bytes outside a
// frame other than ACK and NAK are ignored; an STX inside a frame starts the
// frame again; a frame longer than kLargoMaximoTrama is dropped.
class LectorTramas {
 public:
  void Agregar(std::string_view bytes, std::vector<EventoEntrada>& eventos);
  void Reiniciar();
  // No frame half read.
  bool Libre() const { return estado_ == Estado::Libre; }

 private:
  enum class Estado { Libre, EnTrama, EsperandoBcc };
  Estado estado_ = Estado::Libre;
  std::string trama_;
};

// A command frame taken apart.
struct TramaComandoLeida {
  std::string direccion;  // five characters
  std::string texto;      // the command text
  bool bccCorrecto = false;
};

// Nothing when the bytes are not shaped as a command frame (too short, no
// "S" after STX, no ETX before the check character).
std::optional<TramaComandoLeida> LeerTramaComando(std::string_view trama);

}  // namespace vw::sim
