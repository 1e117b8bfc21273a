/*
 * Builds command and reply frames and judges received replies, all closed by one XOR byte. The
 * builders append it last, and AnalizarRespuesta checks it by XORing the whole frame. Nothing here
 * keeps state between calls.
 */
#include "link/frame.h"

#include "platform/hex_digits.h"
#include "platform/runtime.h"

namespace vw {

int CalcularBCC(std::string_view trama) {
  unsigned char bcc = 0;
  for (char c : trama) bcc ^= static_cast<unsigned char>(c);
  return bcc;
}

std::string ArmarTramaComando(std::string_view direccion, std::string_view comando) {
  std::string trama;
  trama.reserve(direccion.size() + comando.size() + 4);
  trama += STX;
  trama += 'S';
  trama += direccion;
  trama += comando;
  trama += ETX;
  trama += static_cast<char>(CalcularBCC(trama));
  return trama;
}

std::string ArmarTramaRespuesta(std::string_view datos) {
  std::string trama;
  trama.reserve(datos.size() + 3);
  trama += STX;
  trama += datos;
  trama += ETX;
  // Computed before it is appended, so it covers STX through ETX: for datos "A", 02 ^ 41 ^ 03 = 40
  // hex.
  trama += static_cast<char>(CalcularBCC(trama));
  return trama;
}

std::string ChecksumHex(std::string_view textoHex, int semilla) {
  int r = semilla & 0xFF;
  for (std::size_t i = 0; i < textoHex.size(); i += 2) {
    int alto = ValorDigitoHex(textoHex[i]);
    // An odd last digit counts as a low nibble: from seed 0, "1F2" gives 1F ^ 02 = "1D".
    if (i + 1 >= textoHex.size()) {
      r ^= alto < 0 ? 0 : alto;
      break;
    }
    int bajo = ValorDigitoHex(textoHex[i + 1]);
    r ^= (alto < 0 || bajo < 0) ? 0 : alto * 16 + bajo;
  }
  return Right("00" + Hex(r), 2);
}

ResultadoRespuesta AnalizarRespuesta(std::string_view recibido, std::size_t largo) {
  if (largo < kLargoMinimoRespuesta || largo > kLargoMaximoRespuesta)
    return ResultadoRespuesta::LargoInvalido;
  // Tested before completeness, so a wrong first byte is reported at once; empty input falls
  // through to Incompleta.
  if (!recibido.empty() && recibido[0] != STX) return ResultadoRespuesta::MalEnmarcada;
  if (recibido.size() < largo) return ResultadoRespuesta::Incompleta;
  // Bytes past largo are ignored.
  std::string_view trama = recibido.substr(0, largo);
  if (trama[largo - 2] != ETX) {
    // An ETX among the data: the frame ended early. None at all: the data
    // runs past the length the command has.
    bool etxAntes = trama.substr(1, largo - 3).find(ETX) != std::string_view::npos;
    return etxAntes ? ResultadoRespuesta::MalEnmarcada : ResultadoRespuesta::Sobredimensionada;
  }
  // A frame XORed together with its own BCC cancels to zero.
  if (CalcularBCC(trama) != 0) return ResultadoRespuesta::BccErroneo;
  return ResultadoRespuesta::Valida;
}

const char* NombreResultado(ResultadoRespuesta r) {
  switch (r) {
    case ResultadoRespuesta::Valida: return "valida";
    case ResultadoRespuesta::Incompleta: return "incompleta";
    case ResultadoRespuesta::MalEnmarcada: return "mal enmarcada";
    case ResultadoRespuesta::Sobredimensionada: return "sobredimensionada";
    // The escapes are Latin-1 bytes; each ends because the next letter is no hex digit.
    case ResultadoRespuesta::BccErroneo: return "BCC err\xF3neo";
    case ResultadoRespuesta::LargoInvalido: return "largo inv\xE1lido";
  }
  return "?";
}

}  // namespace vw
