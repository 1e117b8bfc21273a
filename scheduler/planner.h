#pragma once
// The main window's three timers as plain logic: `Timer1` (250 ms) starts
// a capture when its minute has come and keeps the countdown, `Timer2`
// (1 s) applies a programmed seasonal time change, recomputes the next
// capture, shows the on-screen clock at the top of each hour and reloads
// the settings file when it changed on disk, and `TimerSalida` (60 s) ends
// the program after a session when `Terminacion` = 1.
//
// The window only calls the ticks; what it shows and starts goes through
// VistaPlanificador, so tests run whole days of ticks on a fake clock.
#include <functional>
#include <optional>
#include <string>

#include "core/shell_state.h"
#include "core/subsystem_hooks.h"
#include "platform/entorno.h"
#include "scheduler/scheduler_state.h"

namespace vw {

// What the scheduler asks of the main window and the rest of the program.
class VistaPlanificador {
 public:
  virtual ~VistaPlanificador() = default;
  // A session window is open (ComunicacionEnCurso).
  virtual bool ComunicacionEnCurso() = 0;
  // The clocks' line is in the middle of an exchange whose wait runs these
  // ticks: a capture due now, or the clocks' pass of a time change, waits
  // for a tick after it.
  virtual bool LineaOcupada() { return false; }
  // What the window's command that holds the line waits for, when it waits
  // for the operator (the program's words); empty otherwise.
  virtual std::string EsperaEnLinea() { return {}; }
  // A scheduled start maximizes and repaints the main window first.
  virtual void MaximizarPrincipal() = 0;
  // The communicate command for `grupo` (0: the command decides as from
  // the menu), with a 1-second countdown instead of 11.
  virtual void ComunicarProgramada(int grupo) = 0;
  // The waiting text in the middle of the main window; "" hides it.
  virtual void FijarAyuda(const std::string& texto) = 0;
  // Panel 4: the time left, or hidden.
  virtual void FijarTiempoRestante(const std::optional<std::string>& texto) = 0;
  // "Comunicaciones", "Listados" and "Avanzado" enabled (while captures are
  // scheduled; the supervisor lock still holds the menus it covers).
  virtual void HabilitarMenusProgramacion() = 0;
  // The on-screen clock shown in normal state and brought to the front.
  virtual void MostrarRelojPantalla() = 0;
  // The exit timer (re)started: 60 s, then TimerSalida, every 60 s.
  virtual void IniciarTimerSalida() = 0;
  // The exit routine's question when captures are scheduled ("they will
  // not run; end anyway?"); true when nothing is scheduled or on Yes.
  virtual bool ConfirmarSalida() = 0;
  // The exit routine after the question: nobody is asked anything more
  // (a file that cannot be saved goes to the trace log), the program ends.
  virtual void Salir() = 0;
  // A message for the operator among the status-bar messages.
  virtual void AgregarMensajeEstado(const std::string& texto) = 0;
};

struct ContextoPlanificador {
  const Entorno& entorno;
  EstadoShell& shell;  // the schedule, ConstComm, Terminacion, UsoHorario, texts
  EstadoPlanificador& estado;
  VistaPlanificador& vista;
  // The seasonal change's pass over every configured clock.
  std::function<void()> PasadaRelojes;
  // Dependent programs are running or being waited for.
  std::function<bool()> DependientesEnCurso;
};

class PlanificadorCapturas : public Planificador {
 public:
  explicit PlanificadorCapturas(ContextoPlanificador cx);

  // Planificador.
  void CalcularProximaCaptura() override;
  bool HayCapturasProgramadas() const override { return cx_.estado.HayCapturasProgramadas; }

  // The ticks; the window switches each timer off around its own tick.
  void Timer1();
  void Timer2();
  // The exit timer does not switch itself off: a declined exit is asked
  // again 60 s later. It never ends the program during a session, while
  // dependent programs run or in the middle of an exchange on the line: the
  // exit then waits for the end (no capture starts meanwhile) and comes at
  // the timer's next minute.
  void TimerSalida();

  // The capture-schedule editor closed (Timer1 stood still meanwhile):
  // minutes that passed while it was open are not caught up.
  void EdicionTerminada();

  // Since when (monotonic ms) a capture due waits for a window's command to
  // let the line go; none while none waits.
  std::optional<int64_t> CapturaEnEsperaDesde() const;
  // Its time of day ("08:00"); empty while none waits.
  std::string HoraDeCapturaEnEspera() const;

 private:
  FechaHora Ahora() const { return cx_.entorno.tiempo.Ahora(); }
  void Trace(const std::string& texto);
  void RevisarCaptura(const FechaHora& ahora, bool enCurso);
  // The latest due minute of (revisado, actual], and its entry (none in
  // constant mode).
  struct Vencimiento {
    int64_t minuto = 0;
    std::string entrada;
  };
  std::optional<Vencimiento> Vencido(int64_t revisado, int64_t actual) const;
  // The line held by a window's command: a capture due waits for it, and
  // the main window and the trace say so.
  void AnotarEspera(const FechaHora& ahora);
  // The next capture and the waiting text while a capture waits.
  void MostrarEspera();
  // The capture waiting is decided now: the next capture is reckoned
  // again.
  void TerminarEspera();
  void FijarAyuda(const std::string& texto);
  void CambioHorario(const FechaHora& ahora);
  void RelojPorHora(const FechaHora& ahora);

  ContextoPlanificador cx_;
  bool preguntandoSalida_ = false;
};

}  // namespace vw
