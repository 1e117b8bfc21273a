#include "scheduler/planner.h"

#include <algorithm>
#include <exception>

#include "core/logs.h"
#include "core/settings_file.h"
#include "scheduler/capture_schedule.h"
#include "scheduler/seasonal_change.h"

namespace vw {
namespace {

constexpr char kOperacionSaleComunica[] = "SALECOMUNICA";
// A clock set back by more than this (a correction, not a seasonal change)
// no longer holds the captures back until it catches up.
constexpr int64_t kMaxRetrocesoMinutos = 65;
// A tick after a longer stand-still looks back one day at most.
constexpr int64_t kMinutosDia = 1440;

// The trace lines keep the wording the trace log has always had.
constexpr char kTraceConstante[] = "Momento de comunicaci\xF3n constante";
constexpr char kTraceProgramado[] = "Momento de comunicar programado";
constexpr char kTraceCambio1[] = "Momento de cambio de huso horario 1";
constexpr char kTraceCambio2[] = "Momento de cambio de huso horario 2";

FechaHora Minuto(FechaHora f) {
  f.segundo = 0;
  return f;
}

int64_t NumeroMinuto(const FechaHora& f) { return SegundosDesdeOrigen(Minuto(f)) / 60; }

FechaHora MinutoDeNumero(int64_t n) { return FechaHoraDeSegundos(n * 60); }

}  // namespace

PlanificadorCapturas::PlanificadorCapturas(ContextoPlanificador cx) : cx_(std::move(cx)) {}

void PlanificadorCapturas::Trace(const std::string& texto) { GrabarTrace(cx_.entorno, texto); }

void PlanificadorCapturas::FijarAyuda(const std::string& texto) {
  if (texto == cx_.estado.Ayuda) return;
  cx_.estado.Ayuda = texto;
  cx_.vista.FijarAyuda(texto);
}

void PlanificadorCapturas::CalcularProximaCaptura() {
  auto& e = cx_.estado;
  const auto& ajustes = cx_.shell.ajustes;
  const FechaHora ahora = Ahora();
  // The minute the program starts in is not caught up; a capture of the
  // next minute is.
  if (!e.minutoRevisado) e.minutoRevisado = Minuto(ahora);
  ProximaCaptura r = vw::CalcularProximaCaptura(ajustes.ComunicacionesProgramadas, ajustes.ConstComm, ahora);
  e.ProximaComunicacion = r.ProximaComunicacion;
  e.ProximoGrupo = r.ProximoGrupo;
  if (r.HayCapturasProgramadas) e.HayCapturasProgramadas = *r.HayCapturasProgramadas;
  // Nothing scheduled: no waiting text announcing a capture that will not
  // come.
  std::string ayuda;
  if (r.ListHor) {
    e.ListHor = std::move(*r.ListHor);
    cx_.vista.HabilitarMenusProgramacion();
    ayuda = TextoAyuda(cx_.shell.textos, e.ProximaComunicacion, e.ProximoGrupo);
  }
  if (e.enEspera)
    MostrarEspera();
  else
    FijarAyuda(ayuda);
}

void PlanificadorCapturas::MostrarEspera() {
  // A capture waiting for the line is still the next one, not tomorrow's.
  auto& e = cx_.estado;
  e.ProximaComunicacion = HoraMinuto(e.enEspera->minuto);
  FijarAyuda(TextoCapturaEnEspera(cx_.shell.IdiomaActual, e.ProximaComunicacion, cx_.vista.EsperaEnLinea()));
}

std::optional<int64_t> PlanificadorCapturas::CapturaEnEsperaDesde() const {
  if (!cx_.estado.enEspera) return std::nullopt;
  return cx_.estado.enEspera->desdeMs;
}

std::string PlanificadorCapturas::HoraDeCapturaEnEspera() const {
  if (!cx_.estado.enEspera) return {};
  return HoraMinuto(cx_.estado.enEspera->minuto);
}

void PlanificadorCapturas::AnotarEspera(const FechaHora& ahora) {
  auto& e = cx_.estado;
  if (!e.minutoRevisado || e.salidaPendiente) return;
  const int64_t actual = NumeroMinuto(ahora);
  const int64_t revisado = NumeroMinuto(*e.minutoRevisado);
  if (actual <= revisado) return;
  const std::optional<Vencimiento> v = Vencido(revisado, actual);
  if (!v) return;
  if (!e.enEspera) e.enEspera = EstadoPlanificador::CapturaEnEspera{{}, cx_.entorno.tiempo.Milisegundos(), {}};
  e.enEspera->minuto = MinutoDeNumero(v->minuto);
  // Said in the trace as it begins, and again when what it waits on
  // changes (a window's command that came to wait for the operator).
  const std::string por = cx_.vista.EsperaEnLinea();
  if (e.enEspera->por != por) {
    e.enEspera->por = por;
    std::string linea = TextoCapturaEnEspera(kIdiomaEspanol, HoraMinuto(e.enEspera->minuto), por);
    std::replace(linea.begin(), linea.end(), '\r', ' ');
    linea.erase(std::remove(linea.begin(), linea.end(), '\n'), linea.end());
    Trace(linea);
  }
  MostrarEspera();
}

void PlanificadorCapturas::TerminarEspera() {
  if (!cx_.estado.enEspera) return;
  cx_.estado.enEspera.reset();
  CalcularProximaCaptura();
}

void PlanificadorCapturas::Timer1() {
  try {
    auto& e = cx_.estado;
    const FechaHora ahora = Ahora();
    const bool enCurso = cx_.vista.ComunicacionEnCurso();
    // Minutes not looked at while the line is busy are decided at the next
    // tick, as minutes of late ticks are. Meanwhile a capture due waits for
    // a window's command, and that is said.
    if (!cx_.vista.LineaOcupada())
      RevisarCaptura(ahora, enCurso);
    else if (!enCurso)
      AnotarEspera(ahora);
    // A capture waiting for the line is due now: no countdown to it.
    if (e.ProximaComunicacion.empty() || e.enEspera)
      cx_.vista.FijarTiempoRestante(std::nullopt);
    else
      cx_.vista.FijarTiempoRestante(TiempoRestante(ahora, e.ProximaComunicacion));
    if (cx_.shell.OperacionActual == kOperacionSaleComunica) {
      cx_.shell.OperacionActual.clear();
      // Once running, the exit timer keeps its minute: a later session's end
      // does not put the exit off again (in constant mode a session ends
      // every minute, and the exit would never come).
      if (cx_.shell.ajustes.Terminacion == 1 && !e.timerSalidaActivo) {
        e.timerSalidaActivo = true;
        cx_.vista.IniciarTimerSalida();
      }
    }
  } catch (const std::exception& ex) {
    Trace(std::string("0: ") + ex.what());
  }
}

std::optional<PlanificadorCapturas::Vencimiento> PlanificadorCapturas::Vencido(int64_t revisado,
                                                                              int64_t actual) const {
  const auto& ajustes = cx_.shell.ajustes;
  if (ajustes.ConstComm == 1) return Vencimiento{actual, {}};
  const int64_t desde = std::max(revisado + 1, actual - kMinutosDia + 1);
  std::vector<std::string> lista = EntradasProgramadas(ajustes.ComunicacionesProgramadas);
  std::sort(lista.begin(), lista.end());
  for (int64_t k = actual; k >= desde; --k) {
    const std::string hora = HoraMinuto(MinutoDeNumero(k));
    for (const std::string& en : lista)
      if (HoraDeEntrada(en) == hora) return Vencimiento{k, en};
  }
  return std::nullopt;
}

void PlanificadorCapturas::RevisarCaptura(const FechaHora& ahora, bool enCurso) {
  auto& e = cx_.estado;
  const auto& ajustes = cx_.shell.ajustes;
  const int64_t actual = NumeroMinuto(ahora);
  if (!e.minutoRevisado) e.minutoRevisado = Minuto(ahora);
  const int64_t revisado = NumeroMinuto(*e.minutoRevisado);
  // The line is free: a capture that waited for it is decided now.
  TerminarEspera();
  if (actual == revisado) return;
  if (actual < revisado) {
    // The clock went back: the minutes already decided are not started
    // again (a change back to winter time repeats an hour); a larger
    // correction starts counting from the new time.
    if (revisado - actual > kMaxRetrocesoMinutos) e.minutoRevisado = Minuto(ahora);
    return;
  }

  // The minutes (revisado, actual] are decided now, each once. When ticks
  // came late, the latest due minute among them starts one capture.
  const std::optional<Vencimiento> vencido = Vencido(revisado, actual);
  e.minutoRevisado = Minuto(ahora);
  const bool constante = ajustes.ConstComm == 1;
  const std::string entrada = vencido ? vencido->entrada : std::string();
  // The next capture moves on with the minute.
  CalcularProximaCaptura();
  if (!vencido) return;

  const std::string hora = HoraMinuto(MinutoDeNumero(vencido->minuto));
  if (enCurso) {
    Trace("Captura de las " + hora + " no iniciada: hay una sesi\xF3n de comunicaciones en curso");
    return;
  }
  if (e.salidaPendiente) return;
  const int64_t demora = SegundosDesdeOrigen(ahora) - vencido->minuto * 60;
  if (constante) {
    Trace(kTraceConstante);
    cx_.vista.ComunicarProgramada(1);
    return;
  }
  Trace(kTraceProgramado);
  if (demora >= 60) Trace("Captura de las " + hora + " iniciada con " + std::to_string(demora) + " segundos de demora");
  cx_.vista.MaximizarPrincipal();
  cx_.vista.ComunicarProgramada(GrupoDeEntrada(entrada));
}

void PlanificadorCapturas::Timer2() {
  auto& e = cx_.estado;
  const FechaHora ahora = Ahora();
  try {
    CambioHorario(ahora);
    if (e.pasadaRelojesPendiente && !cx_.vista.ComunicacionEnCurso() && !cx_.vista.LineaOcupada()) {
      e.pasadaRelojesPendiente = false;
      if (cx_.PasadaRelojes) cx_.PasadaRelojes();
    }
  } catch (const std::exception& ex) {
    Trace(std::string("0: ") + ex.what());
  }
  try {
    CalcularProximaCaptura();
    RelojPorHora(ahora);
  } catch (const std::exception& ex) {
    Trace(std::string("0: ") + ex.what());
  }
  // The settings file changed on disk (by another program, or by the
  // program's own save): read again. A failed reading keeps the values.
  RecargarAjustesSiCambiaron(cx_.shell, cx_.entorno);
}

void PlanificadorCapturas::CambioHorario(const FechaHora& ahora) {
  auto& e = cx_.estado;
  std::string& uso = cx_.shell.ajustes.UsoHorario;
  if (uso.empty() || uso == e.cambioAplicado) return;
  const auto cambio = LeerUsoHorario(uso);
  if (!cambio || !CambioVencido(*cambio, ahora)) return;

  Trace(kTraceCambio1);
  if (const auto nueva = NuevaHoraPC(*cambio, ahora)) {
    if (!cx_.entorno.tiempo.FijarFechaHora(*nueva)) {
      // Setting the PC's clock needs a right the program may not have: the
      // operator and the trace log are told, and the clocks still get the
      // PC's time (the system may have changed it by its own zone rules).
      const std::string motivo = cx_.entorno.tiempo.ErrorAlFijar();
      const std::string aviso = "No se pudo cambiar la hora de la PC a " + Format(*nueva, "dd/MM/yyyy HH:nn:ss") +
                                (motivo.empty() ? "" : ": " + motivo);
      Trace(aviso);
      cx_.vista.AgregarMensajeEstado(aviso);
    }
  }
  if (cambio->ajustarRelojes) {
    // Never inside a session's dialogue with a clock, nor in the middle of
    // an exchange: after it.
    if (cx_.vista.ComunicacionEnCurso() || cx_.vista.LineaOcupada())
      e.pasadaRelojesPendiente = true;
    else if (cx_.PasadaRelojes)
      cx_.PasadaRelojes();
  }
  // Applied once: cleared in memory and in the file at once, so neither a
  // reload nor a restart in the repeated hour after a change back brings it
  // back.
  e.cambioAplicado = uso;
  uso.clear();
  const ResultadoGuardado g = SaveParametrosIni(cx_.shell, cx_.entorno);
  if (!g.ok) Trace(g.motivo);
  Trace(kTraceCambio2);
}

void PlanificadorCapturas::RelojPorHora(const FechaHora& ahora) {
  auto& e = cx_.estado;
  if (!cx_.shell.ajustes.ConReloj || ahora.minuto != 0) return;
  FechaHora hora = ahora;
  hora.minuto = hora.segundo = 0;
  if (e.horaRelojMostrado == hora) return;
  e.horaRelojMostrado = hora;
  cx_.vista.MostrarRelojPantalla();
}

void PlanificadorCapturas::TimerSalida() {
  auto& e = cx_.estado;
  // The question may still be open from the last tick: one is enough.
  if (preguntandoSalida_) return;
  // A window's command in the middle of an exchange on the line runs this
  // tick inside its wait: the exit would close the line under it, and its
  // question would hold it.
  auto ocupado = [this] {
    return cx_.vista.ComunicacionEnCurso() || cx_.vista.LineaOcupada() ||
           (cx_.DependientesEnCurso && cx_.DependientesEnCurso());
  };
  // Never in the middle of a session, of its programs, or of an exchange.
  if (ocupado()) {
    e.salidaPendiente = true;
    return;
  }
  e.salidaPendiente = false;
  preguntandoSalida_ = true;
  const bool seguir = cx_.vista.ConfirmarSalida();
  preguntandoSalida_ = false;
  if (!seguir) return;
  // A capture may have started while the question was open.
  if (ocupado()) {
    e.salidaPendiente = true;
    return;
  }
  cx_.vista.Salir();
}

void PlanificadorCapturas::EdicionTerminada() { cx_.estado.minutoRevisado = Minuto(Ahora()); }

}  // namespace vw
