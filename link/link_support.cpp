#include "link/link_support.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include "link/line_control.h"
#include "link/link_texts.h"
#include "link/monitor_log.h"
#include "platform/runtime.h"

namespace vw {

bool IndiceTabla(int indice) { return indice >= 0 && indice <= kMaxRelojes; }

DestinoReloj DestinoDe(const Enlace& e, int indice) {
  return IndiceTabla(indice) ? LeerDestino(e.config.ConfiguracionArchivo[indice]) : DestinoReloj{};
}

bool EsRelojDeRed(const Enlace& e, int indice) {
  return IndiceTabla(indice) && e.config.ConfiguracionArchivo[indice][campo::Puerto] == kPuertoRed;
}

Linea* LineaSerie(Enlace& e) { return e.estado.lineas.Comm1.get(); }

Linea* LineaRed(Enlace& e) {
  int s = e.estado.SocketActual;
  if (s != kSocketTcp && s != kSocketUdp) return nullptr;
  return e.estado.lineas.Red1[static_cast<std::size_t>(s)].get();
}

LugarLinea LugarDeLinea(const Enlace& e, int indice) {
  LugarLinea l;
  if (!IndiceTabla(indice) || indice == 0) return l;
  const DestinoReloj d = DestinoDe(e, indice);
  l.red = EsRelojDeRed(e, indice);
  if (l.red) {
    const bool tcp = d.tipo == TipoDestino::Tcp;
    l.socket = tcp ? kSocketTcp : kSocketUdp;
    l.destino = (tcp ? "TCP " : "UDP ") + d.red.host + ":" + std::to_string(d.red.Numero());
  } else {
    l.destino = "COM" + std::to_string(d.puertoSerie) + "," + std::to_string(d.velocidad) + "," + d.telefono;
  }
  return l;
}

Linea* LineaEn(Enlace& e, const LugarLinea& lugar) {
  auto& s = e.estado;
  if (lugar.destino.empty()) return nullptr;
  if (!lugar.red) return s.lineas.destinoSerie == lugar.destino ? LineaSerie(e) : nullptr;
  if (s.SocketActual != lugar.socket) return nullptr;
  const auto i = static_cast<std::size_t>(lugar.socket);
  return s.lineas.destinoRed[i] == lugar.destino ? s.lineas.Red1[i].get() : nullptr;
}

Linea* LineaAbierta(Enlace& e, int indice) { return LineaEn(e, LugarDeLinea(e, indice)); }

Linea* LineaViva(Enlace& e, int indice) {
  Linea* l = LineaAbierta(e, indice);
  return l && l->Abierta() ? l : nullptr;
}

void AnotarLinea(Enlace& e, const LugarLinea& lugar, bool abierta) {
  auto& s = e.estado;
  std::string& destino =
      lugar.red ? s.lineas.destinoRed[static_cast<std::size_t>(lugar.socket)] : s.lineas.destinoSerie;
  destino = abierta ? lugar.destino : std::string();
  if (abierta) ++s.aperturas;
  // Opening a line closes the serial port's other place, or takes the
  // socket in use: a clock connected or identified elsewhere is so no more;
  // closing a line leaves none of its clocks connected.
  for (int* reloj : {&s.RelojConectado, &s.RelojIdentificado}) {
    if (*reloj == 0) continue;
    if ((LugarDeLinea(e, *reloj) == lugar) != abierta) *reloj = 0;
  }
}

bool LineaOcupada(const EstadoEnlace& s) { return s.intercambiosEnCurso > 0; }

namespace {

// Who holds the line, in a refusal's details.
constexpr std::string_view kSesionEnCurso = "hay una sesi\xF3n de comunicaciones en curso";
constexpr std::string_view kOtroEnCurso = "otra ventana tiene un comando en curso en la l\xEDnea";

}  // namespace

ResultadoEnlace LineaLibre(const Enlace& e, int indice) {
  if (e.estado.SesionEnCurso && e.estado.SesionEnCurso())
    return Fallido(MotivoFallo::LineaOcupada, indice, "", 0, std::string(kSesionEnCurso));
  if (LineaOcupada(e.estado)) return Fallido(MotivoFallo::LineaOcupada, indice, "", 0, std::string(kOtroEnCurso));
  return Logrado(indice, "");
}

std::string TextoLineaOcupada(const ResultadoEnlace& r, int idioma) {
  const bool sesion = r.detalle == kSesionEnCurso;
  switch (idioma) {
    case kIdiomaPortugues:
      return std::string(sesion ? "H\xE1 uma sess\xE3o de comunica\xE7\xF5" "es em curso"
                                : "Outra janela tem um comando em curso na linha") +
             ": nada foi enviado ao rel\xF3gio. Tente novamente quando terminar.";
    case kIdiomaIngles:
      return std::string(sesion ? "A communication session is running" : "Another window has a command under way on the line") +
             ": nothing was sent to the clock. Try again when it ends.";
    default:
      return std::string(sesion ? "Hay una sesi\xF3n de comunicaciones en curso"
                                : "Otra ventana tiene un comando en curso en la l\xEDnea") +
             ": no se envi\xF3 nada al equipo. Reintente cuando termine.";
  }
}

std::string TextoSesionTrasComando(int idioma) {
  switch (idioma) {
    case kIdiomaPortugues:
      return "Outra janela tem um comando em curso na linha: a comunica\xE7\xE3o come\xE7" "ar\xE1 quando ele terminar.";
    case kIdiomaIngles:
      return "Another window has a command under way on the line: the session will begin when it ends.";
    default:
      return "Otra ventana tiene un comando en curso en la l\xEDnea: la comunicaci\xF3n comenzar\xE1 cuando termine.";
  }
}

std::string EsperaEnLinea(const EstadoEnlace& s) {
  return s.esperaDelOperador.empty() ? std::string(kOtroEnCurso) : s.esperaDelOperador;
}

bool SigueLimpia(const LineaLimpia& marca, Linea* l, int64_t ahoraMs) {
  return l && l == marca.linea && ahoraMs - marca.desdeMs < kLineaLimpiaMs && l->BytesYaRecibidos() == 0;
}

FinEspera EsperarEnlace(Enlace& e, int64_t ms, const std::function<bool()>& listo,
                        const Cancelacion* cancelar) {
  // A pause of a dialogue with a clock: the line stays its.
  const OcupacionLinea ocupada(e.estado);
  return EsperarEnLinea(e, ms, nullptr, 1, listo, cancelar);
}

FinEspera EsperarEnLinea(Enlace& e, int64_t ms, const std::function<Linea*()>& linea,
                         std::size_t minimo, const std::function<bool()>& listo,
                         const Cancelacion* cancelar) {
  FuenteTiempo& t = e.entorno.tiempo;
  BombaEventos& bomba = e.entorno.bomba;
  const bool relojMaquina = t.EsRelojDeMaquina();
  const int64_t inicio = t.Milisegundos();
  bool eventosVistos = false;  // the last wait ran the window events that came
  bool descriptorListo = false;  // the last wait ended on the line's descriptor
  bool esperado = false;  // a wait on the descriptor came before this round
  while (true) {
    if (!eventosVistos) bomba.ProcesarAlPaso();
    // Looked up after the events: one of them may have closed the line.
    Linea* l = relojMaquina && linea ? linea() : nullptr;
    // A line that waits for the count itself does so where the wait blocks
    // on it alone (Linea::EsperaPorCuenta).
    const bool porCuenta = l && l->EsperaPorCuenta();
    // A descriptor that woke the wait without the bytes (a line that hung
    // up reads ready for ever) is not waited on again at once: this round
    // sleeps, so such a line costs a look a millisecond, not a spin.
    const int descriptor = l && !descriptorListo ? l->DescriptorParaEsperar(minimo) : -1;
    // The wait on the descriptor is itself the look at the line: the system
    // is asked for the bytes only once it reads ready (or the wait is over),
    // not before the first wait, nor after a window event woke the wait
    // while the bytes were not all there (a read of part of them would only
    // make the next wait ask for the rest).
    const bool mirar = descriptor < 0 || descriptorListo || (!esperado && l->BytesYaRecibidos() >= minimo);
    if (mirar && listo()) return FinEspera::Listo;
    if (cancelar && cancelar->Pedida()) return FinEspera::Abortado;
    const int64_t resta = ms - (t.Milisegundos() - inicio);
    if (resta <= 0) return FinEspera::Tiempo;
    if (descriptor >= 0) {
      const int plazo = static_cast<int>(std::min<int64_t>(resta, INT32_MAX));
      descriptorListo =
          porCuenta ? bomba.EsperarLinea(descriptor, plazo, [l, minimo](int hasta) { return l->EsperarRecibir(minimo, hasta); })
                    : bomba.Esperar(descriptor, plazo);
      eventosVistos = true;
      esperado = true;
    } else if (relojMaquina && !linea) {
      // A wait without a line ends by a window event (the operator's
      // button, the cancel) or its deadline, nothing else: the pump sleeps
      // until one of them comes, so the wait costs nothing meanwhile.
      bomba.Esperar(-1, static_cast<int>(std::min<int64_t>(resta, INT32_MAX)));
      eventosVistos = true;
      descriptorListo = false;
    } else {
      t.Dormir(1);
      eventosVistos = false;
      descriptorListo = false;
    }
  }
}

void EsperarSegundos(Enlace& e, double segundos) {
  const OcupacionLinea ocupada(e.estado);
  Esperar(e.entorno.tiempo, e.entorno.bomba, e.espera, segundos);
}

bool Registrar(Enlace& e, std::string_view datos, int sentido) {
  bool ok = true;
  auto& descartes = *e.estado.lineas.descartes;
  while (!descartes.empty()) {
    DescarteUdp d = std::move(descartes.front());
    descartes.pop_front();
    ok = GrabarMonitorComm(e.entorno, e.textos, e.interruptores.MonitorComm,
                           "UDP ignorado de " + d.origen + ": " + d.datos, kMonitorLinea) && ok;
  }
  return GrabarMonitorComm(e.entorno, e.textos, e.interruptores.MonitorComm, datos, sentido) && ok;
}

ResultadoEnlace FalloDeLinea(const ErrorLinea& error, MotivoFallo motivo, int indice,
                             std::string_view comando) {
  ResultadoEnlace r = Fallido(motivo, indice, comando, 0, error.descripcion);
  r.error = error;
  return r;
}

ResultadoEnlace FalloDelMonitor(int indice, std::string_view comando) {
  return FalloDelMonitor(indice, comando, kArchivoMonitor);
}

ResultadoEnlace FalloDelMonitor(int indice, std::string_view comando, std::string_view archivo) {
  return FalloDeLinea(ErrorLinea{EIO, "No se pudo escribir " + std::string(archivo)},
                      MotivoFallo::MonitorComm, indice, comando);
}

std::string TextoFalloEnlace(const Enlace& e, const ResultadoEnlace& r) {
  const DestinoReloj destino = DestinoDe(e, r.indice);
  // A network clock that cannot be reached is told in the same words
  // whether it is TCP (no connection) or UDP (no socket, or no answer), and
  // a record without an address says what is missing; never the socket's
  // own wording.
  auto noResponde = [&]() -> std::string {
    if (Trim(destino.red.host).empty()) return e.textos[texto_enlace::DefinirDireccionIp];
    return e.textos[texto_enlace::DireccionIpNoResponde] + destino.red.host + e.textos[texto_enlace::ConPuerto] +
           destino.red.puerto + e.textos[texto_enlace::NoResponde];
  };
  switch (r.motivo) {
    case MotivoFallo::LineaCerrada:
      if (destino.EsRed()) return noResponde();
      [[fallthrough]];
    case MotivoFallo::ErrorLinea:
    case MotivoFallo::MonitorComm:
      return e.textos[texto_enlace::Error] + Str(static_cast<int64_t>(r.error.numero)) + " = " +
             r.error.descripcion;
    case MotivoFallo::NoConecta:
      if (!IndiceTabla(r.indice)) return {};
      return noResponde();
    case MotivoFallo::SinAcuse:
      if (destino.tipo == TipoDestino::Udp) return noResponde();
      return {};
    default:
      return {};
  }
}

}  // namespace vw
