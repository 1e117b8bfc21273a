#include "link/modem.h"

#include <cerrno>
#include <cmath>
#include "link/command_engine.h"
#include "link/link_support.h"
#include "link/monitor_log.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"

namespace vw {

const char* const kPreguntaEsperaManual =
    "No se oprimi\xF3 <Continuar>. \xBF" "Desea esperar otros 60 segundos?";

namespace {

constexpr int64_t kEsperaContestaMs = 5000;
constexpr int64_t kEsperaManualMs = 60000;
constexpr int64_t kEsperaMarcadoMs = 90000;

bool HayBytes(Enlace& e) {
  Linea* l = LineaSerie(e);
  return l && l->BytesEsperando() > 0;
}

// Everything waiting, taken, and the input emptied. "" when the port is
// gone (the operator's Cancelar closes it from within a wait).
std::string TomarTodo(Enlace& e) {
  Linea* l = LineaSerie(e);
  if (!l) return {};
  std::string r = l->Leer(kMaximoBufferLinea);
  l->Vaciar();
  return r;
}

void VaciarEntrada(Enlace& e) {
  if (Linea* l = LineaSerie(e)) l->Vaciar();
}

// Writes the text to the port as it is and logs it (`registro` may differ:
// the manual dial logs "ATD" without its CR).
bool EnviarAlModem(Enlace& e, int indice, const std::string& texto, const std::string& registro,
                   bool& ok) {
  Linea* l = LineaSerie(e);
  if (!l) {
    FalloEjecucion(e, ErrorLinea{EBADF, "El puerto no est\xE1 abierto"}, MotivoFallo::LineaCerrada,
                   indice, texto, ok);
    return false;
  }
  l->Vaciar();
  if (!l->Escribir(texto)) {
    FalloEjecucion(e, l->UltimoError(), MotivoFallo::ErrorLinea, indice, texto, ok);
    return false;
  }
  if (!Registrar(e, registro, kMonitorSalida)) {
    FalloMonitor(e, indice, texto, ok);
    return false;
  }
  return true;
}

void FallaModem(Enlace& e, int indice, const std::string& comando, std::string detalle, bool& ok) {
  AnotarFallo(e, MotivoFallo::Modem, indice, comando, 0, std::move(detalle));
  ok = false;
}

// DTR down for a while and up again: the modem hangs up.
void PulsoDtr(Enlace& e, double segundos) {
  if (Linea* l = LineaSerie(e)) l->FijarDtr(false);
  Registrar(e, "DTR = False", kMonitorLinea);
  EsperarSegundos(e, segundos);
  if (Linea* l = LineaSerie(e)) l->FijarDtr(true);
  Registrar(e, "DTR = True", kMonitorLinea);
}

// The blinking status of the 90-second wait: blank for the first three
// seconds, then shown four seconds out of five.
std::string TextoParpadeo(const Enlace& e, int64_t restanteMs) {
  auto restante = static_cast<int64_t>(std::llround(static_cast<double>(restanteMs) / 1000.0));
  if (restanteMs < 87000 && restante % 5 <= 3) return e.textos[250];
  return {};
}

void EsperaMarcado(Enlace& e, int indice, const std::string& comando, bool& ok) {
  auto& s = e.estado;
  auto& v = e.vista.Modem();
  v.MostrarContinuar(false);

  // A first answer (an echo, or an early result) is read and dropped.
  EsperarEnlace(e, kEsperaContestaMs, [&] { return HayBytes(e); });
  if (s.AbortarComunicacion) return FallaModem(e, indice, comando, "abortado", ok);
  if (HayBytes(e)) {
    EsperarSegundos(e, 1);
    std::string eco = TomarTodo(e);
    if (!Registrar(e, eco, kMonitorEntrada)) return FalloMonitor(e, indice, comando, ok);
  }

  v.MostrarCancelar(true);
  s.EstadoModem = 0;
  s.LimiteEsperaModem = e.entorno.tiempo.Milisegundos() + kEsperaMarcadoMs;
  std::string mostrado = "\x01";  // nothing shown yet
  while (true) {
    e.entorno.bomba.Procesar();
    const int64_t restante = s.LimiteEsperaModem - e.entorno.tiempo.Milisegundos();
    if (HayBytes(e) || s.AbortarComunicacion || restante <= 0) break;
    std::string texto = TextoParpadeo(e, restante);
    if (texto != mostrado) {
      v.FijarTexto(texto);
      mostrado = texto;
    }
    e.entorno.tiempo.Dormir(1);
  }
  if (s.EstadoModem == 2 || s.AbortarComunicacion) return FallaModem(e, indice, comando, "abortado", ok);

  if (!HayBytes(e)) {
    v.FijarTexto(e.textos[249]);
    VaciarEntrada(e);
    PulsoDtr(e, 3);
    return FallaModem(e, indice, comando, "sin respuesta al marcado", ok);
  }

  EsperarSegundos(e, 1);
  if (s.AbortarComunicacion) return FallaModem(e, indice, comando, "abortado", ok);
  std::string respuesta = TomarTodo(e);
  if (!Registrar(e, respuesta, kMonitorEntrada)) return FalloMonitor(e, indice, comando, ok);
  const std::string mayus = UCase(respuesta);
  if (int64_t p = InStr(mayus, e.textos[252]); p > 0) {
    v.FijarTexto(e.textos[253] + " a " + Mid(respuesta, p + 8, 4));
    EsperarSegundos(e, 1);
    VaciarEntrada(e);
    ok = true;
    return;
  }
  int texto = 260;
  if (InStr(mayus, e.textos[254]) > 0) texto = 255;
  else if (InStr(mayus, e.textos[256]) > 0) texto = 257;
  else if (InStr(mayus, e.textos[258]) > 0) texto = 259;
  v.FijarTexto(e.textos[texto]);
  VaciarEntrada(e);
  PulsoDtr(e, 2);
  FallaModem(e, indice, comando, respuesta.substr(0, 40), ok);
}

}  // namespace

void ComandoInicialModem(Enlace& e, int indice, const std::string& comando, bool& ok) {
  auto& v = e.vista.Modem();
  v.FijarTexto(e.textos[242]);
  if (!EnviarAlModem(e, indice, comando, comando, ok)) return;
  EsperarEnlace(e, kEsperaContestaMs, [&] { return HayBytes(e); });
  if (e.estado.AbortarComunicacion) return FallaModem(e, indice, comando, "abortado", ok);
  if (HayBytes(e)) {
    EsperarSegundos(e, 1);
    if (e.estado.AbortarComunicacion) return FallaModem(e, indice, comando, "abortado", ok);
    std::string respuesta = TomarTodo(e);
    if (!Registrar(e, respuesta, kMonitorEntrada)) return FalloMonitor(e, indice, comando, ok);
    if (InStr(respuesta, "OK") > 0 && InStr(respuesta, "ERROR") == 0) {
      ok = true;
      return;
    }
    v.FijarTexto(e.textos[245]);
    EsperarSegundos(e, 2);
    return FallaModem(e, indice, comando, respuesta.substr(0, 40), ok);
  }
  v.FijarTexto(e.textos[246]);
  EsperarSegundos(e, 2);
  FallaModem(e, indice, comando, "el m\xF3" "dem no contesta", ok);
}

void MarcarAutomatico(Enlace& e, int indice, const std::string& comando, bool& ok) {
  if (!EnviarAlModem(e, indice, comando, comando, ok)) return;
  EsperaMarcado(e, indice, comando, ok);
}

void MarcarManual(Enlace& e, int indice, bool& ok) {
  auto& s = e.estado;
  auto& v = e.vista.Modem();
  const std::string comando = e.textos[247];
  v.MostrarContinuar(true);
  v.FijarTexto(e.textos[248]);
  for (int vuelta = 0;; ++vuelta) {
    s.LimiteEsperaModem = e.entorno.tiempo.Milisegundos() + kEsperaManualMs;
    EsperarEnlace(e, kEsperaManualMs, [&] {
      return e.entorno.tiempo.Milisegundos() >= s.LimiteEsperaModem;
    });
    if (s.EstadoModem == 1) break;
    if (s.EstadoModem == 2 || s.AbortarComunicacion) {
      v.FijarTexto(e.textos[251]);
      EsperarSegundos(e, 2);
      return FallaModem(e, indice, comando, "abortado", ok);
    }
    const bool otraVez =
        vuelta + 1 < kMaximoEsperasManuales &&
        e.entorno.dialogos.MsgBox(kPreguntaEsperaManual, Botones::YesNo, e.textos[106]) == Respuesta::Yes;
    if (!otraVez) {
      EsperarSegundos(e, 1);
      return FallaModem(e, indice, comando, "marcado manual sin continuar", ok);
    }
  }
  if (!EnviarAlModem(e, indice, e.textos[186] + "\r", e.textos[186], ok)) return;
  EsperaMarcado(e, indice, comando, ok);
}

void EjecutarPorModem(Enlace& e) {
  auto& s = e.estado;
  auto& v = e.vista.Modem();
  const int indice = e.config.RelojActual;
  v.Abrir(e.estado.Minimizado);
  s.EstadoModem = 0;
  v.MostrarCancelar(true);
  for (int i = 1; i <= e.ajustes.ComandosModem.kUltimo; ++i) {
    const std::string& c = e.ajustes.ComandosModem[i];
    if (c.empty()) {
      s.RespuestaOk = true;
      break;
    }
    EnviarComando(e, indice, c + "\r\n", s.RespuestaOk);
    if (!s.RespuestaOk) break;
    EsperarSegundos(e, 0.25);
  }
  if (s.RespuestaOk && IndiceTabla(indice)) {
    const std::string numero = UCase(Trim(e.config.ConfiguracionArchivo[indice][campo::Telefono]));
    EnviarComando(e, indice, e.textos[186] + numero + "\r", s.RespuestaOk);
    EsperarSegundos(e, 1);
  }
  v.Cerrar();
}

void PulsarContinuarModem(Enlace& e) {
  auto& s = e.estado;
  auto& v = e.vista.Modem();
  s.LimiteEsperaModem = e.entorno.tiempo.Milisegundos();
  v.FijarTexto(e.textos[1211]);
  v.MostrarContinuar(false);
  v.MostrarCancelar(false);
  EsperarSegundos(e, 1);
  s.EstadoModem = 1;
}

void PulsarCancelarModem(Enlace& e) {
  auto& s = e.estado;
  auto& v = e.vista.Modem();
  s.LimiteEsperaModem = e.entorno.tiempo.Milisegundos();
  v.FijarTexto(e.textos[251]);
  v.MostrarContinuar(false);
  v.MostrarCancelar(false);
  EnviarComando(e, e.config.RelojActual, "-", s.RespuestaOk);
  EsperarSegundos(e, 1);
  s.RelojConectado = 0;
  s.EstadoModem = 2;
  s.RespuestaOk = false;
  s.AbortarComunicacion = true;
}

}  // namespace vw
