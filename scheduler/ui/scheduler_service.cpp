/*
 * Stands between the planner and the program. The planner's requests arrive here as virtual calls
 * and go on to the main window's services, the on-screen clock or the callbacks in enlaces_; in
 * the other direction, ConectarPlanificador points the main window's timers and menus at the
 * planner. Services and callbacks may be absent, so those forwards test for them first and
 * otherwise do nothing or give a neutral answer. The handlers keep references to the service and
 * the context, so both must outlive the menus that call them.
 */
#include "scheduler/ui/scheduler_service.h"

#include "app/ui/banner_window.h"
#include "app/ui/main_window_services.h"
#include "scheduler/ui/capture_schedule_window.h"
#include "scheduler/ui/dependent_programs_window.h"
#include "scheduler/ui/seasonal_change_window.h"

namespace vw {

// Members are built in the order the class declares them, not the order written here: enlaces_
// must precede dependientes_, which takes its procesos, and estado_ must precede planificador_.
// The lambdas capture this, so the object has to stay at one address for its whole life.
ServicioPlanificador::ServicioPlanificador(ContextoPlanificadorUi& contexto, EnlacesPlanificador enlaces)
    : ctx_(contexto),
      enlaces_(std::move(enlaces)),
      dependientes_(contexto.entorno, contexto.shell, contexto.espera, enlaces_.procesos,
                    ServiciosDependientes{[this](const std::string& texto, double segundos) {
                      MostrarCartel(ctx_, texto, segundos);
                    }}),
      reloj_(contexto),
      planificador_(ContextoPlanificador{contexto.entorno, contexto.shell, estado_, *this,
                                         [this] {
                                           if (enlaces_.PasadaRelojes) enlaces_.PasadaRelojes();
                                         },
                                         [this] { return dependientes_.EnCurso(); }}) {}

bool ServicioPlanificador::ComunicacionEnCurso() {
  return enlaces_.ComunicacionEnCurso && enlaces_.ComunicacionEnCurso();
}

bool ServicioPlanificador::LineaOcupada() { return enlaces_.LineaOcupada && enlaces_.LineaOcupada(); }

std::string ServicioPlanificador::EsperaEnLinea() { return enlaces_.EsperaEnLinea ? enlaces_.EsperaEnLinea() : ""; }

void ServicioPlanificador::MaximizarPrincipal() {
  if (ctx_.principal.servicios) ctx_.principal.servicios->Maximizar();
}

void ServicioPlanificador::ComunicarProgramada(int grupo) {
  // Stored before the callback, because the communicate command takes its group from here: a
  // capture scheduled for group 1 leaves 1 in ConfiguracionElegida.
  ctx_.arranque.ConfiguracionElegida = grupo;
  if (enlaces_.ComunicarProgramada) enlaces_.ComunicarProgramada();
}

void ServicioPlanificador::FijarAyuda(const std::string& texto) {
  if (ctx_.principal.servicios) ctx_.principal.servicios->FijarAyuda(texto);
}

void ServicioPlanificador::FijarTiempoRestante(const std::optional<std::string>& texto) {
  if (ctx_.principal.servicios) ctx_.principal.servicios->FijarTiempoRestante(texto);
}

void ServicioPlanificador::HabilitarMenusProgramacion() {
  if (ctx_.principal.servicios) ctx_.principal.servicios->HabilitarMenusRelojes(true);
}

void ServicioPlanificador::MostrarRelojPantalla() { reloj_.Mostrar(); }

void ServicioPlanificador::IniciarTimerSalida() {
  if (ctx_.principal.servicios) ctx_.principal.servicios->IniciarTimerSalida();
}

// An unset callback means yes here, unlike the queries above, so that an exit with nobody to ask
// can go on.
bool ServicioPlanificador::ConfirmarSalida() { return !enlaces_.ConfirmarSalida || enlaces_.ConfirmarSalida(); }

void ServicioPlanificador::Salir() {
  if (ctx_.principal.servicios) ctx_.principal.servicios->SalirSinPreguntar();
}

void ServicioPlanificador::AgregarMensajeEstado(const std::string& texto) {
  // Appended before the notice, so whoever reads the list on being told finds the new text; with
  // no window the message still stays in the list.
  ctx_.arranque.SBList.push_back(texto);
  if (ctx_.principal.servicios) ctx_.principal.servicios->MensajesEstadoCambiados();
}

void ConectarPlanificador(ServicioPlanificador& s, ContextoUi& contexto, Subsistemas& subsistemas,
                          ManejadoresMenu& menus) {
  subsistemas.planificador = &s.Planificador();
  subsistemas.dependientes = &s.Dependientes();
  subsistemas.relojPantalla = &s.Reloj();
  // What the timers start (a capture, the seasonal pass, the hourly clock,
  // the question on leaving) the program does by itself.
  Iniciativa& iniciativa = contexto.entorno.dialogos.IniciativaPropia();
  // The guard must be a named local: it then lasts until the tick returns, while a temporary would
  // be gone before the planner runs. Capturing the reference iniciativa by reference binds to the
  // object it names, so the handler stays valid after this function ends.
  menus.Timer1 = [&s, &iniciativa] {
    const Iniciativa::Propia porSiMisma(iniciativa);
    s.Planificador().Timer1();
  };
  menus.Timer2 = [&s, &iniciativa] {
    const Iniciativa::Propia porSiMisma(iniciativa);
    s.Planificador().Timer2();
  };
  menus.TimerSalida = [&s, &iniciativa] {
    const Iniciativa::Propia porSiMisma(iniciativa);
    s.Planificador().TimerSalida();
  };
  // The second callback tells the planner that editing has ended before it runs the caller's
  // continuation, which may be empty. alCerrar is captured by copy because the argument may no
  // longer exist when the window closes.
  menus.MenuProgMome = [&s, &contexto](const ManejadoresMenu::Accion& alCerrar) {
    MenuProgMome(
        contexto, [&s] { s.Planificador().CalcularProximaCaptura(); },
        [&s, alCerrar] {
          s.Planificador().EdicionTerminada();
          if (alCerrar) alCerrar();
        });
  };
  menus.ScheduleProg = [&contexto] { ScheduleProg(contexto); };
  menus.CambioHorarioEstacional = [&contexto] { CambioHorarioEstacional(contexto); };
  menus.menuScreenTime = [&s] { s.Reloj().Mostrar(); };
  RegistrarTitulosCapturas(contexto.titulos);
  RegistrarTitulosSchedulePRG(contexto.titulos);
  RegistrarTitulosChHorEst(contexto.titulos);
  RegistrarTitulosMuestraReloj(contexto.titulos);
}

}  // namespace vw
