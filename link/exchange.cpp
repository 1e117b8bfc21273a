#include "link/exchange.h"

#include <algorithm>
#include <utility>

#include "link/line_control.h"
#include "link/link_support.h"
#include "link/traffic_monitor.h"

namespace vw {

namespace {

// Bytes that keep coming this soon after a late reply's moment belong to it
// too.
constexpr int64_t kSilencioTrasTardias = 50;
// Before what a late reply brought, in the monitor log.
constexpr std::string_view kTextoTardias = "Descartado: ";

// What one exchange works with, looked up once.
struct Contexto {
  Enlace& e;
  int indice;
  const Peticion& peticion;
  const OpcionesIntercambio& opciones;
  MonitorTrafico& monitor;
  ErrorLinea sinLinea;  // the words when the line is gone
  // Where the clock's line leads, read once: a wait looks at the line at
  // every wake-up, and a window event may have closed it, or opened it to
  // another clock's place.
  LugarLinea lugar = LugarDeLinea(e, indice);

  Linea* LineaActual() const { return LineaEn(e, lugar); }
  ResultadoEnlace SinLinea() const {
    return FalloDeLinea(sinLinea, MotivoFallo::LineaCerrada, indice, peticion.comando);
  }
  ResultadoEnlace FalloEscritura(const Linea& l) const {
    return FalloDeLinea(l.UltimoError(), MotivoFallo::ErrorLinea, indice, peticion.comando);
  }
  ResultadoEnlace FalloMonitor() const { return FalloDelMonitor(indice, peticion.comando, monitor.Archivo()); }
};

// Takes what the line holds into `llegado` and, for as long as bytes keep
// coming (a frame half in), what follows, until `limite` (the time
// source's milliseconds) at the latest; one wait more at most. A failure
// (the operator's cancel, the line gone), or nothing.
std::optional<ResultadoEnlace> Recoger(const Contexto& x, const Cancelacion& cancelar, int intento, int64_t limite,
                                       std::string& llegado) {
  FuenteTiempo& tiempo = x.e.entorno.tiempo;
  auto linea = [&x] { return x.LineaActual(); };
  while (true) {
    Linea* actual = x.LineaActual();
    if (!actual) return x.SinLinea();
    llegado += actual->Leer(kMaximoBufferLinea);
    if (tiempo.Milisegundos() >= limite) return std::nullopt;
    const FinEspera fin = EsperarEnLinea(x.e, kSilencioTrasTardias, linea, 1, [&] {
      Linea* a = x.LineaActual();
      return !a || a->BytesEsperando() > 0;
    }, &cancelar);
    if (fin == FinEspera::Abortado) return Fallido(MotivoFallo::Abortado, x.indice, x.peticion.comando, intento);
    if (fin == FinEspera::Tiempo) return std::nullopt;
  }
}

// The replies that may still come to earlier requests on the line are
// waited out and dropped: until the moment the mark gives, then for as long
// as bytes keep coming (a frame half in), one more wait at most. A failure
// (the operator's cancel, the line gone, the monitor), or nothing.
std::optional<ResultadoEnlace> DescartarTardias(const Contexto& x, const Cancelacion& cancelar, int intento,
                                               std::string* descartes = nullptr) {
  RespuestasTardias& t = x.e.estado.tardias;
  Linea* l = x.LineaActual();
  if (!l || t.linea != l) return std::nullopt;
  FuenteTiempo& tiempo = x.e.entorno.tiempo;
  const int64_t resta = t.hasta - tiempo.Milisegundos();
  if (resta > 0 && EsperarEnlace(x.e, resta, [] { return false; }, &cancelar) == FinEspera::Abortado)
    return Fallido(MotivoFallo::Abortado, x.indice, x.peticion.comando, intento);
  const int64_t limite = tiempo.Milisegundos() + std::max<int64_t>(x.opciones.plazos.primerByteMs, kSilencioTrasTardias);
  std::string descartado;
  if (auto f = Recoger(x, cancelar, intento, limite, descartado)) return f;
  t.linea = nullptr;
  if (descartes) *descartes += descartado;
  if (descartado.empty()) return std::nullopt;
  // A reply did come after its wait.
  ++t.irregulares;
  ++t.llegadas;
  if (!x.monitor.Registrar(std::string(kTextoTardias) + descartado, kMonitorEntrada)) return x.FalloMonitor();
  return std::nullopt;
}

// Puts the request on the line; a failure, or nothing. `limpia`: the line
// the last exchange left clean, not emptied first while it stays so.
std::optional<ResultadoEnlace> Enviar(const Contexto& x, const LineaLimpia& limpia) {
  const OpcionesIntercambio& o = x.opciones;
  if (o.vaciado == Vaciado::AntesDeEnviar) {
    if (Linea* l = x.LineaActual(); l && !SigueLimpia(limpia, l, x.e.entorno.tiempo.Milisegundos())) l->Vaciar();
  }
  Linea* l = x.LineaActual();
  if (!l) return x.SinLinea();
  if (!l->Escribir(x.peticion.bytes)) return x.FalloEscritura(*l);
  if (o.vaciado == Vaciado::DespuesDeEnviar) l->Vaciar();
  if (!x.monitor.Registrar(x.peticion.bytes, kMonitorSalida)) return x.FalloMonitor();
  return std::nullopt;
}

// The bytes that answer what came; a failure, or nothing. `limpia`: the
// frame was taken whole and accepted at the first sending; the line is
// emptied before the answer only when bytes came behind it.
std::optional<ResultadoEnlace> Contestar(const Contexto& x, const std::string& bytes, bool limpia) {
  if (bytes.empty()) return std::nullopt;
  Linea* l = x.LineaActual();
  if (!l) return x.SinLinea();
  if (x.opciones.vaciarAntesDeContestar && !(limpia && l->BytesYaRecibidos() == 0)) l->Vaciar();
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
                   SinLineaDe(EsRelojDeRed(e, indice))};
  const OcupacionLinea ocupada(e.estado);
  auto linea = [&x] { return x.LineaActual(); };
  // Whether the last exchange left the line clean matters to this one's
  // first sending only; this exchange says it anew for the next.
  const LineaLimpia limpia = std::exchange(e.estado.limpia, {});

  const bool conPedido = !peticion.bytes.empty();
  int intento = 0;  // attempts that ended in a rejection
  int ajenas = 0;
  int silencios = 0;  // waits that ended with nothing come
  bool enviar = conPedido;
  // What a reply may answer: the bytes written since the exchange began (a
  // call that only waits answers what went before it).
  int64_t comienzo = e.entorno.tiempo.Milisegundos();
  int64_t ultimoEnvio = comienzo;
  bool enviado = false;
  // A wait of this exchange ended with nothing, or only part of a frame,
  // come: what came short is a late reply as much as what did not come.
  bool silencio = false;
  // A reply taken after a wait that ended so: it may answer an earlier
  // sending of the request (the rest of the frame that came short), and
  // the answer to the last one may still come, as late after it as this
  // one came after the first. Until then (and one wait more) the line is
  // not written again without dropping what it brings. An exchange that
  // ends so, or that the operator cancels while a reply is due, leaves the
  // same for the answer to its last sending.
  auto marcarTardias = [&](bool aceptada) {
    if (!silencio) return;
    const int64_t ahora = e.entorno.tiempo.Milisegundos();
    const int64_t hasta = aceptada ? ultimoEnvio + (ahora - comienzo) + opciones.plazos.primerByteMs
                                   : ahora + opciones.plazos.primerByteMs;
    RespuestasTardias& t = e.estado.tardias;
    Linea* l = x.LineaActual();
    if (!l) return;
    t.hasta = t.linea == l ? std::max(t.hasta, hasta) : hasta;
    t.linea = l;
  };
  // The operator's cancel while a reply is due: it may still come.
  auto cancelada = [&] {
    if ((enviado || !conPedido) && opciones.tardiaTrasSilencio) {
      silencio = true;
      marcarTardias(false);
    }
    return Fallido(MotivoFallo::Abortado, indice, comando, intento);
  };
  while (true) {
    if (enviar) {
      // Window events run at most every few milliseconds, as the pump
      // allows: in the wait for the reply, once the request is out, so
      // drawing the window overlaps the device's turnaround rather than
      // delaying the request; before the send when no reply is waited for.
      // Once the operator has cancelled, nothing more goes to the device.
      if (!codec.respuesta.largo) e.entorno.bomba.ProcesarAlPaso();
      if (cancelar.Pedida()) return Fallido(MotivoFallo::Abortado, indice, comando, intento);
      if (auto f = DescartarTardias(x, cancelar, intento)) return *f;
      // A sending again (after a rejection or a silence) always empties the
      // line first: what came of the earlier one may still be there.
      if (auto f = Enviar(x, enviado ? LineaLimpia{} : limpia)) return *f;
      ultimoEnvio = e.entorno.tiempo.Milisegundos();
      if (!enviado) comienzo = ultimoEnvio;
      enviado = true;
    }
    if (!codec.respuesta.largo) {
      ResultadoEnlace ok = Logrado(indice, comando);
      ok.intento = 1;
      return ok;
    }

    const Recepcion r = RecibirTrama(e, linea, codec.respuesta, opciones.plazos, &cancelar);
    if (r.fin == FinRecepcion::Cancelada) return cancelada();
    Linea* l = x.LineaActual();
    if (!l || r.fin == FinRecepcion::SinLinea) return x.SinLinea();

    // A wait that ended with part of a frame come is a late reply: its rest
    // comes after, and must not be taken for the answer to anything later.
    const bool faltante = r.fin == FinRecepcion::Silencio || r.fin == FinRecepcion::Incompleta;
    if (r.fin == FinRecepcion::Silencio) ++silencios;
    if (faltante && opciones.tardiaTrasSilencio) {
      silencio = true;
      ++e.estado.tardias.irregulares;
      if (r.fin == FinRecepcion::Incompleta) ++e.estado.tardias.llegadas;
    }
    std::string trama;
    Juicio juicio;
    if (r.fin == FinRecepcion::Completa) {
      trama = r.bytes;
      if (!x.monitor.Registrar(trama, kMonitorEntrada)) return x.FalloMonitor();
      juicio = codec.juzgar ? codec.juzgar(trama) : Juicio{Veredicto::Aceptar, MotivoFallo::Ninguno, {}, 0};
    } else {
      trama = opciones.sobrante == Sobrante::Tomar ? l->Leer(kMaximoBufferLinea) : l->Mirar(kMaximoBufferLinea);
      if (opciones.registrarFaltante && !x.monitor.Registrar(opciones.textoSobrante + trama, kMonitorEntrada))
        return x.FalloMonitor();
      juicio = codec.juzgarFaltante ? codec.juzgarFaltante(trama)
                                      : Juicio{Veredicto::RechazarYReenviar, MotivoFallo::SinRespuesta, {}, 0};
    }

    // A whole frame that is not the reply: refused, or another device's.
    if (!faltante && juicio.veredicto != Veredicto::Aceptar && opciones.tardiaTrasSilencio)
      ++e.estado.tardias.irregulares;
    if (juicio.veredicto == Veredicto::AjenaSeguirEsperando) {
      // Dropped unanswered; the wait starts again without a send. A line
      // that keeps bringing them fails as one that never answered.
      if (++ajenas > opciones.ajenasMaximas)
        return Fallido(MotivoFallo::SinRespuesta, indice, comando, intento, "respuestas ajenas");
      enviar = false;
      continue;
    }
    const std::string respuesta = codec.contestar ? codec.contestar(juicio) : std::string();
    if (juicio.veredicto == Veredicto::Aceptar) marcarTardias(true);
    // Bytes already behind a reply that the device waits to have answered:
    // nothing was asked of it since, so they are a frame no request asked
    // for (a reply sent twice). It may be dropped with the line emptied
    // before the answer, or taken for the next request's reply: either way
    // the read it belongs to may have fallen out of step.
    if (juicio.veredicto == Veredicto::Aceptar && !respuesta.empty() && opciones.tardiaTrasSilencio &&
        l->BytesYaRecibidos() > 0)
      ++e.estado.tardias.irregulares;
    // The reply came whole and in time at the first sending, and was
    // accepted: nothing of an earlier sending can follow it.
    const bool limpio = juicio.veredicto == Veredicto::Aceptar && r.fin == FinRecepcion::Completa &&
                        intento == 0 && ajenas == 0 && !silencio;
    if (!respuesta.empty()) {
      if (auto f = DescartarTardias(x, cancelar, intento)) return *f;
      if (auto f = Contestar(x, respuesta, limpio)) return *f;
      ultimoEnvio = e.entorno.tiempo.Milisegundos();
    }
    for (int i = 0; i < juicio.pitidos; ++i) e.vista.Pitido();
    if (juicio.veredicto == Veredicto::Aceptar) {
      if (Linea* fin = x.LineaActual(); limpio && fin && fin->BytesYaRecibidos() == 0)
        e.estado.limpia = {fin, e.entorno.tiempo.Milisegundos()};
      ResultadoEnlace ok = Logrado(indice, comando);
      ok.intento = intento + 1;
      ok.trama = std::move(trama);
      ok.silencios = silencios;
      return ok;
    }

    ++intento;
    if (cancelar.Pedida()) {
      ResultadoEnlace f = cancelada();
      f.intento = intento;
      return f;
    }
    // A request the device must not do twice is not sent again after a
    // wait that did not bring its answer whole: it may have been done.
    const bool sinReenvio = faltante && conPedido && !opciones.reenviarTrasSilencio;
    if (intento >= opciones.intentos || juicio.veredicto == Veredicto::Fallar || sinReenvio) {
      marcarTardias(false);
      ResultadoEnlace fallo = Fallido(juicio.motivo, indice, comando, intento, juicio.detalle);
      fallo.trama = std::move(trama);
      fallo.callado = faltante;
      fallo.silencios = silencios;
      return fallo;
    }
    if (opciones.pausaReenvioMs > 0) EsperarSegundos(e, static_cast<double>(opciones.pausaReenvioMs) / 1000.0);
    enviar = conPedido;
  }
}

ResultadoEnlace DescartarRespuestasTardias(Enlace& e, int indice, int64_t ms, std::string& descartes,
                                          const Cancelacion& cancelar) {
  descartes.clear();
  const Peticion nada{"", {}};
  OpcionesIntercambio o;
  o.plazos = Plazos{0, 0, 0};
  MonitorComm monitorComm(e);
  const Contexto x{e, indice, nada, o, monitorComm, SinLineaDe(EsRelojDeRed(e, indice))};
  Linea* l = x.LineaActual();
  if (!l) return x.SinLinea();
  RespuestasTardias& t = e.estado.tardias;
  const int64_t hasta = e.entorno.tiempo.Milisegundos() + std::max<int64_t>(ms, 0);
  t.hasta = t.linea == l ? std::max(t.hasta, hasta) : hasta;
  t.linea = l;
  const OcupacionLinea ocupada(e.estado);
  if (auto f = DescartarTardias(x, cancelar, 0, &descartes)) return *f;
  return Logrado(indice, "");
}

ResultadoEnlace VigilarLinea(Enlace& e, int indice, int64_t ms, std::string& llegado, const Cancelacion& cancelar) {
  llegado.clear();
  const Peticion nada{"", {}};
  const OpcionesIntercambio o;
  MonitorComm monitorComm(e);
  const Contexto x{e, indice, nada, o, monitorComm, SinLineaDe(EsRelojDeRed(e, indice))};
  if (!x.LineaActual()) return x.SinLinea();
  const OcupacionLinea ocupada(e.estado);
  auto linea = [&x] { return x.LineaActual(); };
  auto algo = [&x] {
    Linea* a = x.LineaActual();
    return !a || a->BytesEsperando() > 0;
  };
  // Until the first byte or the end of the watch; then one look more, for
  // what came while nobody looked (the punches were being saved).
  if (ms > 0 && EsperarEnLinea(e, ms, linea, 1, algo, &cancelar) == FinEspera::Abortado)
    return Fallido(MotivoFallo::Abortado, indice, "", 0);
  if (!algo()) return Logrado(indice, "");
  if (!x.LineaActual()) return x.SinLinea();
  if (auto f = Recoger(x, cancelar, 0, e.entorno.tiempo.Milisegundos() + kSilencioTrasTardias, llegado)) return *f;
  // Bytes nobody asked for were on the line: the next request empties it.
  e.estado.limpia = {};
  if (!x.monitor.Registrar(std::string(kTextoTardias) + llegado, kMonitorEntrada)) return x.FalloMonitor();
  return Logrado(indice, "");
}

}  // namespace vw
