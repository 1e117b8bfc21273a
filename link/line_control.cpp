#include "link/line_control.h"

#include "link/link_support.h"
#include "link/monitor_log.h"
#include "platform/runtime.h"

namespace vw {

namespace {

constexpr int kIntentosConexionTcp = 4;

int NumeroPuerto(const Enlace& e, int indice) {
  return static_cast<int>(Val(e.config.ConfiguracionArchivo[indice][campo::Puerto]));
}

std::string TextoPuerto(const Enlace& e, int texto, int indice) {
  return e.textos[texto] + Str(static_cast<int64_t>(NumeroPuerto(e, indice)));
}

bool TcpConectado(Enlace& e) {
  auto& tcp = e.estado.lineas.Red1[kSocketTcp];
  return tcp && tcp->Estado() == EstadoLinea::Abierta;
}

// Line events carry no result of their own: a monitor that cannot be
// written shows up at the next frame, whose log call fails the command.
void LineaEvento(Enlace& e, const std::string& texto) { Registrar(e, texto, kMonitorLinea); }

void PasoAperturaTcp(Enlace& e, int indice) {
  auto& s = e.estado;
  if (auto* enUso = LineaRed(e)) enUso->Cerrar();
  s.SocketActual = kSocketTcp;
  DireccionRed d = PartirDireccionRed(e.config.ConfiguracionArchivo[indice][campo::Telefono]);
  bool abortado = false;
  for (int intento = 0; intento < kIntentosConexionTcp; ++intento) {
    LineaEvento(e, TextoPuerto(e, 269, indice));
    if (TcpConectado(e)) break;
    ErrorLinea error;
    if (auto& viejo = s.lineas.Red1[kSocketTcp]) viejo->Cerrar();
    s.lineas.Red1[kSocketTcp] = e.fabrica.ConectarTcp(d.host, d.Numero(), error);
    if (!s.lineas.Red1[kSocketTcp]) AnotarFallo(e, MotivoFallo::NoConecta, indice, "+", intento + 1, error.descripcion);
    // Checked every hundredth of a second with the shared wait.
    const int64_t inicio = e.entorno.tiempo.Milisegundos();
    const int64_t limite = static_cast<int64_t>(e.ajustes.RTimerIP) * 1000;
    while (!TcpConectado(e) && e.entorno.tiempo.Milisegundos() - inicio < limite &&
           !s.AbortarComunicacion) {
      EsperarSegundos(e, 0.01);
    }
    if (TcpConectado(e)) break;
    if (auto& fallido = s.lineas.Red1[kSocketTcp]) {
      AnotarFallo(e, MotivoFallo::NoConecta, indice, "+", intento + 1, fallido->UltimoError().descripcion);
      fallido->Cerrar();
    }
    // An operator who cancels does not sit through the remaining attempts.
    if (s.AbortarComunicacion) {
      abortado = true;
      break;
    }
  }
  LineaEvento(e, TextoPuerto(e, 268, indice));
  if (!TcpConectado(e) && !abortado) {
    e.vista.MostrarCartel(e.textos[1185] + d.host + e.textos[1186] + d.puerto + e.textos[1187], 10);
  }
}

void PasoAperturaUdp(Enlace& e, int indice) {
  auto& s = e.estado;
  s.SocketActual = kSocketUdp;
  DireccionRed d = PartirDireccionRed(e.config.ConfiguracionArchivo[indice][campo::Telefono]);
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
  // Set-up failures are not reported here: a clock that cannot be reached
  // shows as a command without acknowledgement.
  s.lineas.Red1[kSocketUdp] = e.fabrica.AbrirUdp(d.host, d.Numero(), aviso, error);
  if (!s.lineas.Red1[kSocketUdp]) AnotarFallo(e, MotivoFallo::ErrorLinea, indice, "+", 0, error.descripcion);
  EsperarSegundos(e, 0.5);
  LineaEvento(e, TextoPuerto(e, 268, indice));
}

}  // namespace

int DireccionRed::Numero() const {
  double v = Val(puerto);
  return (v >= 0 && v <= 65535) ? static_cast<int>(v) : 0;
}

DireccionRed PartirDireccionRed(std::string_view telefono) {
  auto p = telefono.find(':');
  if (p == std::string_view::npos) return DireccionRed{Trim(telefono), ""};
  return DireccionRed{Trim(telefono.substr(0, p)), Trim(telefono.substr(p + 1))};
}

void AbrirPuertoSerie(Enlace& e, int indice, bool& ok) {
  auto& l = e.estado.lineas;
  if (l.Comm1 && l.Comm1->Abierta()) {
    l.Comm1->FijarDtr(false);
    LineaEvento(e, "DTR = False");
    l.Comm1->Cerrar();
    LineaEvento(e, TextoPuerto(e, 269, indice));
  }
  l.Comm1.reset();
  const int puerto = NumeroPuerto(e, indice);
  const int velocidad =
      static_cast<int>(Val(Trim(e.config.ConfiguracionArchivo[indice][campo::Velocidad])));
  ErrorLinea error;
  auto nueva = e.fabrica.AbrirSerie(puerto, velocidad, error);
  if (!nueva) {
    FalloEjecucion(e, error, MotivoFallo::ErrorLinea, indice, "+", ok);
    return;
  }
  nueva->Vaciar();
  nueva->FijarDtr(true);  // a pseudo-terminal has no DTR; the line works without it
  l.Comm1 = std::move(nueva);
  LineaEvento(e, TextoPuerto(e, 268, indice));
  ok = true;
}

void CerrarPuertoSerie(Enlace& e, int indice, bool& ok) {
  auto& l = e.estado.lineas;
  if (l.Comm1 && l.Comm1->Abierta()) {
    l.Comm1->FijarDtr(false);
    l.Comm1->Cerrar();
    l.Comm1.reset();
    LineaEvento(e, "DTR = False");
    EsperarSegundos(e, 0.5);
  }
  l.Comm1.reset();
  LineaEvento(e, TextoPuerto(e, 269, indice));
  ok = true;
}

void AbrirRed(Enlace& e, int indice, bool& ok) {
  if (EsRelojTcp(e, indice)) {
    PasoAperturaTcp(e, indice);
    e.estado.SocketActual = kSocketTcp;
    ok = TcpConectado(e);
    if (!ok) AnotarFallo(e, MotivoFallo::NoConecta, indice, "+", kIntentosConexionTcp,
                         e.estado.UltimoFallo.detalle);
  } else {
    PasoAperturaUdp(e, indice);
    e.estado.SocketActual = kSocketUdp;
    ok = true;
  }
}

void CerrarRed(Enlace& e, int indice) {
  if (EsRelojTcp(e, indice)) {
    if (auto* enUso = LineaRed(e)) enUso->Cerrar();
  }
  LineaEvento(e, TextoPuerto(e, 269, indice));
}

bool VerificarConexionTcp(Enlace& e, int indice) {
  if (e.estado.SocketActual == kSocketTcp && TcpConectado(e)) return true;
  CerrarRed(e, indice);
  EsperarSegundos(e, 0.5);
  PasoAperturaTcp(e, indice);
  return TcpConectado(e);
}

}  // namespace vw

