#include "fingerprint/mh_terminal.h"

#include "fingerprint/commands.h"
#include "platform/runtime.h"
#include "punches/mh_event_decoder.h"

namespace vw::huella {

namespace {

ConversacionModulo Conversacion(const Enlace& e, int indice) {
  ConversacionModulo c;
  c.indice = indice;
  c.DirSensor = EnteroLeido<uint32_t>(Val(e.estado.SerieReloj)).value_or(0);
  return c;
}

// A reply that came with another verdict than the one asked: the exchange
// worked, the terminal refused.
ResultadoEnlace Rehusado(const RespuestaModulo& r, int indice, std::string_view comando) {
  ResultadoEnlace f = Fallido(MotivoFallo::RespuestaMalEnmarcada, indice, comando, r.resultado.intento,
                              "el m\xF3" "dulo contest\xF3 " + Hex(r.Flag()));
  f.trama = r.bloque;
  return f;
}

ResultadoEnlace Confirmado(const RespuestaModulo& r, int indice, std::string_view comando) {
  if (!r) return r.resultado;
  if (r.Flag() != bandera::Exito) return Rehusado(r, indice, comando);
  return r.resultado;
}

}  // namespace

HoraModulo HoraDeTexto(std::string_view h) {
  auto par = [&](int desde) { return static_cast<uint32_t>(Val(Mid(h, desde, 2))) & 0xFF; };
  return {par(1) | par(3) << 8 | par(5) << 16, par(7) | par(9) << 8 | par(11) << 16};
}

EventoTerminal TerminalesMH::GetEventos(Enlace& e, int indice, int64_t cual, std::string_view campoReloj,
                                        RespuestaEvento respuesta, const Cancelacion& cancelar) {
  ConversacionModulo c = Conversacion(e, indice);
  const auto evento = static_cast<uint32_t>(cual);
  const bool nombrada = respuesta == RespuestaEvento::Nombrada;
  EventoTerminal ev;
  for (int pedido = 0; pedido < kPedidosEvento; ++pedido) {
    // Only the reply naming this event is its answer: one for another
    // event (an answer the terminal sent twice, or a late one) is waited
    // past with its record, and counted by the link as an exchange that
    // did not go clean. A terminal that names no event has any reply taken.
    int otrosEventos = 0;
    const Esperado esperado = nombrada ? Esperado::RespuestaDe(evento, &otrosEventos) : Esperado::Respuesta();
    const RespuestaModulo r =
        PedirAlModulo(e, c, comando::LeerEvento, evento, 1, 0, {}, esperado, cancelar);
    if (!r) {
      ev.resultado = r.resultado;
      ev.otroEvento = otrosEventos > 0 && !r.resultado.Cancelado();
      return ev;
    }
    // No such event: the terminal holds fewer than it said.
    if (r.Flag() == bandera::NoExiste) {
      ev.resultado = Rehusado(r, indice, "evento " + std::to_string(cual));
      return ev;
    }
    const RespuestaModulo registro = EsperarDelModulo(
        e, c, Esperado::RegistroDe(nombrada ? std::optional<uint32_t>(evento) : std::nullopt, kLargoEvento),
        cancelar);
    if (registro.resultado.Cancelado()) {
      ev.resultado = registro.resultado;
      return ev;
    }
    if (!registro) {
      ev.resultado = registro.resultado;
      continue;  // the reply came, its record did not (or came cut): ask again
    }
    ev.linea = LineaEventoMH(registro.bloque, campoReloj).value_or("");
    ev.registro = registro.bloque;
    ev.resultado = registro.resultado;
    return ev;
  }
  return ev;
}

ResultadoEnlace TerminalesMH::MHBorrar(Enlace& e, int indice, int64_t cantidad, const Cancelacion& cancelar) {
  ConversacionModulo c = Conversacion(e, indice);
  if (cantidad < 0) cantidad = 0;
  // Sent once: a terminal that answers late has erased all the same, and
  // the same packet again would erase as many more, events not yet read
  // among them. An erase it did not confirm leaves its events for the next
  // read, which knows those already saved.
  const RespuestaModulo r = PedirAlModulo(e, c, comando::BorrarEventos, static_cast<uint32_t>(cantidad), 0, 0, {},
                                          Esperado::Respuesta(), cancelar, 1);
  return Confirmado(r, indice, "borrar eventos");
}

ResultadoEnlace TerminalesMH::MHPonerenhora(Enlace& e, int indice, std::string_view h, const Cancelacion& cancelar) {
  ConversacionModulo c = Conversacion(e, indice);
  const HoraModulo hm = HoraDeTexto(h);
  const RespuestaModulo r =
      PedirAlModulo(e, c, comando::PonerHora, hm.param, hm.size, 0, {}, Esperado::Respuesta(), cancelar);
  return Confirmado(r, indice, "poner en hora");
}

}  // namespace vw::huella
