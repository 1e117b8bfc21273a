#pragma once
// One exchange with a device on a line, whatever its protocol: send a
// request, wait for the reply the protocol frames, judge it, answer it, and
// send again or wait again as the verdict says, within the attempts and
// deadlines of the call. A small codec per protocol says how the reply is
// framed, what a frame that came is worth and which bytes answer it; the
// clocks' frames with their ACK / NAK are one codec (clock_codec.h), each
// fingerprint module's packets another. The loop is written once.
//
// The exchange writes no setting and keeps nothing between calls; the line
// is the clock's open line (LineaAbierta), marked busy while the exchange
// runs (link_support.h), so a timer that fires while a wait pumps window
// events does not start a second one on it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include "link/link_context.h"
#include "link/reception.h"

namespace vw {

class MonitorTrafico;

// What a frame that came is worth.
enum class Veredicto {
  Aceptar,               // the reply: answer it and end the exchange
  RechazarYReenviar,     // a bad reply: answer it, count an attempt, send again (or wait again)
  AjenaSeguirEsperando,  // another device's reply: drop it and keep waiting, without sending
  Fallar,                // answer it and end the exchange as failed, whatever attempts are left
};

// The verdict with what the caller and the operator are told of a
// rejection.
struct Juicio {
  Veredicto veredicto = Veredicto::RechazarYReenviar;
  MotivoFallo motivo = MotivoFallo::Ninguno;  // why a rejected reply failed
  std::string detalle;                        // the check's words
  int pitidos = 0;                            // beeps for the operator
};

// One protocol. A codec without a reply description sends and ends.
struct Codec {
  // How long the reply is, as far as what has arrived tells.
  DescripcionTrama respuesta;
  // The verdict on a whole frame. None: a whole frame is the reply.
  std::function<Juicio(std::string_view trama)> juzgar;
  // The verdict when nothing, or only part of a frame, came in time
  // (`parcial` is what came). None: the attempt failed for want of a reply
  // (SinRespuesta) and the request goes again.
  std::function<Juicio(std::string_view parcial)> juzgarFaltante;
  // The bytes that answer a frame so judged (none for an empty text). A
  // missing reply is answered as its verdict says, too.
  std::function<std::string(const Juicio&)> contestar;
};

// The request: the bytes to put on the line (none: only wait for the next
// reply) and the command they carry, for the result and its failures.
struct Peticion {
  std::string comando;
  std::string bytes;
};

// What happens to the input around a request.
enum class Vaciado {
  // What waits is dropped before every send, but the first sending of a
  // request that follows at once an exchange that ended cleanly on the line
  // (SigueLimpia, link_support.h): nothing can wait there then.
  AntesDeEnviar,
  DespuesDeEnviar,  // dropped right after the send
  Nunca,
};

// What becomes of part of a frame when its deadline passes.
enum class Sobrante {
  Tomar,  // taken from the line and dropped
  Dejar,  // left on the line: the next wait counts it towards the frame
};

struct OpcionesIntercambio {
  int intentos = 5;         // rejections (and silences) before the exchange fails
  Plazos plazos;            // first byte, between bytes, whole frame
  // Replies of other devices waited past before the exchange fails as one
  // that got no answer: a line that keeps delivering them ends too.
  int ajenasMaximas = 32;
  Vaciado vaciado = Vaciado::AntesDeEnviar;
  bool vaciarAntesDeContestar = false;  // drop what waits before an answer byte
  Sobrante sobrante = Sobrante::Tomar;
  bool registrarFaltante = true;        // a missing or short frame is logged
  std::string textoSobrante;            // logged before what came of it
  int64_t pausaReenvioMs = 0;           // a wait (keeping windows alive) before sending again
  // A request that got nothing (or part of a frame) back is sent again.
  // Not for one the device must not do twice (an erase): its reply may
  // only be late.
  bool reenviarTrasSilencio = true;
  // A wait that ends with nothing or part of a frame come leaves the line
  // marked: the reply may still come late. Not for a device whose silence
  // is itself an answer (a modem with its echo off, a dial still ringing,
  // a text that ends by silence).
  bool tardiaTrasSilencio = true;
  MonitorTrafico* monitor = nullptr;    // null: the link's communication monitor
};

// Runs one exchange on the open line of clock record `indice`. RespuestaOk
// with the accepted frame in `trama` (nothing read for a codec without a
// reply); otherwise why it failed: the last rejection's reason, SinRespuesta
// for replies of other devices past their bound, Abortado for the
// operator's cancel (read before every send and after every rejection; the
// request is never sent once it is set), LineaCerrada, ErrorLinea or the
// monitor's failure. `intento` is the attempts made.
//
// A reply is the answer to the request it was asked for, or nothing. When
// a wait ends with nothing come, or with only part of a frame come (its
// rest is late), the reply may still come late: an answer taken afterwards
// may be one to an earlier sending of the same request, and the answer to
// the last sending may follow, or the reply to a request whose exchange
// failed (or that the operator cancelled) may come after all. The line
// remembers it (EstadoEnlace::tardias) and, until such replies are due,
// nothing more is written on it without first waiting for them and
// dropping what came: before the next request, and before the ACK of the
// answer so taken. Exchanges that get their replies in time neither wait
// nor look, and the request that follows one of them at once is written
// without emptying the line first. Every exchange that does not go clean
// is counted (tardias.irregulares), and a reply that really came late too
// (tardias.llegadas); a failure whose last wait ended short says so
// (ResultadoEnlace::callado).
ResultadoEnlace Intercambiar(Enlace& e, int indice, const Codec& codec, const Peticion& peticion,
                             const OpcionesIntercambio& opciones, const Cancelacion& cancelar);

// After a read in which an exchange did not go clean
// (EstadoEnlace::tardias.irregulares moved): waits `ms`, and for any reply
// still due on the open line of clock record `indice`, and drops what
// comes. `descartes` gets it. What comes counts as an irregular exchange
// and as a reply come late.
ResultadoEnlace DescartarRespuestasTardias(Enlace& e, int indice, int64_t ms, std::string& descartes,
                                          const Cancelacion& cancelar);

// After exchanges that all went clean, nothing asked of the device: watches
// the open line of clock record `indice` for anything it sends within `ms`
// (none or less: only what has come already), and takes it, with what keeps
// coming right behind it, into `llegado` (and the monitor log). A watch that
// sees nothing ends then, at no cost; one that sees a byte ends once the
// line goes quiet. What comes is no late reply: nothing was due.
ResultadoEnlace VigilarLinea(Enlace& e, int indice, int64_t ms, std::string& llegado, const Cancelacion& cancelar);

}  // namespace vw
