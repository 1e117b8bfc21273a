#pragma once
// One exchange with an older fingerprint module on a clock's open line:
// the command packet goes out and the module acknowledges it; a transport
// status other than 0000 (the module busy, a packet it found damaged) has
// the packet sent again after a second, five sends in all; with status 0000
// the response follows, is taken, dumped in "RESP.TXT" and acknowledged.
// Both halves are codecs of the link's one exchange loop, each with the
// length its packet's header announces. A packet whose header or data check
// fails is never taken: a damaged acknowledge counts as a bad status, a
// damaged response is answered with status 0001 and fails the exchange. A
// packet that is not the one awaited (a response in place of the
// acknowledge, an acknowledge or another command's reply in place of the
// response) is waited past. Silence, or a packet cut short, ends the
// exchange at once: the command may have been done, so it is not repeated.
// A line that dropped under the exchange is taken again, once, and a
// command that does no harm done twice sent again; another that may have
// been done is said to be so, for its caller to find out.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "fingerprint/older_packet.h"
#include "link/exchange.h"
#include "link/link_context.h"
#include "link/traffic_monitor.h"

namespace vw::huella::anterior {

inline constexpr std::string_view kArchivoRespuesta = "RESP.TXT";
inline constexpr int kEnviosComando = 5;
inline constexpr int64_t kEsperaPaqueteMs = 30000;  // for the first 8 bytes, and again for the rest
inline constexpr int64_t kPausaReenvioMs = 1000;

// What the window keeps for its exchanges.
struct ConversacionAnterior {
  int indice = 0;                     // the clock record whose line carries the packets
  bool ModoSinSensor = false;         // "/rsh": nothing is sent, every exchange succeeds
  MonitorTrafico* monitor = nullptr;  // the traffic log; none: nothing is logged
  int64_t esperaMs = kEsperaPaqueteMs;
  // Before a packet goes: makes the line the window's clock's
  // (LineaDeModulo); a failure ends the exchange as FinEnvio::SinLinea,
  // nothing sent. A line found dead under the command (LineaCaida) is made
  // so once more and the command sent again when it never went, or when it
  // may go twice (SePuedeRepetir). None: the line is taken as it is.
  std::function<ResultadoEnlace()> antesDeEnviar{};
};

// How an exchange ended.
enum class FinEnvio {
  Respondido,        // the response was taken and acknowledged
  Simulado,          // ModoSinSensor: nothing was sent
  SinRespuesta,      // silence, or a packet cut short, at the acknowledge or the response
  EstadoRechazado,   // five acknowledges with a status other than 0000
  RespuestaDanada,   // the response's header or data check failed
  Cancelado,
  Linea,             // the line is gone or refused the bytes, or the log could not be written
  SinLinea,          // the line could not be made the window's clock's (antesDeEnviar): nothing sent
};

struct RespuestaEnvio {
  FinEnvio fin = FinEnvio::SinRespuesta;
  ResultadoEnlace resultado;   // RespuestaOk when the response was taken
  uint16_t EstadoTransmision = 0;  // the last acknowledge taken
  bool hayEstado = false;          // an acknowledge was taken at all
  std::string bytes;           // the response as it came
  Paquete paquete;             // its fields
  // The command went and no verdict on it came (silence or the line gone
  // under its waits, a damaged response, the operator's cancel): the module
  // may have done it. Never so for a command that could not be written nor
  // for one every acknowledge refused.
  bool quizaHecho = false;
  explicit operator bool() const { return resultado.RespuestaOk; }
};

// The two codecs: the command's acknowledge, and the response to
// `comando` with the acknowledge that answers it.
Codec CodecAcuseAnterior();
Codec CodecRespuestaAnterior(uint16_t comando);

// `EnvioDeComando`: one exchange of the packet `comando`.
RespuestaEnvio EnvioDeComando(Enlace& e, const ConversacionAnterior& c, const Paquete& comando,
                              const Cancelacion& cancelar);

}  // namespace vw::huella::anterior
