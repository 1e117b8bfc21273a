#include "link/command_engine.h"

#include "link/frame.h"
#include "link/line_control.h"
#include "link/link_support.h"
#include "link/link_texts.h"
#include "link/modem.h"
#include "link/monitor_log.h"
#include "link/reception.h"
#include "platform/runtime.h"

namespace vw {

namespace {

enum class TipoModem { Ninguno, Inicializacion, MarcadoAutomatico, MarcadoManual };

TipoModem ClaseModem(const Enlace& e, std::string_view c) {
  const std::string& atd = e.textos[texto_enlace::ModemMarcar];
  const std::string& manual = e.textos[texto_enlace::ModemMarcadoManual];
  if (c.substr(0, 9) == manual) return TipoModem::MarcadoManual;
  if (c.substr(0, 3) == atd) return TipoModem::MarcadoAutomatico;
  if (c.substr(0, 2) == "AT") return TipoModem::Inicializacion;
  return TipoModem::Ninguno;
}

// A modem text on a serial line goes to the modem, unframed.
std::optional<ResultadoEnlace> ComandoDeModem(Enlace& e, int indice, const std::string& comando,
                                              const Cancelacion& cancelar) {
  switch (ClaseModem(e, comando)) {
    case TipoModem::Inicializacion: return ComandoInicialModem(e, indice, comando, cancelar);
    case TipoModem::MarcadoAutomatico: return MarcarAutomatico(e, indice, comando, cancelar);
    case TipoModem::MarcadoManual: return MarcarManual(e, indice, cancelar);
    case TipoModem::Ninguno: break;
  }
  return std::nullopt;
}

Linea* LineaDe(Enlace& e, const ConductaLinea& c) { return c.red ? LineaRed(e) : LineaSerie(e); }

// One byte to the clock after its answer.
std::optional<ResultadoEnlace> Contestar(Enlace& e, int indice, const std::string& comando,
                                         const ConductaLinea& c, char byte) {
  Linea* l = LineaDe(e, c);
  if (!l) return FalloDeLinea(c.sinLinea, MotivoFallo::LineaCerrada, indice, comando);
  if (c.vaciaAntesDeContestar) l->Vaciar();
  const std::string b(1, byte);
  if (!l->Escribir(b)) return FalloDeLinea(l->UltimoError(), MotivoFallo::ErrorLinea, indice, comando);
  if (!Registrar(e, b, kMonitorSalida)) return FalloDelMonitor(indice, comando);
  return std::nullopt;
}

MotivoFallo MotivoDe(ResultadoRespuesta r, bool corta) {
  if (corta) return MotivoFallo::SinRespuesta;
  switch (r) {
    case ResultadoRespuesta::Sobredimensionada: return MotivoFallo::RespuestaSobredimensionada;
    case ResultadoRespuesta::BccErroneo: return MotivoFallo::RespuestaBccErroneo;
    default: return MotivoFallo::RespuestaMalEnmarcada;
  }
}

}  // namespace

std::string DireccionTrama(const Enlace& e, int indice) {
  if (EsRelojDeRed(e, indice))
    return Right("00000" + Trim(e.config.ConfiguracionArchivo[indice][campo::NumeroSerie]), 5);
  if (e.estado.ModoModulo) return "99999";
  return e.config.Configuracion[indice][campo::NumeroSerie];
}

ResultadoEnlace EnviarComando(Enlace& e, int indice, std::string_view texto,
                              const Cancelacion& cancelar) {
  const std::string comando(texto);
  if (!IndiceTabla(indice)) return Fallido(MotivoFallo::IndiceInvalido, indice, comando);
  const ConductaLinea c = ConductaDeLinea(e, indice);
  if (c.red) {
    // A dropped TCP connection is made again before the command.
    if (c.destino.tipo == TipoDestino::Tcp) {
      ResultadoEnlace v = VerificarConexionTcp(e, indice, cancelar);
      if (!v) return Fallido(MotivoFallo::NoConecta, indice, comando, 0, v.detalle);
    }
  } else {
    Linea* l = LineaSerie(e);
    if (!l) return FalloDeLinea(c.sinLinea, MotivoFallo::LineaCerrada, indice, comando);
    l->Vaciar();
    if (auto modem = ComandoDeModem(e, indice, comando, cancelar)) return *modem;
  }

  const std::string trama = ArmarTramaComando(DireccionTrama(e, indice), comando);
  const DescripcionTrama acuse = TramaDeLargo(1);
  auto linea = [&]() -> Linea* { return LineaDe(e, c); };
  for (int intento = 0; intento < c.intentos; ++intento) {
    // Before every frame the input is emptied: what followed a wrong byte
    // of the last attempt is not taken for this one's acknowledgement.
    if (Linea* l = linea()) l->Vaciar();
    e.entorno.bomba.Procesar();
    // Once the operator has cancelled, the frame is not sent again: a clock
    // must not act on a command the operator gave up.
    if (cancelar.Pedida()) return Fallido(MotivoFallo::Abortado, indice, comando, intento);
    Linea* l = linea();
    if (!l) return FalloDeLinea(c.sinLinea, MotivoFallo::LineaCerrada, indice, comando);
    if (!l->Escribir(trama)) return FalloDeLinea(l->UltimoError(), MotivoFallo::ErrorLinea, indice, comando);
    if (!Registrar(e, trama, kMonitorSalida)) return FalloDelMonitor(indice, comando);
    const Recepcion r = RecibirTrama(e, linea, acuse, {c.acuseMs, c.acuseMs}, &cancelar);
    if (r.fin == FinRecepcion::Completa) {
      if (!Registrar(e, r.bytes, kMonitorEntrada)) return FalloDelMonitor(indice, comando);
      if (r.bytes[0] == ACK) {
        ResultadoEnlace ok = Logrado(indice, comando);
        ok.intento = intento + 1;
        return ok;
      }
    }
    e.vista.Pitido();
  }
  return Fallido(cancelar.Pedida() ? MotivoFallo::Abortado : MotivoFallo::SinAcuse, indice, comando,
                 c.intentos);
}

ResultadoEnlace RecibirRespuesta(Enlace& e, int indice, std::string_view texto, int largo,
                                 const Cancelacion& cancelar) {
  const std::string comando(texto);
  if (!IndiceTabla(indice)) return Fallido(MotivoFallo::IndiceInvalido, indice, comando);
  if (largo < static_cast<int>(kLargoMinimoRespuesta) || largo > static_cast<int>(kLargoMaximoRespuesta))
    return Fallido(MotivoFallo::LargoInvalido, indice, comando, 0, std::to_string(largo));
  const auto L = static_cast<std::size_t>(largo);
  const ConductaLinea c = ConductaDeLinea(e, indice);
  const bool lecturaMemoria = !comando.empty() && comando[0] == '9';
  auto linea = [&]() -> Linea* { return LineaDe(e, c); };
  const DescripcionTrama descripcion = TramaDeLargo(L);

  ResultadoEnlace fallo = Fallido(MotivoFallo::SinRespuesta, indice, comando);
  for (int intento = 0; intento < kIntentosRespuesta;) {
    const Recepcion rc =
        RecibirTrama(e, linea, descripcion, {kEsperaRespuestaMs, kEsperaRespuestaMs}, &cancelar);
    if (rc.fin == FinRecepcion::Cancelada) return Fallido(MotivoFallo::Abortado, indice, comando, intento);
    Linea* l = linea();
    if (!l) return FalloDeLinea(c.sinLinea, MotivoFallo::LineaCerrada, indice, comando);

    std::string respuesta;
    const bool corta = rc.fin != FinRecepcion::Completa;
    if (corta) {
      // What came of a short answer: on a serial line it is taken and
      // dropped; on the network it stays, and the next attempt counts it
      // towards the length.
      std::string parcial;
      if (c.tomaRespuestaCorta) {
        e.vista.Pitido();
        parcial = l->Leer(kMaximoBufferLinea);
      } else {
        parcial = l->Mirar(kMaximoBufferLinea);
      }
      if (!Registrar(e, c.textoRespuestaCorta + parcial, kMonitorEntrada)) return FalloDelMonitor(indice, comando);
      respuesta = std::string(L - 1, ' ') + "U";
    } else {
      respuesta = rc.bytes;
      if (!Registrar(e, respuesta, kMonitorEntrada)) return FalloDelMonitor(indice, comando);
    }

    const ResultadoRespuesta r = AnalizarRespuesta(respuesta, L);
    if (r == ResultadoRespuesta::Valida) {
      if (auto f = Contestar(e, indice, comando, c, ACK)) return *f;
      ResultadoEnlace ok = Logrado(indice, comando);
      ok.intento = intento + 1;
      ok.trama = respuesta;
      ok.datos = respuesta.substr(1, L - 3);
      return ok;
    }
    ++intento;
    fallo = Fallido(MotivoDe(r, corta), indice, comando, intento, NombreResultado(r));
    fallo.trama = respuesta;
    if (lecturaMemoria) {
      // A bad memory answer is acknowledged and the read reported failed:
      // the reader asks again with a new read command.
      if (auto f = Contestar(e, indice, comando, c, ACK)) return *f;
      e.vista.Pitido();
      return fallo;
    }
    if (auto f = Contestar(e, indice, comando, c, NAK)) return *f;
    if (r == ResultadoRespuesta::BccErroneo) e.vista.Pitido();
    if (cancelar.Pedida()) return Fallido(MotivoFallo::Abortado, indice, comando, intento);
  }
  return fallo;
}

ResultadoEnlace Pedir(Enlace& e, int indice, std::string_view comando, int largo,
                      const Cancelacion& cancelar) {
  ResultadoEnlace r = EnviarComando(e, indice, comando, cancelar);
  if (!r) return r;
  return RecibirRespuesta(e, indice, comando, largo, cancelar);
}

}  // namespace vw
