#include "fingerprint/module_exchange.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "fingerprint/commands.h"
#include "link/clock_in_hand.h"
#include "link/link_support.h"
#include "platform/file_write.h"

namespace vw::huella {

namespace {

Juicio Aceptada() { return {Veredicto::Aceptar, MotivoFallo::Ninguno, {}, 0}; }
Juicio Ajena() { return {Veredicto::AjenaSeguirEsperando, MotivoFallo::Ninguno, {}, 0}; }
Juicio Rechazada(MotivoFallo m, std::string detalle) { return {Veredicto::RechazarYReenviar, m, std::move(detalle), 0}; }

std::string Hex2(uint8_t b) {
  static constexpr char d[] = "0123456789ABCDEF";
  return {d[b >> 4], d[b & 0x0F]};
}

// The reply of terminal `terminal` to an event read at the start of `b`,
// whole and with its sum right.
std::optional<Paquete> RespuestaDeEvento(std::string_view b, uint32_t terminal) {
  if (b.size() < kLargoPaquete) return std::nullopt;
  const auto p = LeerPaquete(b.substr(0, kLargoPaquete));
  if (!p || p->terminal != terminal || p->comando != comando::LeerEvento) return std::nullopt;
  return p;
}

// Whether `b` holds the header of a reply of terminal `terminal` to an
// event read (start byte, terminal id, command): whole, or begun where `b`
// ends, as far as the start byte and the id's first byte.
bool LlevaCabeceraDeEvento(std::string_view b, uint32_t terminal) {
  const char cabecera[] = {kInicioPaquete, static_cast<char>(terminal & 0xFF),
                           static_cast<char>((terminal >> 8) & 0xFF), static_cast<char>(comando::LeerEvento)};
  const std::string_view c(cabecera, sizeof cabecera);
  for (std::size_t k = 0; k + 2 <= b.size(); ++k) {
    const std::size_t n = std::min(c.size(), b.size() - k);
    if (b.substr(k, n) == c.substr(0, n)) return true;
  }
  return false;
}

// How long a frame is that begins with the reply `p` to an event read
// that is not taken: a reply that announced a record brings it behind it,
// unless another packet follows it at once (the reply came alone).
std::size_t LargoEventoAjeno(std::string_view r, const Paquete& p) {
  if (p.flag != bandera::Exito) return kLargoPaquete;
  if (r.size() >= 2 * kLargoPaquete && SumaCorrecta(r.substr(kLargoPaquete, kLargoPaquete))) return kLargoPaquete;
  return kLargoPaquete + kLargoEvento;
}

}  // namespace

Codec CodecPaquete(const ConversacionModulo& c, uint8_t comando, Esperado esperado) {
  Codec codec;
  if (esperado.tipo == Esperado::Tipo::Nada) return codec;
  codec.respuesta = TramaDeLargo(esperado.largo);
  const uint32_t terminal = c.DirSensor;
  const std::optional<uint32_t> param = esperado.param;
  int* const otrosEventos = esperado.otrosEventos;
  auto otroEvento = [otrosEventos] {
    if (otrosEventos) ++*otrosEventos;
    return Ajena();
  };
  if (esperado.tipo == Esperado::Tipo::Respuesta) {
    // An event read's answer that is not the one waited for: its record
    // comes behind it, and goes with it.
    codec.respuesta.largo = [terminal, comando, param](std::string_view r) {
      const auto p = RespuestaDeEvento(r, terminal);
      const bool esperada = p && comando == comando::LeerEvento && (!param || p->param == *param);
      return !p || esperada ? kLargoPaquete : LargoEventoAjeno(r, *p);
    };
    codec.juzgar = [terminal, comando, param, otroEvento](std::string_view t) {
      // Only an answer to another event is framed longer, with its record.
      if (t.size() > kLargoPaquete) return otroEvento();
      if (!SumaCorrecta(t)) return Rechazada(MotivoFallo::RespuestaBccErroneo, "suma del paquete erronea");
      const auto p = LeerPaquete(t);
      // Another module's reply, or a late reply to an earlier command: not
      // the answer to this one.
      if (p->terminal != terminal || p->comando != comando) return Ajena();
      // The answer to another event: sent twice, or late.
      if (param && p->param != *param) return otroEvento();
      return Aceptada();
    };
  } else if (comando == comando::LeerEvento) {
    // The event record: a reply come again in its place is not it, and
    // another event's answer goes with its own record.
    const std::size_t largo = esperado.largo;
    codec.respuesta.largo = [terminal, largo, param](std::string_view r) {
      const auto p = RespuestaDeEvento(r, terminal);
      if (!p) return largo;
      return !param || p->param == *param ? kLargoPaquete : LargoEventoAjeno(r, *p);
    };
    codec.juzgar = [terminal](std::string_view t) {
      if (RespuestaDeEvento(t, terminal)) return Ajena();
      if (LlevaCabeceraDeEvento(t, terminal))
        return Rechazada(MotivoFallo::RespuestaMalEnmarcada, "registro de evento cortado por una respuesta");
      return Aceptada();
    };
  } else {
    codec.juzgar = [](std::string_view) { return Aceptada(); };
  }
  codec.juzgarFaltante = [](std::string_view parcial) {
    return Rechazada(parcial.empty() ? MotivoFallo::SinRespuesta : MotivoFallo::RespuestaMalEnmarcada,
                     parcial.empty() ? "el modulo de huella no responde" : "bloque incompleto");
  };
  return codec;
}

namespace {

// The exchange, on the line as it is.
RespuestaModulo UnIntercambio(Enlace& e, ConversacionModulo& c, std::string bytes, uint8_t comando,
                              const Esperado& esperado, int intentos, const Cancelacion& cancelar, bool unaVez) {
  MonitorHuella monitor(e.entorno, e.interruptores.MonitorComm);
  OpcionesIntercambio o;
  o.intentos = unaVez ? 1 : intentos;
  // A request sent once is waited for as long as all the sends of another.
  const int64_t espera = EsperaDeComandoMs(c.UltimoComando) * (unaVez ? kEnviosModulo : 1);
  o.plazos = {espera, espera, espera};
  o.reenviarTrasSilencio = !unaVez;
  o.vaciado = Vaciado::AntesDeEnviar;
  o.sobrante = Sobrante::Tomar;
  o.monitor = &monitor;
  const Codec codec = CodecPaquete(c, comando, esperado);
  // What waits before a request was asked by nobody: a late answer, or one
  // the line brought twice. The send drops it; it is counted.
  if (c.mirarLinea && !bytes.empty()) {
    if (Linea* l = LineaAbierta(e, c.indice); l && l->BytesEsperando() > 0) ++c.lineaSucia;
  }
  Peticion p{"paquete " + Hex2(comando), std::move(bytes)};
  RespuestaModulo r;
  r.resultado = Intercambiar(e, c.indice, codec, p, o, cancelar);
  if (!r.resultado) return r;
  r.bloque = r.resultado.trama;
  if (esperado.tipo == Esperado::Tipo::Respuesta) r.paquete = LeerPaquete(r.bloque);
  return r;
}

// A line found dead under the packet (a clock that restarted drops its
// connection, and one nobody used since shows it only once a packet goes)
// is made the clock's again, connected, identified and relaying, and the
// packet sent once more before its failure is said; one the module must
// not take twice only when it could not be written.
RespuestaModulo Intercambio(Enlace& e, ConversacionModulo& c, const std::string& bytes, uint8_t comando,
                            const Esperado& esperado, int intentos, const Cancelacion& cancelar, bool unaVez = false) {
  const bool asegurar = !bytes.empty() && c.antesDeEnviar;
  for (int vez = 0;; ++vez) {
    if (asegurar) {
      if (ResultadoEnlace linea = c.antesDeEnviar(); !linea) return RespuestaModulo{std::move(linea), {}, {}};
    }
    RespuestaModulo r = UnIntercambio(e, c, bytes, comando, esperado, intentos, cancelar, unaVez);
    if (r || !asegurar || vez > 0 || cancelar.Pedida() || !LineaCaida(e, c.indice, r.resultado, !unaVez)) return r;
  }
}

}  // namespace

std::string LineaMonitorHuella(const FechaHora& cuando, std::string_view datos, int sentido) {
  std::string l = Format(cuando, "hh:nn:ss") + (sentido == kMonitorSalida ? " => " : " <= ");
  for (char ch : datos) l += " " + Hex2(static_cast<uint8_t>(ch));
  return l;
}

bool MonitorHuella::Registrar(std::string_view datos, int sentido) {
  if (!activo_ || sentido == kMonitorLinea) return true;
  const std::string linea = LineaMonitorHuella(entorno_.tiempo.Ahora(), datos, sentido) + "\r\n";
  const auto ruta = entorno_.Archivo(kArchivoMonitorHuella);
  const int fd = ::open(ruta.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // A debugging trace: appended without fsync, as the clocks' monitor is.
  const bool ok = EscribirTodo(fd, linea);
  ::close(fd);
  return ok;
}

RespuestaModulo PedirAlModulo(Enlace& e, ConversacionModulo& c, uint8_t comando, uint32_t param, uint32_t size,
                              uint8_t flag, std::string_view adicional, Esperado esperado,
                              const Cancelacion& cancelar, int envios) {
  c.UltimoComando = comando;
  const Paquete p{static_cast<uint16_t>(c.DirSensor & 0xFFFF), comando, param, size, flag};
  return Intercambio(e, c, ArmarPaquete(p, adicional), comando, esperado, envios, cancelar);
}

RespuestaModulo PedirUnaVezAlModulo(Enlace& e, ConversacionModulo& c, uint8_t comando, uint32_t param,
                                    uint32_t size, uint8_t flag, std::string_view adicional,
                                    const Cancelacion& cancelar) {
  c.UltimoComando = comando;
  const Paquete p{static_cast<uint16_t>(c.DirSensor & 0xFFFF), comando, param, size, flag};
  return Intercambio(e, c, ArmarPaquete(p, adicional), comando, Esperado::Respuesta(), 1, cancelar, true);
}

RespuestaModulo EsperarDelModulo(Enlace& e, ConversacionModulo& c, Esperado esperado, const Cancelacion& cancelar) {
  return Intercambio(e, c, {}, c.UltimoComando, esperado, 1, cancelar);
}

}  // namespace vw::huella
