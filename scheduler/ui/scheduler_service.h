#pragma once
// The scheduler in the program: its state, the timers' logic behind the
// main window's Timer1, Timer2 and TimerSalida, the dependent programs'
// runner, the on-screen clock, and the menu commands of its windows. One
// object for the whole run, built by the program next to its windows.
#include <functional>

#include "core/waits.h"
#include "platform/processes.h"
#include "scheduler/dependent_programs.h"
#include "scheduler/planner.h"
#include "scheduler/ui/onscreen_clock_window.h"
#include "scheduler/ui/scheduler_context.h"

namespace vw {

// What the scheduler asks of parts of the program it does not own.
struct EnlacesPlanificador {
  Procesos& procesos;
  // A session window is open.
  std::function<bool()> ComunicacionEnCurso;
  // The communicate command for ConfiguracionElegida, with a 1-second
  // countdown.
  std::function<void()> ComunicarProgramada;
  // The seasonal change's pass over the clocks, through the link.
  std::function<void()> PasadaRelojes;
  // The link's line is in the middle of an exchange.
  std::function<bool()> LineaOcupada;
  // The exit routine's question while captures are scheduled: true when
  // the exit goes on.
  std::function<bool()> ConfirmarSalida;
  // What the window's command holding the line waits for, when it waits
  // for the operator; empty otherwise.
  std::function<std::string()> EsperaEnLinea;
};

class ServicioPlanificador : public VistaPlanificador {
 public:
  ServicioPlanificador(ContextoPlanificadorUi& contexto, EnlacesPlanificador enlaces);

  PlanificadorCapturas& Planificador() { return planificador_; }
  EjecutorDependientes& Dependientes() { return dependientes_; }
  RelojPantallaQt& Reloj() { return reloj_; }
  EstadoPlanificador& Estado() { return estado_; }

  // VistaPlanificador, over the main window.
  bool ComunicacionEnCurso() override;
  bool LineaOcupada() override;
  std::string EsperaEnLinea() override;
  void MaximizarPrincipal() override;
  void ComunicarProgramada(int grupo) override;
  void FijarAyuda(const std::string& texto) override;
  void FijarTiempoRestante(const std::optional<std::string>& texto) override;
  void HabilitarMenusProgramacion() override;
  void MostrarRelojPantalla() override;
  void IniciarTimerSalida() override;
  bool ConfirmarSalida() override;
  void Salir() override;
  void AgregarMensajeEstado(const std::string& texto) override;

 private:
  ContextoPlanificadorUi& ctx_;
  EnlacesPlanificador enlaces_;
  EstadoPlanificador estado_;
  EjecutorDependientes dependientes_;
  RelojPantallaQt reloj_;
  PlanificadorCapturas planificador_;
};

// Connects the scheduler to the program: start-up, the session and the
// exit reach it through Subsistemas (next capture, dependent programs,
// on-screen clock); the main window's timers and the menus "Programar
// comunicaciones", "Programas dependientes", "Cambio de horario
// estacional" and "Reloj en pantalla" call it.
void ConectarPlanificador(ServicioPlanificador& servicio, ContextoUi& contexto, Subsistemas& subsistemas,
                          ManejadoresMenu& menus);

}  // namespace vw
