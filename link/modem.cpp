#include "link/modem.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include "link/exchange.h"
#include "link/line_control.h"
#include "link/link_support.h"
#include "link/link_texts.h"
#include "link/modem_codec.h"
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
constexpr int kModemContinuar = 1;
constexpr int kModemCancelar = 2;

// The operator's cancel, or the dialog's own Cancelar.
bool Cancelado(const Enlace& e, const Cancelacion& cancelar) {
  return cancelar.Pedida() || e.estado.EstadoModem == kModemCancelar;
}

// Waits for `listo` up to `ms`; the dialog's Cancelar ends the wait as the
// operator's cancel does.
void EsperarModem(Enlace& e, int64_t ms, const Cancelacion& cancelar, const std::function<bool()>& listo) {
  EsperarEnlace(e, ms, [&] { return listo() || e.estado.EstadoModem == kModemCancelar; }, &cancelar);
}

ResultadoEnlace FallaModem(const Enlace& e, const Cancelacion& cancelar, int indice,
                           const std::string& comando, std::string detalle) {
  if (Cancelado(e, cancelar)) return Fallido(MotivoFallo::Abortado, indice, comando, 0, "abortado");
  return Fallido(MotivoFallo::Modem, indice, comando, 0, std::move(detalle));
}

// What the modem said to one step: its text ("" when it kept quiet), or
// why the step cannot go on.
struct TextoModem {
  std::optional<ResultadoEnlace> fallo;
  std::string texto;
};

// Sends `envio` (nothing: only listens) on the exchange loop and takes the
// modem's text: its first byte within `primerByteMs`, the rest until it
// keeps silent, and never past a second after `primerByteMs` (noise on the
// line ends the text there). The dialog's Cancelar (which closes the line)
// and the operator's cancel fail the step as aborted.
TextoModem HablarConModem(Enlace& e, int indice, const std::string& comando, const std::string& envio,
                          int64_t primerByteMs, const Cancelacion& cancelar) {
  const ResultadoEnlace r = Intercambiar(e, indice, CodecTextoModem(), Peticion{comando, envio},
                                         OpcionesTextoModem(primerByteMs), cancelar);
  if (Cancelado(e, cancelar)) return {FallaModem(e, cancelar, indice, comando, "abortado"), {}};
  if (!r) return {r, {}};
  if (!r.trama.empty() && !Registrar(e, r.trama, kMonitorEntrada)) return {FalloDelMonitor(indice, comando), {}};
  return {std::nullopt, r.trama};
}

void VaciarEntrada(Enlace& e) {
  if (Linea* l = LineaSerie(e)) l->Vaciar();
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
  if (restanteMs < 87000 && restante % 5 <= 3) return e.textos[texto_enlace::ModemAguardando];
  return {};
}

// Milliseconds until the blinking status may change: the remaining time
// rounds to another second, or the first three seconds end.
int64_t HastaCambioParpadeo(int64_t restanteMs) {
  int64_t hasta = (restanteMs - 500) % 1000;
  if (hasta <= 0) hasta += 1000;
  if (restanteMs >= 87000) hasta = std::min(hasta, restanteMs - 86999);
  return hasta;
}

// The dial's result, up to 90 seconds after the echo: the wait sleeps on
// the line and wakes only to change the blinking status. "" when the time
// ran out. A text begun within the 90 seconds has its second to end, so
// the wait is over a second after them at the latest, whatever the line
// brings.
TextoModem EsperarResultadoMarcado(Enlace& e, int indice, const std::string& comando,
                                   const Cancelacion& cancelar) {
  auto& s = e.estado;
  auto& v = e.vista.Modem();
  s.LimiteEsperaModem = e.entorno.tiempo.Milisegundos() + kEsperaMarcadoMs;
  std::string mostrado = "\x01";  // nothing shown yet
  while (true) {
    const int64_t restante = s.LimiteEsperaModem - e.entorno.tiempo.Milisegundos();
    if (restante <= 0) return {};
    std::string texto = TextoParpadeo(e, restante);
    if (texto != mostrado) {
      v.FijarTexto(texto);
      mostrado = texto;
    }
    TextoModem t = HablarConModem(e, indice, comando, {}, std::min(restante, HastaCambioParpadeo(restante)), cancelar);
    if (t.fallo || !t.texto.empty()) return t;
  }
}

ResultadoEnlace EsperaMarcado(Enlace& e, int indice, const std::string& comando, const std::string& envio,
                              const Cancelacion& cancelar) {
  auto& s = e.estado;
  auto& v = e.vista.Modem();
  v.MostrarContinuar(false);

  // A first answer (an echo, or an early result) is read and dropped.
  if (TextoModem eco = HablarConModem(e, indice, comando, envio, kEsperaContestaMs, cancelar); eco.fallo)
    return *eco.fallo;

  v.MostrarCancelar(true);
  s.EstadoModem = 0;
  TextoModem resultado = EsperarResultadoMarcado(e, indice, comando, cancelar);
  if (resultado.fallo) return *resultado.fallo;
  const std::string& respuesta = resultado.texto;
  if (respuesta.empty()) {
    v.FijarTexto(e.textos[texto_enlace::ModemTiempoExcedido]);
    VaciarEntrada(e);
    PulsoDtr(e, 3);
    return FallaModem(e, cancelar, indice, comando, "sin respuesta al marcado");
  }

  const std::string mayus = UCase(respuesta);
  if (int64_t p = InStr(mayus, e.textos[texto_enlace::ModemConnect]); p > 0) {
    v.FijarTexto(e.textos[texto_enlace::ModemLograda] + " a " + Mid(respuesta, p + 8, 4));
    EsperarSegundos(e, 1);
    VaciarEntrada(e);
    return Logrado(indice, comando);
  }
  int texto = texto_enlace::ModemSinRespuesta;
  if (InStr(mayus, e.textos[texto_enlace::ModemBusy]) > 0) texto = texto_enlace::ModemOcupado;
  else if (InStr(mayus, e.textos[texto_enlace::ModemNoDialtone]) > 0) texto = texto_enlace::ModemSinTono;
  else if (InStr(mayus, e.textos[texto_enlace::ModemNoCarrier]) > 0) texto = texto_enlace::ModemSinPortadora;
  v.FijarTexto(e.textos[texto]);
  VaciarEntrada(e);
  PulsoDtr(e, 2);
  return FallaModem(e, cancelar, indice, comando, respuesta.substr(0, 40));
}

}  // namespace

ClaseModem ClaseDeTextoModem(const Enlace& e, std::string_view c) {
  const std::string& atd = e.textos[texto_enlace::ModemMarcar];
  const std::string& manual = e.textos[texto_enlace::ModemMarcadoManual];
  if (c.substr(0, 9) == manual) return ClaseModem::MarcadoManual;
  if (c.substr(0, 3) == atd) return ClaseModem::MarcadoAutomatico;
  if (c.substr(0, 2) == "AT") return ClaseModem::Inicializacion;
  return ClaseModem::Ninguna;
}

ResultadoEnlace ComandoModem(Enlace& e, int indice, const std::string& texto, ClaseModem clase,
                             const Cancelacion& cancelar) {
  // What the modem says comes unasked too: no exchange takes the line as
  // left clean.
  e.estado.limpia = {};
  if (!LineaSerie(e))
    return FalloDeLinea(ErrorLinea{EBADF, "El puerto no est\xE1 abierto"}, MotivoFallo::LineaCerrada, indice,
                        texto);
  // The steps run as one use of the line: a timer that fires while they
  // wait starts no exchange of its own on it.
  const OcupacionLinea ocupada(e.estado);
  switch (clase) {
    case ClaseModem::MarcadoManual: return MarcarManual(e, indice, cancelar);
    case ClaseModem::MarcadoAutomatico: return MarcarAutomatico(e, indice, texto, cancelar);
    case ClaseModem::Inicializacion:
    case ClaseModem::Ninguna: break;
  }
  return ComandoInicialModem(e, indice, texto, cancelar);
}

ResultadoEnlace ComandoInicialModem(Enlace& e, int indice, const std::string& comando,
                                    const Cancelacion& cancelar) {
  auto& v = e.vista.Modem();
  v.FijarTexto(e.textos[texto_enlace::ModemEnviando]);
  const TextoModem t = HablarConModem(e, indice, comando, comando, kEsperaContestaMs, cancelar);
  if (t.fallo) return *t.fallo;
  const std::string& respuesta = t.texto;
  if (!respuesta.empty()) {
    if (InStr(respuesta, "OK") > 0 && InStr(respuesta, "ERROR") == 0) return Logrado(indice, comando);
    v.FijarTexto(e.textos[texto_enlace::ModemNoEntiende]);
    EsperarSegundos(e, 2);
    return FallaModem(e, cancelar, indice, comando, respuesta.substr(0, 40));
  }
  v.FijarTexto(e.textos[texto_enlace::ModemNoContesta]);
  EsperarSegundos(e, 2);
  return FallaModem(e, cancelar, indice, comando, "el m\xF3" "dem no contesta");
}

ResultadoEnlace MarcarAutomatico(Enlace& e, int indice, const std::string& comando,
                                 const Cancelacion& cancelar) {
  return EsperaMarcado(e, indice, comando, comando, cancelar);
}

ResultadoEnlace MarcarManual(Enlace& e, int indice, const Cancelacion& cancelar) {
  auto& s = e.estado;
  auto& v = e.vista.Modem();
  const std::string comando = e.textos[texto_enlace::ModemMarcadoManual];
  v.MostrarContinuar(true);
  v.FijarTexto(e.textos[texto_enlace::ModemOprimaContinuar]);
  for (int vuelta = 0;; ++vuelta) {
    s.LimiteEsperaModem = e.entorno.tiempo.Milisegundos() + kEsperaManualMs;
    EsperarModem(e, kEsperaManualMs, cancelar, [&] {
      return s.EstadoModem == kModemContinuar || e.entorno.tiempo.Milisegundos() >= s.LimiteEsperaModem;
    });
    if (s.EstadoModem == kModemContinuar) break;
    if (Cancelado(e, cancelar)) {
      v.FijarTexto(e.textos[texto_enlace::ModemAbortado]);
      EsperarSegundos(e, 2);
      return FallaModem(e, cancelar, indice, comando, "abortado");
    }
    // The dialog asks the operator whether to wait another minute.
    const bool otraVez = vuelta + 1 < kMaximoEsperasManuales && v.PreguntarOtraEspera(kPreguntaEsperaManual);
    if (!otraVez) {
      EsperarSegundos(e, 1);
      return FallaModem(e, cancelar, indice, comando, "marcado manual sin continuar");
    }
  }
  const std::string& atd = e.textos[texto_enlace::ModemMarcar];
  return EsperaMarcado(e, indice, comando, atd + "\r", cancelar);
}

ResultadoEnlace EjecutarPorModem(Enlace& e, int indice, const Cancelacion& cancelar) {
  auto& s = e.estado;
  auto& v = e.vista.Modem();
  v.Abrir();
  s.EstadoModem = 0;
  s.RelojModem = indice;
  v.MostrarCancelar(true);
  ResultadoEnlace r = Logrado(indice, "");
  for (int i = 1; i <= e.ajustes.ComandosModem.kUltimo; ++i) {
    const std::string& c = e.ajustes.ComandosModem[i];
    if (c.empty()) break;
    // Every entry is the modem's, whatever its first letters.
    const std::string texto = c + "\r\n";
    const ClaseModem clase = ClaseDeTextoModem(e, texto);
    r = ComandoModem(e, indice, texto, clase == ClaseModem::Ninguna ? ClaseModem::Inicializacion : clase, cancelar);
    if (!r) break;
    EsperarSegundos(e, 0.25);
  }
  if (r && IndiceTabla(indice)) {
    const std::string numero = UCase(Trim(e.config.ConfiguracionArchivo[indice][campo::Telefono]));
    const std::string marcado = e.textos[texto_enlace::ModemMarcar] + numero + "\r";
    r = ComandoModem(e, indice, marcado, ClaseDeTextoModem(e, marcado), cancelar);
    EsperarSegundos(e, 1);
  }
  v.Cerrar();
  return r;
}

void PulsarContinuarModem(Enlace& e) {
  auto& s = e.estado;
  auto& v = e.vista.Modem();
  s.LimiteEsperaModem = e.entorno.tiempo.Milisegundos();
  v.FijarTexto(e.textos[texto_enlace::ContinuarComunicacion]);
  v.MostrarContinuar(false);
  v.MostrarCancelar(false);
  EsperarSegundos(e, 1);
  s.EstadoModem = kModemContinuar;
}

void PulsarCancelarModem(Enlace& e) {
  auto& s = e.estado;
  auto& v = e.vista.Modem();
  s.LimiteEsperaModem = e.entorno.tiempo.Milisegundos();
  v.FijarTexto(e.textos[texto_enlace::ModemAbortado]);
  v.MostrarContinuar(false);
  v.MostrarCancelar(false);
  CerrarLinea(e, s.RelojModem);
  EsperarSegundos(e, 1);
  s.RelojConectado = 0;
  s.EstadoModem = kModemCancelar;
}

}  // namespace vw
