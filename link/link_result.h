#pragma once
// What one exchange with a clock did, and the operator's cancel that every
// wait of it reads. Every link call takes the clock and what to send as
// arguments and returns one of these; nothing is left behind in the link's
// state for a later step to read back.
#include <cstdint>
#include <string>
#include "platform/lines/line.h"

namespace vw {

// Why an exchange failed.
enum class MotivoFallo {
  Ninguno,
  IndiceInvalido,      // a clock record outside 0..500
  LineaCerrada,        // no open line to send on
  ErrorLinea,          // the system refused a write, an open or a read
  NoConecta,           // TCP connection not established
  SinAcuse,            // no ACK within the attempts
  Abortado,            // the operator's cancel
  SinRespuesta,        // answer missing or short on every attempt
  RespuestaMalEnmarcada,
  RespuestaSobredimensionada,
  RespuestaBccErroneo,
  LargoInvalido,       // an answer length no frame can have
  DatosNoHex,          // a memory answer whose data is not hexadecimal
  Modem,               // the modem refused, did not answer or did not connect
  Identificacion,      // the identification was refused or its serial unusable
  // A module holds a serial no configured clock has, and it was not taken:
  // the operator said No, or nobody was there to ask (NadieResponde). The
  // serial in `datos`.
  ModuloNoConfigurado,
  OtroReloj,           // the record holds another clock now, or another clock answers for it
  LineaOcupada,        // a session, or another window's command, holds the line: nothing was sent
  Archivo,             // a file could not be read or written
  MonitorComm,         // the monitor log could not be written
};

// The result of one exchange: the answer's data, or why it failed (which
// clock, which command, which attempt, and the system's words).
struct ResultadoEnlace {
  bool RespuestaOk = false;
  // The whole answer frame (STX to BCC) of an exchange that has one; on a
  // failed read, the text of the last attempt.
  std::string trama;
  // What the caller asked for: the data characters of an answer frame, the
  // hexadecimal digits of a memory read.
  std::string datos;
  MotivoFallo motivo = MotivoFallo::Ninguno;
  int indice = 0;          // clock record
  std::string comando;     // command text (without framing)
  int intento = 0;         // attempts made
  std::string detalle;     // the system's or the check's words
  ErrorLinea error;        // the system's error, for a line that failed
  // A failure whose last wait ended with nothing, or only part of a reply,
  // come: the device may have done the request and its reply be late. Not
  // a refusal.
  bool callado = false;
  // Waits of the exchange that ended with nothing come: a reply taken
  // after one answers the request sent again (or is the first one, late).
  int silencios = 0;

  explicit operator bool() const { return RespuestaOk; }
  bool Cancelado() const { return motivo == MotivoFallo::Abortado; }
};

// A success for the clock and command.
ResultadoEnlace Logrado(int indice, std::string_view comando);
// A failure, with its reason.
ResultadoEnlace Fallido(MotivoFallo motivo, int indice, std::string_view comando, int intento = 0,
                        std::string detalle = {});

// The clock answered every attempt of the command with its refusal: it did
// not do it. A silence, a reply cut short or a cancel while its reply was
// due leave that not known.
bool RechazadoSinHacer(const ResultadoEnlace& r);

// What the commands of one send (a list, its events) did to the clock, as
// far as their results tell.
class CuentaComandos {
 public:
  // A command of the send, as it ended.
  void Anotar(const ResultadoEnlace& r);
  // A command that puts the clock in order after the send stopped, which
  // leaves the one that stopped it the last.
  void AnotarCierre(bool tomado);
  // The clock acknowledged or refused a command of the send.
  bool Respondio() const { return respondio_; }
  // What the clock held may have changed: it took a command, or the one
  // that ended the send went out and was not refused outright (a clock that
  // went silent, or a cancel while its reply was due, may have done it).
  bool PudoCambiarReloj() const { return acusados_ > 0 || (enviados_ > 0 && !RechazadoSinHacer(ultimo_)); }
  // The command that ended the send, and why.
  const ResultadoEnlace& Ultimo() const { return ultimo_; }

 private:
  ResultadoEnlace ultimo_;
  int64_t enviados_ = 0;
  int64_t acusados_ = 0;
  bool respondio_ = false;
};

// The operator's cancel: one per dialogue or window, set by the operator's
// button and read by every wait of the link. The link never clears it; its
// owner does, when it starts something new.
class Cancelacion {
 public:
  void Pedir() { pedida_ = true; }
  bool Pedida() const { return pedida_; }
  void Reiniciar() { pedida_ = false; }

 private:
  bool pedida_ = false;
};

}  // namespace vw
