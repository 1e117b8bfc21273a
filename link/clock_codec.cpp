/*
 * Describes the clock protocol as data and small functions for the exchange loop; nothing is sent
 * or read here. A request carries the bytes to send, a codec judges what comes back and picks the
 * reply, and the options set attempts, waits and emptying. The codec and the options of one answer
 * must be built with the same rule, since the reply of one relies on the attempts of the other.
 */
#include "link/clock_codec.h"

#include "link/command_engine.h"
#include "link/frame.h"

namespace vw {

namespace {

// Valida would fall into the default, but the caller returns before asking for a reason. Short
// answers do not pass here either; they get SinRespuesta directly.
MotivoFallo MotivoDe(ResultadoRespuesta r) {
  switch (r) {
    case ResultadoRespuesta::Sobredimensionada: return MotivoFallo::RespuestaSobredimensionada;
    case ResultadoRespuesta::BccErroneo: return MotivoFallo::RespuestaBccErroneo;
    default: return MotivoFallo::RespuestaMalEnmarcada;
  }
}

}  // namespace

// DireccionTrama indexes the saved records with `indice`, so the caller checks the range first.
Peticion PeticionComando(const Enlace& e, int indice, std::string_view comando) {
  return Peticion{std::string(comando), ArmarTramaComando(DireccionTrama(e, indice), comando)};
}

Codec CodecAcuse() {
  // One verdict serves both a wrong byte and silence. The lambdas hold copies, as this local ends
  // with the function.
  const Juicio fallido{Veredicto::RechazarYReenviar, MotivoFallo::SinAcuse, {}, 1};
  Codec c;
  c.respuesta = TramaDeLargo(1);
  c.juzgar = [fallido](std::string_view trama) {
    if (trama[0] == ACK) return Juicio{Veredicto::Aceptar, MotivoFallo::Ninguno, {}, 0};
    return fallido;
  };
  c.juzgarFaltante = [fallido](std::string_view) { return fallido; };
  return c;
}

Codec CodecRespuesta(std::size_t largo, ReglaRespuesta regla, const ConductaLinea& conducta) {
  const bool unaVez = regla == ReglaRespuesta::UnaVez;
  // The one-take rule beeps once more for the read that failed.
  const int pitidoLectura = unaVez ? 1 : 0;
  Codec c;
  c.respuesta = TramaDeLargo(largo);
  c.juzgar = [largo, pitidoLectura](std::string_view trama) {
    const ResultadoRespuesta r = AnalizarRespuesta(trama, largo);
    if (r == ResultadoRespuesta::Valida) return Juicio{Veredicto::Aceptar, MotivoFallo::Ninguno, {}, 0};
    // One beep at most: a bad BCC gives 1 under either rule, bad framing gives 1 with UnaVez and 0
    // with Reintentar.
    const int pitidos = (r == ResultadoRespuesta::BccErroneo && !pitidoLectura ? 1 : 0) + pitidoLectura;
    return Juicio{Veredicto::RechazarYReenviar, MotivoDe(r), NombreResultado(r), pitidos};
  };
  // A short answer reads as a frame that fails its framing; what came of
  // it is taken with a beep on a serial line.
  const int pitidoCorta = conducta.red ? 0 : 1;
  // Here the beeps add up: a serial line with UnaVez gives 2, the network with Reintentar gives 0.
  c.juzgarFaltante = [pitidoCorta, pitidoLectura](std::string_view) {
    return Juicio{Veredicto::RechazarYReenviar, MotivoFallo::SinRespuesta,
                  NombreResultado(ResultadoRespuesta::MalEnmarcada), pitidoCorta + pitidoLectura};
  };
  // With UnaVez even a rejected answer gets ACK, so the clock is not asked to repeat what nobody
  // will wait for.
  c.contestar = [unaVez](const Juicio& j) {
    return std::string(1, j.veredicto == Veredicto::Aceptar || unaVez ? ACK : NAK);
  };
  return c;
}

OpcionesIntercambio OpcionesComando(const Enlace& e, int indice) {
  return OpcionesComando(e, indice, kIntentosComandoSerie);
}

OpcionesIntercambio OpcionesComando(const Enlace& e, int indice, int intentosSerie) {
  return OpcionesComando(ConductaDeLinea(e, indice), intentosSerie);
}

OpcionesIntercambio OpcionesComando(const ConductaLinea& c, int intentosSerie) {
  OpcionesIntercambio o;
  o.intentos = c.red ? c.intentos : intentosSerie;
  o.plazos = Plazos{c.acuseMs, c.acuseMs, 0};
  // An ACK left over from an earlier exchange would otherwise be taken as this command's.
  o.vaciado = Vaciado::AntesDeEnviar;
  // A silent clock leaves nothing to log; the frame goes again.
  o.registrarFaltante = false;
  return o;
}

OpcionesIntercambio OpcionesRespuesta(const Enlace& e, int indice, ReglaRespuesta regla) {
  return OpcionesRespuesta(ConductaDeLinea(e, indice), regla);
}

OpcionesIntercambio OpcionesRespuesta(const ConductaLinea& c, ReglaRespuesta regla) {
  OpcionesIntercambio o;
  // One attempt matches the ACK that CodecRespuesta gives a bad answer under UnaVez; more would
  // wait for a repetition not asked for.
  o.intentos = regla == ReglaRespuesta::UnaVez ? 1 : kIntentosRespuesta;
  o.plazos = Plazos{kEsperaRespuestaMs, kEsperaRespuestaMs, kEsperaRespuestaMs};
  // The answer may already be arriving when the read starts, right behind the command's
  // acknowledgement; emptying the input would lose it.
  o.vaciado = Vaciado::Nunca;
  o.vaciarAntesDeContestar = c.vaciaAntesDeContestar;
  o.sobrante = c.tomaRespuestaCorta ? Sobrante::Tomar : Sobrante::Dejar;
  o.textoSobrante = c.textoRespuestaCorta;
  return o;
}

}  // namespace vw
