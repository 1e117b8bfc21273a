/*
 * Builds the request packets for the older fingerprint module and runs each one as a single
 * exchange. The builders only assemble bytes; Enviar sends the packet, has the reply parsed into
 * valores_ and returns a result that tells a failed exchange from a refusal by the module.
 * Failures pass through Avisar to Decir, and the result's avisado flag keeps one failure from
 * being shown twice. Since valores_ is shared by successive exchanges, a caller must take what it
 * needs before sending the next request.
 */
#include "fingerprint/older_commands.h"

#include "link/link_support.h"

namespace vw::huella::anterior {

namespace {

Paquete Pedido(uint16_t opcode, std::string datos = {}) {
  Paquete p;
  p.Opcode = opcode;
  p.Datos = std::move(datos);
  return p;
}

// Joins the words in the order given, two bytes each: PedidoBorrar(5, 10) carries 05 00 0A 00 00
// 00.
std::string Palabras(std::initializer_list<uint16_t> palabras) {
  std::string d;
  for (uint16_t w : palabras) d += BytesPalabra(w);
  return d;
}

const char* const kTituloPaquete = "Packet error";

}  // namespace

Paquete PedidoLeds(Led led, ModoLed modo, ColorLed color) {
  return Pedido(opcode::Leds,
                Palabras({static_cast<uint16_t>(led), static_cast<uint16_t>(modo), static_cast<uint16_t>(color)}));
}
Paquete PedidoEstadoFlash() { return Pedido(opcode::EstadoFlash); }
Paquete PedidoPersona(uint16_t id, uint16_t referencia, uint16_t modo) {
  return Pedido(opcode::LeerPersona, Palabras({id, referencia, modo}));
}
Paquete PedidoEstadoPersona(uint16_t id, uint16_t referencia, uint16_t modo) {
  return Pedido(opcode::LeerEstadoPersona, Palabras({id, referencia, modo}));
}
Paquete PedidoBorrar(uint16_t id, uint16_t referencia) { return Pedido(opcode::Borrar, Palabras({id, referencia, 0})); }
Paquete PedidoIdentificar() { return Pedido(opcode::Identificar, Palabras({1})); }
Paquete PedidoComparar(uint16_t id) { return Pedido(opcode::Comparar, Palabras({1, 0, id, kTodosLosDedos})); }
Paquete PedidoEnrolar(uint16_t id, uint16_t dedo) { return Pedido(opcode::EnrolarInicio, Palabras({id, dedo})); }
Paquete PedidoDedoColocado() { return Pedido(opcode::EnrolarDedo, Palabras({1, 1})); }
Paquete PedidoDatosPersona(std::string_view datos) { return Pedido(opcode::EnrolarDatos, std::string(datos)); }
Paquete PedidoGuardarPersona(std::string_view registro) {
  return Pedido(opcode::GuardarPersona, std::string(registro));
}
Paquete PedidoCambiarDatos(std::string_view datos) { return Pedido(opcode::CambiarDatos, std::string(datos)); }
Paquete PedidoLeerConfiguracion() { return Pedido(opcode::LeerConfiguracion, Palabras({0x007F})); }
Paquete PedidoEscribirConfiguracion(std::string_view bloque) {
  return Pedido(opcode::EscribirConfiguracion, std::string(bloque));
}

ResultadoModulo ModuloAnterior::Enviar(const Paquete& pedido) {
  ResultadoModulo r;
  if (!CabeEnPaquete(pedido.Datos)) {
    // The length word cannot announce it: nothing goes to the module.
    Mostrar("Los datos a enviar exceden el largo de un paquete (" + std::to_string(kMaximoDatos) + " bytes)",
            kTituloPaquete);
    // Returning here leaves UltimoEnvioMs untouched, as no packet went, and avisado stops a later
    // Decir from repeating the message.
    r.fin = FinEnvio::Linea;
    r.avisado = true;
    return r;
  }
  UltimoEnvioMs = e_.entorno.tiempo.Milisegundos();
  const RespuestaEnvio envio = EnvioDeComando(e_, conversacion_, pedido, cancelar_);
  // Stamped again because the exchange may have waited long: the idle time counts from its end,
  // not its start.
  UltimoEnvioMs = e_.entorno.tiempo.Milisegundos();
  r.fin = envio.fin;
  r.quizaHecho = envio.quizaHecho;
  r.enlace = envio.resultado;
  // Done before the failure return below, so an exchange that fails after a status came still
  // carries its text.
  if (envio.hayEstado) {
    valores_.EstadoTransmision = Hex4(envio.EstadoTransmision);
    valores_.TextoEstadoTransmision =
        TextoDeEstadoDeTransmision(valores_.EstadoTransmision, valores_.TextoEstadoTransmision);
    r.TextoEstado = TextoDeEstadoDeTransmision(valores_.EstadoTransmision, "estado " + valores_.EstadoTransmision);
  }
  // The reply is not parsed on this path, so valores_ still holds fields of earlier replies.
  if (!envio) {
    Avisar(r);
    return r;
  }
  r.bytes = envio.bytes;
  r.opcode = envio.paquete.Opcode;
  r.RespuestaOk = true;
  // A simulated exchange counts as successful, but lectura stays Otra and no reply values are
  // filled in.
  if (envio.fin == FinEnvio::Simulado) return r;
  r.lectura = AnalizarRespuesta(envio.paquete, valores_);
  // Success was provisional until the reply was parsed. fin keeps the exchange's own ending, so
  // FalloDeTransporte does not take a refusal for an unreachable module.
  if (r.lectura == LecturaRespuesta::Malformada) r.RespuestaOk = false;
  if (r.lectura == LecturaRespuesta::ResultadoError) {
    r.RespuestaOk = false;
    r.TextoResultado = "0x" + valores_.CodigoResultado + "-" + valores_.TextoResultado;
  }
  Avisar(r);
  return r;
}

void ModuloAnterior::Mostrar(std::string texto, std::string titulo) {
  const Mensaje m{std::move(texto), std::move(titulo), Botones::Ok, Icono::Error};
  if (DecirMensaje) DecirMensaje(m);
  else e_.entorno.dialogos.MsgBox(m);
}

void ModuloAnterior::Avisar(ResultadoModulo& r) {
  const bool transporte =
      r.fin == FinEnvio::SinRespuesta || r.fin == FinEnvio::RespuestaDanada || r.fin == FinEnvio::Linea;
  // avisado stays false here, which lets the caller pass the same result to Decir later.
  if (transporte && !MostrarTransporte) return;  // the caller says it
  Decir(r);
}

void ModuloAnterior::Decir(ResultadoModulo& r) {
  if (r.RespuestaOk || r.avisado) return;
  r.avisado = true;
  switch (r.fin) {
    case FinEnvio::SinRespuesta:
      // With silences hidden this leaves the switch and, lectura still being Otra, reaches the
      // last branch, which clears avisado.
      if (!MostrarSilencios) break;
      Mostrar("El sensor no responde", e_.textos[434]);
      return;
    case FinEnvio::RespuestaDanada:
      Mostrar(r.enlace.detalle == "Header checksum error" ? "Header checksum error, try again"
                                                         : "Data checksum error, try again",
            kTituloPaquete);
      return;
    case FinEnvio::SinLinea:
      return;  // the window said it, once for the operation
    case FinEnvio::Linea: {
      const std::string texto = TextoFalloEnlace(e_, r.enlace);
      Mostrar(texto.empty() ? e_.textos[2029] : texto, e_.textos[434]);
      return;
    }
    default:
      break;
  }
  if (r.lectura == LecturaRespuesta::Malformada) {
    Mostrar("Data length error, try again", kTituloPaquete);
  } else if (r.lectura == LecturaRespuesta::ResultadoError && MostrarErroresModulo) {
    Mostrar(r.TextoResultado, "Respuesta a la operaci\xF3n");
  } else {
    r.avisado = false;  // a busy module, the operator's cancel, a result not shown: the caller says it
  }
}

// RespuestaDanada is left out because a damaged reply still shows a module answering: BajarPersona
// asks again after one, but stops at once on the endings listed here.
bool FalloDeTransporte(const ResultadoModulo& r) {
  return r.fin == FinEnvio::SinRespuesta || r.fin == FinEnvio::Linea || r.fin == FinEnvio::SinLinea ||
         r.fin == FinEnvio::Cancelado;
}

ResultadoModulo ModuloAnterior::GetPerson(uint16_t id, uint16_t referencia, uint16_t modo) {
  // Cleared before sending, so that a failed read cannot pass off the previous person's record as
  // this one's.
  valores_.DatosPersona.clear();
  valores_.DatosBiometricos.clear();
  return Enviar(PedidoPersona(id, referencia, modo));
}

}  // namespace vw::huella::anterior
