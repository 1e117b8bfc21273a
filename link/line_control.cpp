#include "link/line_control.h"

#include <cerrno>
#include "link/link_support.h"
#include "link/link_texts.h"
#include "link/monitor_log.h"
#include "platform/lines/line_factory.h"
#include "platform/lines/serial_line.h"
#include "platform/runtime.h"

namespace vw {

namespace {

constexpr int kIntentosConexionTcp = 4;

// "Abrir COMM #" or "Cerrar COMM #" and the record's port number (0 for a
// network clock).
std::string TextoPuerto(const Enlace& e, int texto, int indice) {
  return e.textos[texto] + Str(static_cast<int64_t>(DestinoDe(e, indice).puertoSerie));
}

bool TcpConectado(Enlace& e) {
  auto& tcp = e.estado.lineas.Red1[kSocketTcp];
  return tcp && tcp->Estado() == EstadoLinea::Abierta;
}

// The socket in use is closed: it is open to no place.
void CerrarSocketEnUso(Enlace& e) {
  auto& s = e.estado;
  if (auto* enUso = LineaRed(e)) enUso->Cerrar();
  if (s.SocketActual == kSocketTcp || s.SocketActual == kSocketUdp) {
    LugarLinea enUso;
    enUso.red = true;
    enUso.socket = s.SocketActual;
    enUso.destino = s.lineas.destinoRed[static_cast<std::size_t>(s.SocketActual)];
    AnotarLinea(e, enUso, false);
  }
}

// The line refuses the port or the speed it was given, which is 0 for a
// field that holds no number: the refusal names the field as the clock's
// record writes it.
void ComoEscrito(ErrorLinea& error, const ConfiguracionReloj& registro, const DestinoReloj& d) {
  if (error.numero == ENODEV && d.puertoSerie < 1)
    error.descripcion = TextoPuertoSerieInvalido(Trim(registro[campo::Puerto]));
  else if (error.numero == EINVAL && !VelocidadAdmitida(d.velocidad))
    error.descripcion = TextoVelocidadNoAdmitida(Trim(registro[campo::Velocidad]));
}

// Line events carry no result of their own: a monitor that cannot be
// written shows up at the next frame, whose log call fails the command.
void LineaEvento(Enlace& e, const std::string& texto) { Registrar(e, texto, kMonitorLinea); }

// The TCP connection, four attempts; the reason of the last failure.
std::string PasoAperturaTcp(Enlace& e, int indice, const Cancelacion* cancelar) {
  auto& s = e.estado;
  s.limpia = {};
  CerrarSocketEnUso(e);
  s.SocketActual = kSocketTcp;
  const DireccionRed d = DestinoDe(e, indice).red;
  std::string motivo;
  for (int intento = 0; intento < kIntentosConexionTcp; ++intento) {
    LineaEvento(e, TextoPuerto(e, texto_enlace::CerrarComm, indice));
    if (TcpConectado(e)) break;
    ErrorLinea error;
    if (auto& viejo = s.lineas.Red1[kSocketTcp]) viejo->Cerrar();
    s.lineas.Red1[kSocketTcp] = e.fabrica.ConectarTcp(d.host, d.Numero(), error);
    if (!s.lineas.Red1[kSocketTcp]) motivo = error.descripcion;
    // Checked every hundredth of a second with the shared wait.
    const int64_t inicio = e.entorno.tiempo.Milisegundos();
    const int64_t limite = int64_t{1000} * kEsperaAcuseRedSegundos;
    while (!TcpConectado(e) && e.entorno.tiempo.Milisegundos() - inicio < limite &&
           !(cancelar && cancelar->Pedida())) {
      EsperarSegundos(e, 0.01);
    }
    if (TcpConectado(e)) break;
    if (auto& fallido = s.lineas.Red1[kSocketTcp]) {
      motivo = fallido->UltimoError().descripcion;
      fallido->Cerrar();
    }
    // An operator who cancels does not sit through the remaining attempts.
    if (cancelar && cancelar->Pedida()) break;
  }
  AnotarLinea(e, LugarDeLinea(e, indice), TcpConectado(e));
  LineaEvento(e, TextoPuerto(e, texto_enlace::AbrirComm, indice));
  return motivo;
}

ResultadoEnlace PasoAperturaUdp(Enlace& e, int indice) {
  auto& s = e.estado;
  s.limpia = {};
  s.SocketActual = kSocketUdp;
  const DireccionRed d = DestinoDe(e, indice).red;
  if (auto& viejo = s.lineas.Red1[kSocketUdp]) viejo->Cerrar();
  s.lineas.Red1[kSocketUdp].reset();
  EsperarSegundos(e, 0.5);
  // Datagrams from anyone but the clock are dropped by the socket and
  // queued here for the monitor log; the queue is bounded.
  std::weak_ptr<std::deque<DescarteUdp>> cola = s.lineas.descartes;
  AvisoDescarte aviso = [cola](const std::string& origen, const std::string& datos) {
    if (auto c = cola.lock()) {
      if (c->size() >= kMaximoDescartesUdp) c->pop_front();
      c->push_back(DescarteUdp{origen, datos.substr(0, 64)});
    }
  };
  ErrorLinea error;
  s.lineas.Red1[kSocketUdp] = e.fabrica.AbrirUdp(d.host, d.Numero(), aviso, error);
  AnotarLinea(e, LugarDeLinea(e, indice), s.lineas.Red1[kSocketUdp] != nullptr);
  EsperarSegundos(e, 0.5);
  LineaEvento(e, TextoPuerto(e, texto_enlace::AbrirComm, indice));
  // A socket that could not be set up is not a failure of the open: a
  // clock that cannot be reached shows as a command without
  // acknowledgement, and the reason stays here for whoever asks.
  ResultadoEnlace r = Logrado(indice, "+");
  if (!s.lineas.Red1[kSocketUdp]) r.detalle = error.descripcion;
  return r;
}

void CerrarRed(Enlace& e, int indice, bool tcp) {
  if (tcp) CerrarSocketEnUso(e);
  LineaEvento(e, TextoPuerto(e, texto_enlace::CerrarComm, indice));
}

}  // namespace

ErrorLinea SinLineaDe(bool red) {
  return red ? ErrorLinea{ENOTCONN, "No hay socket abierto"} : ErrorLinea{EBADF, "El puerto no est\xE1 abierto"};
}

ConductaLinea ConductaDeLinea(const Enlace& e, int indice) {
  ConductaLinea c;
  c.destino = DestinoDe(e, indice);
  c.red = c.destino.EsRed();
  if (c.red) {
    c.intentos = kIntentosComandoRed;
    c.acuseMs = int64_t{1000} * kEsperaAcuseRedSegundos;
    c.vaciaAntesDeContestar = false;
    c.tomaRespuestaCorta = false;
    c.textoRespuestaCorta = "Error: ";
    c.sinLinea = SinLineaDe(true);
  } else {
    c.intentos = kIntentosComandoSerie;
    // The reading holds RTimerRS to 0..99; any other value, however it got
    // there, waits the default rather than forever.
    const int segundos = e.ajustes.RTimerRS;
    c.acuseMs = (segundos > 0 && segundos <= kMaximoAjusteAutomatico ? segundos : kRTimerRSPorDefecto) * int64_t{1000};
    c.textoRespuestaCorta = e.textos[texto_enlace::Error];
    c.sinLinea = SinLineaDe(false);
  }
  return c;
}

ResultadoEnlace AbrirLinea(Enlace& e, int indice, const Cancelacion& cancelar) {
  if (!IndiceTabla(indice)) return Fallido(MotivoFallo::IndiceInvalido, indice, "+");
  // Nothing a line opened anew brings can answer what went out before.
  e.estado.tardias.linea = nullptr;
  e.estado.limpia = {};
  const ConductaLinea c = ConductaDeLinea(e, indice);
  if (indice == 0) return Logrado(indice, "+");
  if (c.red) {
    if (c.destino.tipo != TipoDestino::Tcp) return PasoAperturaUdp(e, indice);
    const std::string motivo = PasoAperturaTcp(e, indice, &cancelar);
    e.estado.SocketActual = kSocketTcp;
    if (TcpConectado(e)) return Logrado(indice, "+");
    if (cancelar.Pedida()) return Fallido(MotivoFallo::Abortado, indice, "+");
    return Fallido(MotivoFallo::NoConecta, indice, "+", kIntentosConexionTcp, motivo);
  }
  auto& l = e.estado.lineas;
  if (l.Comm1 && l.Comm1->Abierta()) {
    l.Comm1->FijarDtr(false);
    LineaEvento(e, "DTR = False");
    l.Comm1->Cerrar();
    LineaEvento(e, TextoPuerto(e, texto_enlace::CerrarComm, indice));
  }
  l.Comm1.reset();
  const LugarLinea lugar = LugarDeLinea(e, indice);
  ErrorLinea error;
  auto nueva = e.fabrica.AbrirSerie(c.destino.puertoSerie, c.destino.velocidad, error);
  if (!nueva) {
    AnotarLinea(e, lugar, false);
    ComoEscrito(error, e.config.ConfiguracionArchivo[indice], c.destino);
    return FalloDeLinea(error, MotivoFallo::ErrorLinea, indice, "+");
  }
  nueva->Vaciar();
  nueva->FijarDtr(true);  // a pseudo-terminal has no DTR; the line works without it
  l.Comm1 = std::move(nueva);
  AnotarLinea(e, lugar, true);
  LineaEvento(e, TextoPuerto(e, texto_enlace::AbrirComm, indice));
  return Logrado(indice, "+");
}

ResultadoEnlace CerrarLinea(Enlace& e, int indice) {
  if (!IndiceTabla(indice)) return Fallido(MotivoFallo::IndiceInvalido, indice, "-");
  e.estado.tardias.linea = nullptr;
  e.estado.limpia = {};
  const ConductaLinea c = ConductaDeLinea(e, indice);
  if (indice == 0) return Logrado(indice, "-");
  const LugarLinea lugar = LugarDeLinea(e, indice);
  auto& l = e.estado.lineas;
  if (c.red) {
    // A socket open to another clock's address is that clock's line: this
    // clock has none to close.
    const bool tcp = c.destino.tipo == TipoDestino::Tcp &&
                     (l.destinoRed[kSocketTcp].empty() || l.destinoRed[kSocketTcp] == lugar.destino);
    if (tcp) {
      const Cancelacion ninguna;
      ResultadoEnlace v = VerificarConexionTcp(e, indice, ninguna);
      if (!v) return Fallido(MotivoFallo::NoConecta, indice, "-", 0, v.detalle);
    }
    CerrarRed(e, indice, tcp);
    return Logrado(indice, "-");
  }
  // A port open to another clock's place is that clock's line.
  if (!l.destinoSerie.empty() && l.destinoSerie != lugar.destino) {
    LineaEvento(e, TextoPuerto(e, texto_enlace::CerrarComm, indice));
    return Logrado(indice, "-");
  }
  if (l.Comm1 && l.Comm1->Abierta()) {
    l.Comm1->FijarDtr(false);
    l.Comm1->Cerrar();
    l.Comm1.reset();
    LineaEvento(e, "DTR = False");
    EsperarSegundos(e, 0.5);
  }
  l.Comm1.reset();
  AnotarLinea(e, lugar, false);
  LineaEvento(e, TextoPuerto(e, texto_enlace::CerrarComm, indice));
  return Logrado(indice, "-");
}

ResultadoEnlace VerificarConexionTcp(Enlace& e, int indice, const Cancelacion& cancelar) {
  // Connected to another clock's address is not connected to this one's.
  if (e.estado.SocketActual == kSocketTcp && TcpConectado(e) &&
      e.estado.lineas.destinoRed[kSocketTcp] == LugarDeLinea(e, indice).destino)
    return Logrado(indice, "");
  CerrarRed(e, indice, true);
  EsperarSegundos(e, 0.5);
  const std::string motivo = PasoAperturaTcp(e, indice, &cancelar);
  if (TcpConectado(e)) return Logrado(indice, "");
  return Fallido(MotivoFallo::NoConecta, indice, "", kIntentosConexionTcp, motivo);
}

}  // namespace vw
