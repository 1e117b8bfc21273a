/*
 * Builds and reads the frames of the clock protocol, whose last byte is the XOR of those before
 * it. Input passes byte by byte through a three-state reader that keeps a half-read frame between
 * calls, so it does not matter how the transport splits it. The reader delivers a frame without
 * judging its check character; that is done when the frame is taken apart.
 */
#include "tools/clocksim/frame.h"

namespace vw::sim {

uint8_t CalcularBcc(std::string_view bytes) {
  uint8_t bcc = 0;
  for (unsigned char b : bytes) bcc ^= b;
  return bcc;
}

std::string TramaRespuesta(std::string_view datos) {
  std::string trama;
  trama.reserve(datos.size() + 3);
  trama += kStx;
  trama += datos;
  trama += kEtx;
  // For the data "A": 0x02 ^ 0x41 ^ 0x03 = 0x40, so the frame ends in "@".
  trama += static_cast<char>(CalcularBcc(trama));
  return trama;
}

std::string TramaComando(std::string_view direccion, std::string_view texto) {
  std::string trama;
  trama += kStx;
  trama += 'S';
  trama += direccion;
  trama += texto;
  trama += kEtx;
  trama += static_cast<char>(CalcularBcc(trama));
  return trama;
}

void LectorTramas::Agregar(std::string_view bytes, std::vector<EventoEntrada>& eventos) {
  for (char c : bytes) {
    switch (estado_) {
      case Estado::Libre:
        if (c == kStx) {
          trama_.assign(1, c);
          estado_ = Estado::EnTrama;
        } else if (c == kAck) {
          eventos.push_back({EventoEntrada::Tipo::Ack, {}});
        } else if (c == kNak) {
          eventos.push_back({EventoEntrada::Tipo::Nak, {}});
        }
        break;
      case Estado::EnTrama:
        if (c == kStx) {
          trama_.assign(1, c);
        } else {
          trama_ += c;
          if (c == kEtx) {
            estado_ = Estado::EsperandoBcc;
          } else if (trama_.size() >= kLargoMaximoTrama) {
            // The tail of the dropped frame is then read as bytes outside a frame, until an STX
            // comes.
            Reiniciar();
          }
        }
        break;
      case Estado::EsperandoBcc:
        // Any byte may be a check character, STX and ETX included.
        trama_ += c;
        eventos.push_back({EventoEntrada::Tipo::Trama, std::move(trama_)});
        Reiniciar();
        break;
    }
  }
}

void LectorTramas::Reiniciar() {
  estado_ = Estado::Libre;
  trama_.clear();
}

std::optional<TramaComandoLeida> LeerTramaComando(std::string_view trama) {
  // STX, "S", 5 address characters, ETX, check character: 9 at the least.
  if (trama.size() < 9 || trama[0] != kStx || trama[1] != 'S') return std::nullopt;
  if (trama[trama.size() - 2] != kEtx) return std::nullopt;
  TramaComandoLeida leida;
  leida.direccion = std::string(trama.substr(2, 5));
  // Seven bytes precede the text and two follow it: a 10-byte frame holds one character, a 9-byte
  // frame an empty text.
  leida.texto = std::string(trama.substr(7, trama.size() - 9));
  leida.bccCorrecto = CalcularBcc(trama) == 0;
  return leida;
}

}  // namespace vw::sim
