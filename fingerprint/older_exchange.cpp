#include "fingerprint/older_exchange.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "fingerprint/older_replies.h"
#include "link/clock_in_hand.h"
#include "link/memory.h"
#include "platform/file_write.h"

namespace vw::huella::anterior {

namespace {

Juicio Veredicto_(Veredicto v, MotivoFallo m = MotivoFallo::Ninguno, std::string detalle = {}) {
  return {v, m, std::move(detalle), 0};
}

uint16_t EstadoDe(const Paquete& p) {
  if (p.Datos.size() < 2) return 0xFFFF;
  return static_cast<uint16_t>((static_cast<uint8_t>(p.Datos[0]) << 8) | static_cast<uint8_t>(p.Datos[1]));
}

Juicio Faltante(std::string_view parcial) {
  return Veredicto_(Veredicto::Fallar,
                    parcial.empty() ? MotivoFallo::SinRespuesta : MotivoFallo::RespuestaMalEnmarcada,
                    parcial.empty() ? "el sensor no responde" : "paquete incompleto");
}

// The last response, as hex text, the file's only line. It holds a person's
// data and fingerprints: readable by its owner only. A debugging dump,
// replaced through a temporary file without a flush to disk.
void EscribirRespuesta(const Entorno& entorno, std::string_view bytes) {
  const std::string ruta = entorno.Archivo(kArchivoRespuesta);
  const std::string temporal = ruta + ".tmp";
  const int fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const bool ok = EscribirTodo(fd, HexDeBytes(bytes) + "\r\n");
  ::close(fd);
  if (!ok || std::rename(temporal.c_str(), ruta.c_str()) != 0) ::unlink(temporal.c_str());
}

std::string Nombre(std::string_view que, uint16_t opcode) { return std::string(que) + " " + Hex4(opcode); }

// A monitor that writes nothing, for a window without the traffic log.
class SinMonitor : public MonitorTrafico {
 public:
  bool Registrar(std::string_view, int) override { return true; }
  std::string_view Archivo() const override { return {}; }
};

FinEnvio FinDe(const ResultadoEnlace& r) {
  switch (r.motivo) {
    case MotivoFallo::Abortado:
      return FinEnvio::Cancelado;
    case MotivoFallo::LineaCerrada:
    case MotivoFallo::ErrorLinea:
    case MotivoFallo::MonitorComm:
    case MotivoFallo::IndiceInvalido:
      return FinEnvio::Linea;
    default:
      return FinEnvio::SinRespuesta;
  }
}

}  // namespace

Codec CodecAcuseAnterior() {
  Codec c;
  c.respuesta.largo = LargoDePaquete;
  c.juzgar = [](std::string_view trama) {
    const PaqueteLeido l = PacketAnalisis(trama);
    // A damaged acknowledge tells nothing: as a bad status, the packet
    // goes again.
    if (l.fallo == FalloPaquete::Cabecera || l.fallo == FalloPaquete::Largo)
      return Veredicto_(Veredicto::RechazarYReenviar, MotivoFallo::RespuestaBccErroneo, "Header checksum error");
    if (l.paquete.Opcode != kOpcodeAcknowledge)
      return Veredicto_(Veredicto::AjenaSeguirEsperando);  // a late response, not this command's acknowledge
    if (l.fallo == FalloPaquete::ChecksumDatos)
      return Veredicto_(Veredicto::RechazarYReenviar, MotivoFallo::RespuestaBccErroneo, "Data checksum error");
    const uint16_t estado = EstadoDe(l.paquete);
    if (estado != kTransmisionCorrecta)
      return Veredicto_(Veredicto::RechazarYReenviar, MotivoFallo::SinAcuse,
                        TextoDeEstadoDeTransmision(Hex4(estado), Hex4(estado)));
    return Veredicto_(Veredicto::Aceptar);
  };
  c.juzgarFaltante = Faltante;
  return c;
}

Codec CodecRespuestaAnterior(uint16_t comando) {
  Codec c;
  c.respuesta.largo = LargoDePaquete;
  c.juzgar = [comando](std::string_view trama) {
    const PaqueteLeido l = PacketAnalisis(trama);
    if (l.fallo == FalloPaquete::Cabecera || l.fallo == FalloPaquete::Largo)
      return Veredicto_(Veredicto::Fallar, MotivoFallo::RespuestaBccErroneo, "Header checksum error");
    if (!RespuestaEsperada(comando, l.paquete.Opcode))
      return Veredicto_(Veredicto::AjenaSeguirEsperando);  // not a reply this command can have
    if (l.fallo == FalloPaquete::ChecksumDatos)
      return Veredicto_(Veredicto::Fallar, MotivoFallo::RespuestaBccErroneo, "Data checksum error");
    return Veredicto_(Veredicto::Aceptar);
  };
  c.juzgarFaltante = Faltante;
  // A response taken is acknowledged as correct, a damaged one as not.
  c.contestar = [](const Juicio& j) -> std::string {
    if (j.veredicto == Veredicto::Aceptar) return PaqueteAcknowledge();
    if (j.motivo == MotivoFallo::RespuestaBccErroneo) return Acknowledge(kErrorChecksum);
    return {};
  };
  return c;
}

namespace {

// One exchange on the line as it is (made the window's clock's first):
// the command until the module acknowledges it, then its response.
// `acusado`: the module acknowledged the command.
RespuestaEnvio UnEnvio(Enlace& e, const ConversacionAnterior& c, const Paquete& comando, OpcionesIntercambio o,
                       const Cancelacion& cancelar, bool& acusado) {
  RespuestaEnvio r;
  acusado = false;
  if (c.antesDeEnviar) {
    if (ResultadoEnlace linea = c.antesDeEnviar(); !linea) {
      r.resultado = std::move(linea);
      r.fin = FinEnvio::SinLinea;
      return r;
    }
  }
  const ResultadoEnlace acuse = Intercambiar(e, c.indice, CodecAcuseAnterior(),
                                             Peticion{Nombre("paquete", comando.Opcode), ArmarPaquete(comando)}, o,
                                             cancelar);
  if (const PaqueteLeido l = PacketAnalisis(acuse.trama); l.fallo != FalloPaquete::Cabecera &&
                                                          l.fallo != FalloPaquete::Largo &&
                                                          l.paquete.Opcode == kOpcodeAcknowledge) {
    r.EstadoTransmision = EstadoDe(l.paquete);
    r.hayEstado = true;
  }
  if (!acuse) {
    r.resultado = acuse;
    const bool rechazado = acuse.motivo == MotivoFallo::SinAcuse || acuse.motivo == MotivoFallo::RespuestaBccErroneo;
    r.fin = rechazado ? FinEnvio::EstadoRechazado : FinDe(acuse);
    // Every acknowledge refused the packet, or it could not be written:
    // the module did not take it. Anything else ended the wait for its
    // acknowledge after it went.
    r.quizaHecho = !rechazado && acuse.motivo != MotivoFallo::ErrorLinea;
    return r;
  }
  acusado = true;
  o.intentos = 1;
  o.vaciado = Vaciado::Nunca;
  o.pausaReenvioMs = 0;
  r.resultado = Intercambiar(e, c.indice, CodecRespuestaAnterior(comando.Opcode),
                             Peticion{Nombre("respuesta a", comando.Opcode), {}}, o, cancelar);
  if (!r.resultado) {
    r.fin = r.resultado.motivo == MotivoFallo::RespuestaBccErroneo ? FinEnvio::RespuestaDanada : FinDe(r.resultado);
    r.quizaHecho = true;
    return r;
  }
  r.fin = FinEnvio::Respondido;
  r.bytes = r.resultado.trama;
  r.paquete = PacketAnalisis(r.bytes).paquete;
  EscribirRespuesta(e.entorno, r.bytes);
  return r;
}

}  // namespace

RespuestaEnvio EnvioDeComando(Enlace& e, const ConversacionAnterior& c, const Paquete& comando,
                              const Cancelacion& cancelar) {
  if (c.ModoSinSensor) {
    // No module: every exchange answers at once with an empty response.
    RespuestaEnvio r;
    r.fin = FinEnvio::Simulado;
    r.resultado = Logrado(c.indice, Nombre("paquete", comando.Opcode));
    r.bytes = std::string(128, '\0');
    r.paquete.Opcode = 0;
    r.paquete.Datos = std::string(128 - kLargoCabecera - 2, '\0');
    return r;
  }
  SinMonitor sinMonitor;
  OpcionesIntercambio o;
  o.intentos = kEnviosComando;
  o.plazos = {c.esperaMs, c.esperaMs, 2 * c.esperaMs};
  o.vaciado = Vaciado::AntesDeEnviar;
  o.sobrante = Sobrante::Tomar;
  o.pausaReenvioMs = kPausaReenvioMs;
  o.monitor = c.monitor ? c.monitor : &sinMonitor;

  // A line found dead under the command (a clock that restarted drops its
  // connection, and one nobody used since shows it only once a packet
  // goes) is made the clock's again, connected, identified and relaying,
  // and the command sent once more before its failure is said: one that
  // could not be written, or, when a second one does no harm
  // (SePuedeRepetir), one cut off before its acknowledge or its response.
  // One the module must not take twice that may have been done is left to
  // the caller (quizaHecho), who finds out what the module did.
  const bool repetible = SePuedeRepetir(comando.Opcode);
  for (int vez = 0;; ++vez) {
    bool acusado = false;
    RespuestaEnvio r = UnEnvio(e, c, comando, o, cancelar, acusado);
    if (r || r.fin == FinEnvio::SinLinea || !c.antesDeEnviar || vez > 0 || cancelar.Pedida()) return r;
    // The response is waited for once the module took the command: only a
    // command that may go twice goes again then.
    const bool otraVez = acusado ? repetible && LineaCaida(e, c.indice, r.resultado, true)
                                 : LineaCaida(e, c.indice, r.resultado, repetible);
    if (!otraVez) return r;
  }
}

}  // namespace vw::huella::anterior
