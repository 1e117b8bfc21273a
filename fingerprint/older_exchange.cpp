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

RespuestaEnvio EnvioDeComando(Enlace& e, const ConversacionAnterior& c, const Paquete& comando,
                              const Cancelacion& cancelar) {
  RespuestaEnvio r;
  if (c.ModoSinSensor) {
    // No module: every exchange answers at once with an empty response.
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

  // The command until the module acknowledges it. A line found dead under
  // it (a clock that restarted drops its connection, and one nobody used
  // since shows it only once a packet goes) is made the clock's again,
  // connected, identified and relaying, and the command sent once more
  // before its failure is said: a command whose acknowledge did not come
  // goes again anyway.
  ResultadoEnlace acuse;
  for (int vez = 0;; ++vez) {
    if (c.antesDeEnviar) {
      if (ResultadoEnlace linea = c.antesDeEnviar(); !linea) {
        r.resultado = std::move(linea);
        r.fin = FinEnvio::SinLinea;
        return r;
      }
    }
    acuse = Intercambiar(e, c.indice, CodecAcuseAnterior(),
                         Peticion{Nombre("paquete", comando.Opcode), ArmarPaquete(comando)}, o, cancelar);
    if (acuse || !c.antesDeEnviar || vez > 0 || cancelar.Pedida() || !LineaCaida(e, c.indice, acuse, true)) break;
  }
  if (const PaqueteLeido l = PacketAnalisis(acuse.trama); l.fallo != FalloPaquete::Cabecera &&
                                                          l.fallo != FalloPaquete::Largo &&
                                                          l.paquete.Opcode == kOpcodeAcknowledge) {
    r.EstadoTransmision = EstadoDe(l.paquete);
    r.hayEstado = true;
  }
  if (!acuse) {
    r.resultado = acuse;
    r.fin = acuse.motivo == MotivoFallo::SinAcuse || acuse.motivo == MotivoFallo::RespuestaBccErroneo
                ? FinEnvio::EstadoRechazado
                : FinDe(acuse);
    return r;
  }

  o.intentos = 1;
  o.vaciado = Vaciado::Nunca;
  o.pausaReenvioMs = 0;
  r.resultado = Intercambiar(e, c.indice, CodecRespuestaAnterior(comando.Opcode),
                             Peticion{Nombre("respuesta a", comando.Opcode), {}}, o, cancelar);
  if (!r.resultado) {
    r.fin = r.resultado.motivo == MotivoFallo::RespuestaBccErroneo ? FinEnvio::RespuestaDanada : FinDe(r.resultado);
    return r;
  }
  r.fin = FinEnvio::Respondido;
  r.bytes = r.resultado.trama;
  r.paquete = PacketAnalisis(r.bytes).paquete;
  EscribirRespuesta(e.entorno, r.bytes);
  return r;
}

}  // namespace vw::huella::anterior
