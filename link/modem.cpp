#include "link/modem.h"

#include <cerrno>
#include <cmath>
#include "link/line_control.h"
#include "link/link_support.h"
#include "link/link_texts.h"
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

bool HayBytes(Enlace& e) {
  Linea* l = LineaSerie(e);
  return l && l->BytesEsperando() > 0;
}

// The operator's cancel, or the dialog's own Cancelar.
bool Cancelado(const Enlace& e, const Cancelacion& cancelar) {
  return cancelar.Pedida() || e.estado.EstadoModem == kModemCancelar;
}

// Waits for the modem's bytes (or `listo`) up to `ms`; the dialog's
// Cancelar ends the wait as the operator's cancel does.
void EsperarModem(Enlace& e, int64_t ms, const Cancelacion& cancelar, const std::function<bool()>& listo) {
  EsperarEnlace(e, ms, [&] { return listo() || e.estado.EstadoModem == kModemCancelar; }, &cancelar);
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
// the manual dial logs "ATD" without its CR). A failure, or nothing.
std::optional<ResultadoEnlace> EnviarAlModem(Enlace& e, int indice, const std::string& texto,
                                             const std::string& registro) {
  Linea* l = LineaSerie(e);
  if (!l)
    return FalloDeLinea(ErrorLinea{EBADF, "El puerto no est\xE1 abierto"}, MotivoFallo::LineaCerrada,
                        indice, texto);
  l->Vaciar();
  if (!l->Escribir(texto)) return FalloDeLinea(l->UltimoError(), MotivoFallo::ErrorLinea, indice, texto);
  if (!Registrar(e, registro, kMonitorSalida)) return FalloDelMonitor(indice, texto);
  return std::nullopt;
}

ResultadoEnlace FallaModem(const Enlace& e, const Cancelacion& cancelar, int indice,
                           const std::string& comando, std::string detalle) {
  if (Cancelado(e, cancelar)) return Fallido(MotivoFallo::Abortado, indice, comando, 0, "abortado");
  return Fallido(MotivoFallo::Modem, indice, comando, 0, std::move(detalle));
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

ResultadoEnlace EsperaMarcado(Enlace& e, int indice, const std::string& comando,
                              const Cancelacion& cancelar) {
  auto& s = e.estado;
  auto& v = e.vista.Modem();
  v.MostrarContinuar(false);

  // A first answer (an echo, or an early result) is read and dropped.
  EsperarModem(e, kEsperaContestaMs, cancelar, [&] { return HayBytes(e); });
  if (Cancelado(e, cancelar)) return FallaModem(e, cancelar, indice, comando, "abortado");
  if (HayBytes(e)) {
    EsperarSegundos(e, 1);
    std::string eco = TomarTodo(e);
    if (!Registrar(e, eco, kMonitorEntrada)) return FalloDelMonitor(indice, comando);
  }

  v.MostrarCancelar(true);
  s.EstadoModem = 0;
  s.LimiteEsperaModem = e.entorno.tiempo.Milisegundos() + kEsperaMarcadoMs;
  std::string mostrado = "\x01";  // nothing shown yet
  while (true) {
    e.entorno.bomba.Procesar();
    const int64_t restante = s.LimiteEsperaModem - e.entorno.tiempo.Milisegundos();
    if (HayBytes(e) || Cancelado(e, cancelar) || restante <= 0) break;
    std::string texto = TextoParpadeo(e, restante);
    if (texto != mostrado) {
      v.FijarTexto(texto);
      mostrado = texto;
    }
    e.entorno.tiempo.Dormir(1);
  }
  if (Cancelado(e, cancelar)) return FallaModem(e, cancelar, indice, comando, "abortado");

  if (!HayBytes(e)) {
    v.FijarTexto(e.textos[texto_enlace::ModemTiempoExcedido]);
    VaciarEntrada(e);
    PulsoDtr(e, 3);
    return FallaModem(e, cancelar, indice, comando, "sin respuesta al marcado");
  }

  EsperarSegundos(e, 1);
  if (Cancelado(e, cancelar)) return FallaModem(e, cancelar, indice, comando, "abortado");
  std::string respuesta = TomarTodo(e);
  if (!Registrar(e, respuesta, kMonitorEntrada)) return FalloDelMonitor(indice, comando);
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
  // What the modem says is read here, not by the exchanges.
  e.estado.limpia = {};
  Linea* l = LineaSerie(e);
  if (!l)
    return FalloDeLinea(ErrorLinea{EBADF, "El puerto no est\xE1 abierto"}, MotivoFallo::LineaCerrada, indice,
                        texto);
  l->Vaciar();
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
  if (auto f = EnviarAlModem(e, indice, comando, comando)) return *f;
  EsperarModem(e, kEsperaContestaMs, cancelar, [&] { return HayBytes(e); });
  if (Cancelado(e, cancelar)) return FallaModem(e, cancelar, indice, comando, "abortado");
  if (HayBytes(e)) {
    EsperarSegundos(e, 1);
    if (Cancelado(e, cancelar)) return FallaModem(e, cancelar, indice, comando, "abortado");
    std::string respuesta = TomarTodo(e);
    if (!Registrar(e, respuesta, kMonitorEntrada)) return FalloDelMonitor(indice, comando);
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
  if (auto f = EnviarAlModem(e, indice, comando, comando)) return *f;
  return EsperaMarcado(e, indice, comando, cancelar);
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
  if (auto f = EnviarAlModem(e, indice, atd + "\r", atd)) return *f;
  return EsperaMarcado(e, indice, comando, cancelar);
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
