/*
 * Reads one answer from the current clock and settles it on the spot: wait for the bytes, check
 * the frame, reply, and start over after a bad one. The caller gives only the length; the clock
 * comes from the configuration and the command from the link's state, so both must be set before
 * the call. Every outcome but success is logged or handed to a failure helper together with `ok`.
 */
#include "link/answer.h"

#include <cerrno>
#include "link/link_support.h"
#include "link/monitor_log.h"

namespace vw {

namespace {

MotivoFallo MotivoDe(ResultadoRespuesta r, bool corta) {
  // A short answer is judged on a filler text, so `r` says nothing of what really came; the reason
  // is fixed before looking at it.
  if (corta) return MotivoFallo::SinRespuesta;
  switch (r) {
    case ResultadoRespuesta::Sobredimensionada: return MotivoFallo::RespuestaSobredimensionada;
    case ResultadoRespuesta::BccErroneo: return MotivoFallo::RespuestaBccErroneo;
    default: return MotivoFallo::RespuestaMalEnmarcada;
  }
}

}  // namespace

void RecibirRespuesta(Enlace& e, int largo, bool& ok, std::string& respuesta) {
  auto& s = e.estado;
  const int indice = e.config.RelojActual;
  // A copy, so that a change of UltimoComando during the wait alters neither the log entries nor
  // the rule chosen below.
  const std::string comando = s.UltimoComando;
  if (!IndiceTabla(indice)) {
    AnotarFallo(e, MotivoFallo::IndiceInvalido, indice, comando, 0);
    ok = false;
    return;
  }
  // Compared while still signed: -1 is refused here, but cast to size_t it would become a huge
  // length.
  if (largo < static_cast<int>(kLargoMinimoRespuesta) ||
      largo > static_cast<int>(kLargoMaximoRespuesta)) {
    AnotarFallo(e, MotivoFallo::LargoInvalido, indice, comando, 0, std::to_string(largo));
    ok = false;
    return;
  }
  const auto L = static_cast<std::size_t>(largo);
  const bool red = EsRelojDeRed(e, indice);
  // Looked up again at each use, never kept across a wait, during which the line may be closed.
  auto linea = [&]() -> Linea* { return red ? LineaRed(e) : LineaSerie(e); };
  const bool lecturaMemoria = comando == "9";

  // One byte to the clock; on the serial line its input is emptied first.
  auto contestar = [&](char byte) -> bool {
    Linea* l = linea();
    if (!l) {
      FalloEjecucion(e, ErrorLinea{ENOTCONN, "La l\xEDnea no est\xE1 abierta"},
                     MotivoFallo::LineaCerrada, indice, comando, ok);
      return false;
    }
    // Leftovers of a bad frame would otherwise count towards the length of its repetition.
    if (!red) l->Vaciar();
    if (!l->Escribir(std::string(1, byte))) {
      FalloEjecucion(e, l->UltimoError(), MotivoFallo::ErrorLinea, indice, comando, ok);
      return false;
    }
    if (!Registrar(e, std::string(1, byte), kMonitorSalida)) {
      FalloMonitor(e, indice, comando, ok);
      return false;
    }
    return true;
  };

  ok = true;
  int intento = 0;
  while (intento < kIntentosRespuesta) {
    respuesta.clear();
    // The wait's result is not used: the abort flag, the line and the byte count tell below how it
    // ended.
    EsperarEnLinea(e, kEsperaRespuestaMs, linea, L, [&] {
      Linea* l = linea();
      return l && l->BytesEsperando() >= L;
    });
    if (s.AbortarComunicacion) {
      AnotarFallo(e, MotivoFallo::Abortado, indice, comando, intento);
      ok = false;
      return;
    }
    Linea* l = linea();
    if (!l) {
      FalloEjecucion(e, ErrorLinea{ENOTCONN, "La l\xEDnea no est\xE1 abierta"},
                     MotivoFallo::LineaCerrada, indice, comando, ok);
      return;
    }
    const bool corta = l->BytesEsperando() < L;
    if (corta) {
      // Serial: what came is consumed. Network: it stays, and the next
      // attempt counts it towards the length.
      std::string parcial;
      if (red) {
        parcial = l->Mirar(kMaximoBufferLinea);
        if (!Registrar(e, "Error: " + parcial, kMonitorEntrada)) return FalloMonitor(e, indice, comando, ok);
      } else {
        e.vista.Pitido();
        parcial = l->Leer(kMaximoBufferLinea);
        if (!Registrar(e, e.textos[1030] + parcial, kMonitorEntrada)) return FalloMonitor(e, indice, comando, ok);
      }
      // Same length as a real answer but without its opening STX, so it takes the ordinary path of
      // a bad frame. For L = 5 it is four blanks and "U".
      respuesta = std::string(L - 1, ' ') + "U";
    } else {
      respuesta = l->Leer(L);
      if (!Registrar(e, respuesta, kMonitorEntrada)) return FalloMonitor(e, indice, comando, ok);
    }

    const ResultadoRespuesta r = AnalizarRespuesta(respuesta, L);
    if (r == ResultadoRespuesta::Valida) {
      if (!contestar(ACK)) return;
      ok = true;
      return;
    }
    // Counted before logging: the first bad answer is attempt 1, while an abort during the first
    // wait is logged with 0.
    ++intento;
    AnotarFallo(e, MotivoDe(r, corta), indice, comando, intento, NombreResultado(r));
    if (lecturaMemoria) {
      // A bad memory answer is acknowledged and the read reported failed:
      // the reader asks again with a new read command.
      if (!contestar(ACK)) return;
      e.vista.Pitido();
      ok = false;
      return;
    }
    if (!contestar(NAK)) return;
    if (r == ResultadoRespuesta::BccErroneo) e.vista.Pitido();
    // Asked again after the NAK, so that an abort does not have to go through another wait of up
    // to 7 seconds.
    if (s.AbortarComunicacion) {
      AnotarFallo(e, MotivoFallo::Abortado, indice, comando, intento);
      ok = false;
      return;
    }
  }
  ok = false;
}

}  // namespace vw
