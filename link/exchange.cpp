#include "link/exchange.h"

#include "link/line_control.h"
#include "link/link_support.h"
#include "link/traffic_monitor.h"

namespace vw {

namespace {

// What one exchange works with, looked up once.
struct Contexto {
  Enlace& e;
  int indice;
  const Peticion& peticion;
  const OpcionesIntercambio& opciones;
  MonitorTrafico& monitor;
  ErrorLinea sinLinea;  // the words when the line is gone

  Linea* LineaActual() const { return LineaAbierta(e, indice); }
  ResultadoEnlace SinLinea() const {
    return FalloDeLinea(sinLinea, MotivoFallo::LineaCerrada, indice, peticion.comando);
  }
  ResultadoEnlace FalloEscritura(const Linea& l) const {
    return FalloDeLinea(l.UltimoError(), MotivoFallo::ErrorLinea, indice, peticion.comando);
  }
  ResultadoEnlace FalloMonitor() const { return FalloDelMonitor(indice, peticion.comando, monitor.Archivo()); }
};

// Puts the request on the line; a failure, or nothing.
std::optional<ResultadoEnlace> Enviar(const Contexto& x) {
  const OpcionesIntercambio& o = x.opciones;
  if (o.vaciado == Vaciado::AntesDeEnviar) {
    if (Linea* l = x.LineaActual()) l->Vaciar();
  }
  Linea* l = x.LineaActual();
  if (!l) return x.SinLinea();
  if (!l->Escribir(x.peticion.bytes)) return x.FalloEscritura(*l);
  if (o.vaciado == Vaciado::DespuesDeEnviar) l->Vaciar();
  if (!x.monitor.Registrar(x.peticion.bytes, kMonitorSalida)) return x.FalloMonitor();
  return std::nullopt;
}

// The bytes that answer what came; a failure, or nothing.
std::optional<ResultadoEnlace> Contestar(const Contexto& x, const std::string& bytes) {
  if (bytes.empty()) return std::nullopt;
  Linea* l = x.LineaActual();
  if (!l) return x.SinLinea();
  if (x.opciones.vaciarAntesDeContestar) l->Vaciar();
  if (!l->Escribir(bytes)) return x.FalloEscritura(*l);
  if (!x.monitor.Registrar(bytes, kMonitorSalida)) return x.FalloMonitor();
  return std::nullopt;
}

}  // namespace

ResultadoEnlace Intercambiar(Enlace& e, int indice, const Codec& codec, const Peticion& peticion,
                             const OpcionesIntercambio& opciones, const Cancelacion& cancelar) {
  const std::string& comando = peticion.comando;
  if (!IndiceTabla(indice)) return Fallido(MotivoFallo::IndiceInvalido, indice, comando);
  MonitorComm monitorComm(e);
  const Contexto x{e, indice, peticion, opciones, opciones.monitor ? *opciones.monitor : monitorComm,
                   ConductaDeLinea(e, indice).sinLinea};
  const OcupacionLinea ocupada(e.estado);
  auto linea = [&x] { return x.LineaActual(); };

  const bool conPedido = !peticion.bytes.empty();
  int intento = 0;  // attempts that ended in a rejection
  int ajenas = 0;
  bool enviar = conPedido;
  while (true) {
    if (enviar) {
      // Window events run before every send; once the operator has
      // cancelled, nothing more goes to the device.
      e.entorno.bomba.Procesar();
      if (cancelar.Pedida()) return Fallido(MotivoFallo::Abortado, indice, comando, intento);
      if (auto f = Enviar(x)) return *f;
    }
    if (!codec.respuesta.largo) {
      ResultadoEnlace ok = Logrado(indice, comando);
      ok.intento = 1;
      return ok;
    }

    const Recepcion r = RecibirTrama(e, linea, codec.respuesta, opciones.plazos, &cancelar);
    if (r.fin == FinRecepcion::Cancelada) return Fallido(MotivoFallo::Abortado, indice, comando, intento);
    Linea* l = x.LineaActual();
    if (!l || r.fin == FinRecepcion::SinLinea) return x.SinLinea();

    std::string trama;
    Juicio juicio;
    if (r.fin == FinRecepcion::Completa) {
      trama = r.bytes;
      if (!x.monitor.Registrar(trama, kMonitorEntrada)) return x.FalloMonitor();
      juicio = codec.juzgar(trama);
    } else {
      trama = opciones.sobrante == Sobrante::Tomar ? l->Leer(kMaximoBufferLinea) : l->Mirar(kMaximoBufferLinea);
      if (opciones.registrarFaltante && !x.monitor.Registrar(opciones.textoSobrante + trama, kMonitorEntrada))
        return x.FalloMonitor();
      juicio = codec.juzgarFaltante(trama);
    }

    if (juicio.veredicto == Veredicto::AjenaSeguirEsperando) {
      // Dropped unanswered; the wait starts again without a send. A line
      // that keeps bringing them fails as one that never answered.
      if (++ajenas > opciones.ajenasMaximas)
        return Fallido(MotivoFallo::SinRespuesta, indice, comando, intento, "respuestas ajenas");
      enviar = false;
      continue;
    }
    if (auto f = Contestar(x, codec.contestar ? codec.contestar(juicio) : std::string())) return *f;
    for (int i = 0; i < juicio.pitidos; ++i) e.vista.Pitido();
    if (juicio.veredicto == Veredicto::Aceptar) {
      ResultadoEnlace ok = Logrado(indice, comando);
      ok.intento = intento + 1;
      ok.trama = std::move(trama);
      return ok;
    }

    ++intento;
    if (cancelar.Pedida()) return Fallido(MotivoFallo::Abortado, indice, comando, intento);
    if (intento >= opciones.intentos || juicio.veredicto == Veredicto::Fallar) {
      ResultadoEnlace fallo = Fallido(juicio.motivo, indice, comando, intento, juicio.detalle);
      fallo.trama = std::move(trama);
      return fallo;
    }
    if (opciones.pausaReenvioMs > 0) EsperarSegundos(e, static_cast<double>(opciones.pausaReenvioMs) / 1000.0);
    enviar = conPedido;
  }
}

}  // namespace vw
