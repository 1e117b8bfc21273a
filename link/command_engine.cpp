#include "link/command_engine.h"

#include <cerrno>
#include "link/frame.h"
#include "link/line_control.h"
#include "link/link_support.h"
#include "link/modem.h"
#include "link/monitor_log.h"
#include "platform/runtime.h"

namespace vw {

namespace {

constexpr int kIntentosPorDefecto = 5;
constexpr int kIntentosRed = 4;

enum class TipoModem { Ninguno, Inicializacion, MarcadoAutomatico, MarcadoManual };

TipoModem ClaseModem(const Enlace& e, std::string_view c) {
  const std::string& atd = e.textos[186];
  const std::string& manual = e.textos[247];
  if (c.substr(0, 9) == manual) return TipoModem::MarcadoManual;
  if (c.substr(0, 3) == atd) return TipoModem::MarcadoAutomatico;
  if (c.substr(0, 2) == "AT") return TipoModem::Inicializacion;
  return TipoModem::Ninguno;
}

enum class Intento { Acuse, SinAcuse, Terminado };

// One send of the frame and the wait for the byte that follows it. A line
// that is gone, a write that fails or a monitor log that cannot be written
// ends the command at once.
Intento EnviarUnaVez(Enlace& e, int indice, const std::string& comando, const std::string& trama,
                     Linea* (*linea)(Enlace&), const ErrorLinea& sinLinea, int64_t espera,
                     bool& ok) {
  Linea* l = linea(e);
  if (!l) {
    FalloEjecucion(e, sinLinea, MotivoFallo::LineaCerrada, indice, comando, ok);
    return Intento::Terminado;
  }
  if (!l->Escribir(trama)) {
    FalloEjecucion(e, l->UltimoError(), MotivoFallo::ErrorLinea, indice, comando, ok);
    return Intento::Terminado;
  }
  if (!Registrar(e, trama, kMonitorSalida)) {
    FalloMonitor(e, indice, comando, ok);
    return Intento::Terminado;
  }
  EsperarEnLinea(e, espera, [&] { return linea(e); }, 1, [&] {
    Linea* x = linea(e);
    return x && x->BytesEsperando() > 0;
  });
  l = linea(e);
  if (l && l->BytesEsperando() > 0) {
    const std::string b = l->Leer(1);
    if (!Registrar(e, b, kMonitorEntrada)) {
      FalloMonitor(e, indice, comando, ok);
      return Intento::Terminado;
    }
    if (b[0] == ACK) {
      ok = true;
      return Intento::Acuse;
    }
  }
  e.vista.Pitido();
  return Intento::SinAcuse;
}

// Sends the frame until the clock acknowledges it. On the serial line
// every attempt first empties the input; the byte after the frame decides.
void BucleSerie(Enlace& e, int indice, const std::string& comando, const std::string& trama,
                bool& ok) {
  auto& s = e.estado;
  s.AbortarComunicacion = false;
  const int64_t espera = (e.ajustes.RTimerRS > 0 ? e.ajustes.RTimerRS : 2) * int64_t{1000};
  const ErrorLinea sinLinea{EBADF, "El puerto no est\xE1 abierto"};
  for (int intento = 0; intento < s.IntentosComando; ++intento) {
    // Once the operator has cancelled, the frame is not sent again: a clock
    // must not act on a command the operator gave up.
    if (intento > 0 && s.AbortarComunicacion) {
      AnotarFallo(e, MotivoFallo::Abortado, indice, comando, intento);
      ok = false;
      return;
    }
    if (Linea* l = LineaSerie(e)) l->Vaciar();
    if (EnviarUnaVez(e, indice, comando, trama, LineaSerie, sinLinea, espera, ok) !=
        Intento::SinAcuse)
      return;
  }
  AnotarFallo(e, s.AbortarComunicacion ? MotivoFallo::Abortado : MotivoFallo::SinAcuse, indice,
              comando, s.IntentosComando);
  ok = false;
}

// The network loop: the receive buffer is emptied before each send; bytes
// behind the acknowledgement stay for the answer reader.
void BucleRed(Enlace& e, int indice, const std::string& comando, const std::string& trama,
              bool& ok) {
  auto& s = e.estado;
  s.AbortarComunicacion = false;
  const int64_t espera = int64_t{3000};
  const ErrorLinea sinLinea{ENOTCONN, "No hay socket abierto"};
  for (int intento = 0; intento < s.IntentosComando; ++intento) {
    if (Linea* l = LineaRed(e)) l->Vaciar();
    e.entorno.bomba.Procesar();
    if (s.AbortarComunicacion) {
      AnotarFallo(e, MotivoFallo::Abortado, indice, comando, intento);
      ok = false;
      return;
    }
    if (EnviarUnaVez(e, indice, comando, trama, LineaRed, sinLinea, espera, ok) !=
        Intento::SinAcuse)
      return;
  }
  AnotarFallo(e, MotivoFallo::SinAcuse, indice, comando, s.IntentosComando);
  ok = false;
}

void ComandoSerie(Enlace& e, int indice, const std::string& comando, bool& ok) {
  auto& s = e.estado;
  if (s.IntentosComando <= 0) s.IntentosComando = kIntentosPorDefecto;
  if (comando == "+" || comando == "-") {
    if (indice == 0) return;
    if (comando == "+") AbrirPuertoSerie(e, indice, ok);
    else CerrarPuertoSerie(e, indice, ok);
    return;
  }
  Linea* l = LineaSerie(e);
  if (!l) {
    FalloEjecucion(e, ErrorLinea{EBADF, "El puerto no est\xE1 abierto"}, MotivoFallo::LineaCerrada,
                   indice, comando, ok);
    return;
  }
  l->Vaciar();
  ok = true;
  switch (ClaseModem(e, comando)) {
    case TipoModem::Inicializacion: return ComandoInicialModem(e, indice, comando, ok);
    case TipoModem::MarcadoAutomatico: return MarcarAutomatico(e, indice, comando, ok);
    case TipoModem::MarcadoManual: return MarcarManual(e, indice, ok);
    case TipoModem::Ninguno: break;
  }
  BucleSerie(e, indice, comando, ArmarTramaComando(DireccionTrama(e, indice), comando), ok);
}

void ComandoRed(Enlace& e, int indice, const std::string& comando, bool& ok) {
  auto& s = e.estado;
  e.ajustes.RTimerIP = 3;
  s.IntentosComando = kIntentosRed;
  if (comando == "+") return AbrirRed(e, indice, ok);
  if (EsRelojTcp(e, indice) && !VerificarConexionTcp(e, indice)) {
    AnotarFallo(e, MotivoFallo::NoConecta, indice, comando, 0, s.UltimoFallo.detalle);
    ok = false;
    return;
  }
  if (comando == "-") return CerrarRed(e, indice);
  ok = true;
  BucleRed(e, indice, comando, ArmarTramaComando(DireccionTrama(e, indice), comando), ok);
}

}  // namespace

std::string DireccionTrama(const Enlace& e, int indice) {
  if (EsRelojDeRed(e, indice))
    return Right("00000" + Trim(e.config.ConfiguracionArchivo[indice][campo::NumeroSerie]), 5);
  if (e.estado.ModoModulo) return "99999";
  return e.config.Configuracion[indice][campo::NumeroSerie];
}

void EnviarComando(Enlace& e, int indice, std::string_view texto, bool& ok) {
  // The caller's text may be estado.Comando itself: work on a copy.
  const std::string comando(texto);
  e.estado.UltimoComando = comando.substr(0, 1);
  if (!IndiceTabla(indice)) {
    AnotarFallo(e, MotivoFallo::IndiceInvalido, indice, comando, 0);
    ok = false;
    return;
  }
  if (EsRelojDeRed(e, indice)) ComandoRed(e, indice, comando, ok);
  else ComandoSerie(e, indice, comando, ok);
}

}  // namespace vw
