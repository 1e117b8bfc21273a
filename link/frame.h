#pragma once
// The clocks' frames. A command goes out as STX "S" address command ETX BCC;
// an answer comes back as STX data ETX BCC with a length fixed by the
// command; single ACK / NAK bytes acknowledge. BCC is the XOR of every byte
// from STX to ETX, so a whole valid frame XORs to 0.
#include <cstddef>
#include <string>
#include <string_view>

namespace vw {

inline constexpr char STX = '\x02';
inline constexpr char ETX = '\x03';
inline constexpr char ACK = '\x06';
inline constexpr char NAK = '\x15';

// Answers the program asks for are at most a few dozen bytes; a length past
// this is a caller's mistake (a card width read from a damaged clock), and
// is refused before anything is read.
inline constexpr std::size_t kLargoMaximoRespuesta = 1024;
// STX, ETX and BCC: the shortest possible answer.
inline constexpr std::size_t kLargoMinimoRespuesta = 3;

// XOR of the byte values of the text; 0 for an empty text.
int CalcularBCC(std::string_view trama);

// STX, "S", the address, the command, ETX and the BCC over all of them.
std::string ArmarTramaComando(std::string_view direccion, std::string_view comando);

// STX, the data, ETX and the BCC that makes the whole frame XOR to 0: the
// answer a clock sends (for simulators and tests).
std::string ArmarTramaRespuesta(std::string_view datos);

// Seeded XOR of the bytes written as hexadecimal pairs from the first
// character on; a pair that is not hexadecimal counts as 0 and a last single
// digit counts as its own value. Two upper-case digits.
std::string ChecksumHex(std::string_view textoHex, int semilla);

// What a run of received bytes is, read as an answer of `largo` bytes.
enum class ResultadoRespuesta {
  Valida,             // STX, data, ETX at largo-1, BCC making the XOR 0
  Incompleta,         // not all `largo` bytes yet (and nothing wrong so far)
  MalEnmarcada,       // no STX first, or an ETX before its place and none there
  Sobredimensionada,  // no ETX at all within the length: the frame runs longer
  BccErroneo,         // well framed, wrong check character
  LargoInvalido,      // `largo` below 3 or above kLargoMaximoRespuesta
};

// Looks at the first `largo` bytes of `recibido` (bytes beyond belong to
// whatever comes next and are not looked at).
ResultadoRespuesta AnalizarRespuesta(std::string_view recibido, std::size_t largo);

// Name of a result, for failure reasons.
const char* NombreResultado(ResultadoRespuesta r);

}  // namespace vw
