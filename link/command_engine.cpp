#include "link/command_engine.h"

#include "link/frame.h"
#include "link/line_control.h"
#include "link/link_support.h"
#include "platform/runtime.h"

namespace vw {

std::string DireccionTrama(const Enlace& e, int indice) {
  if (EsRelojDeRed(e, indice))
    return Right("00000" + Trim(e.config.ConfiguracionArchivo[indice][campo::NumeroSerie]), 5);
  if (e.estado.ModoModulo) return "99999";
  // The saved record's, never the working one's: a serial being typed into
  // the clocks editor is no clock's address until it is applied, and a
  // session or window talking to the clock meanwhile keeps its own.
  return e.config.ConfiguracionArchivo[indice][campo::NumeroSerie];
}

namespace {

// The line's conduct is read once for a call (a request and its answer
// alike) and handed down.

ResultadoEnlace EnviarEn(Enlace& e, int indice, const ConductaLinea& c, std::string_view comando,
                         const OpcionesIntercambio& opciones, const Cancelacion& cancelar) {
  if (c.destino.tipo == TipoDestino::Tcp) {
    // A dropped TCP connection, or one to another clock's address, is made
    // again before the command.
    ResultadoEnlace v = VerificarConexionTcp(e, indice, cancelar);
    if (!v) return Fallido(MotivoFallo::NoConecta, indice, comando, 0, v.detalle);
  } else if (!LineaAbierta(e, indice)) {
    // No line, or one open to another clock's place: nothing goes.
    return FalloDeLinea(c.sinLinea, MotivoFallo::LineaCerrada, indice, comando);
  }
  return Intercambiar(e, indice, CodecAcuse(), PeticionComando(e, indice, comando), opciones, cancelar);
}

ResultadoEnlace RecibirEn(Enlace& e, int indice, const ConductaLinea& c, std::string_view comando, int largo,
                          ReglaRespuesta regla, const OpcionesIntercambio& opciones, const Cancelacion& cancelar) {
  if (largo < static_cast<int>(kLargoMinimoRespuesta) || largo > static_cast<int>(kLargoMaximoRespuesta))
    return Fallido(MotivoFallo::LargoInvalido, indice, comando, 0, std::to_string(largo));
  const auto L = static_cast<std::size_t>(largo);
  ResultadoEnlace r =
      Intercambiar(e, indice, CodecRespuesta(L, regla, c), Peticion{std::string(comando), {}}, opciones, cancelar);
  if (r) {
    r.datos = r.trama.substr(1, L - 3);
  } else if (r.motivo == MotivoFallo::SinRespuesta) {
    // An answer that did not come whole reads as this text, which fails
    // every check.
    r.trama = std::string(L - 1, ' ') + "U";
  }
  return r;
}

}  // namespace

ResultadoEnlace EnviarComando(Enlace& e, int indice, std::string_view comando, const Cancelacion& cancelar) {
  if (!IndiceTabla(indice)) return Fallido(MotivoFallo::IndiceInvalido, indice, comando);
  const ConductaLinea c = ConductaDeLinea(e, indice);
  return EnviarEn(e, indice, c, comando, OpcionesComando(c, kIntentosComandoSerie), cancelar);
}

ResultadoEnlace EnviarComando(Enlace& e, int indice, std::string_view comando,
                              const OpcionesIntercambio& opciones, const Cancelacion& cancelar) {
  if (!IndiceTabla(indice)) return Fallido(MotivoFallo::IndiceInvalido, indice, comando);
  return EnviarEn(e, indice, ConductaDeLinea(e, indice), comando, opciones, cancelar);
}

ResultadoEnlace RecibirRespuesta(Enlace& e, int indice, std::string_view comando, int largo,
                                 ReglaRespuesta regla, const OpcionesIntercambio& opciones,
                                 const Cancelacion& cancelar) {
  if (!IndiceTabla(indice)) return Fallido(MotivoFallo::IndiceInvalido, indice, comando);
  return RecibirEn(e, indice, ConductaDeLinea(e, indice), comando, largo, regla, opciones, cancelar);
}

ResultadoEnlace RecibirRespuesta(Enlace& e, int indice, std::string_view comando, int largo,
                                 ReglaRespuesta regla, const Cancelacion& cancelar) {
  if (!IndiceTabla(indice)) return Fallido(MotivoFallo::IndiceInvalido, indice, comando);
  const ConductaLinea c = ConductaDeLinea(e, indice);
  return RecibirEn(e, indice, c, comando, largo, regla, OpcionesRespuesta(c, regla), cancelar);
}

ResultadoEnlace Pedir(Enlace& e, int indice, std::string_view comando, int largo, ReglaRespuesta regla,
                      const Cancelacion& cancelar) {
  if (!IndiceTabla(indice)) return Fallido(MotivoFallo::IndiceInvalido, indice, comando);
  const ConductaLinea c = ConductaDeLinea(e, indice);
  ResultadoEnlace r = EnviarEn(e, indice, c, comando, OpcionesComando(c, kIntentosComandoSerie), cancelar);
  if (!r) return r;
  return RecibirEn(e, indice, c, comando, largo, regla, OpcionesRespuesta(c, regla), cancelar);
}

ResultadoEnlace Pedir(Enlace& e, int indice, std::string_view comando, int largo, ReglaRespuesta regla,
                      const OpcionesIntercambio& envio, const Cancelacion& cancelar) {
  if (!IndiceTabla(indice)) return Fallido(MotivoFallo::IndiceInvalido, indice, comando);
  const ConductaLinea c = ConductaDeLinea(e, indice);
  ResultadoEnlace r = EnviarEn(e, indice, c, comando, envio, cancelar);
  if (!r) return r;
  return RecibirEn(e, indice, c, comando, largo, regla, OpcionesRespuesta(c, regla), cancelar);
}

}  // namespace vw
