#pragma once
// The windows' contexts over one program: the shell's services that every
// window uses, and for each part the state its windows work on. The
// program builds one next to its state; a window test builds one over its
// own. This is the one place that hands out the program's state.
#include <functional>

#include "app/ui/shell_context.h"
#include "app/ui/ui_context.h"
#include "canteen/ui/canteen_context.h"
#include "clockeditor/ui/config_context.h"
#include "fingerprint/ui/fingerprint_context.h"
#include "masterdata/ui/masterdata_context.h"
#include "program/program.h"
#include "punches/ui/punches_context.h"
#include "reports/ui/reports_context.h"
#include "scheduler/ui/scheduler_context.h"
#include "session/ui/session_context.h"

namespace vw {

struct ContextosVentanas {
  ContextosVentanas(Programa& programa, Subsistemas& subsistemas, RegistroTitulos& titulos,
                    ManejadoresMenu& menus, std::function<void()> terminarProceso = {});
  ContextosVentanas(const ContextosVentanas&) = delete;
  ContextosVentanas& operator=(const ContextosVentanas&) = delete;

  // The main window, once it exists; every context below reaches it here.
  VentanaPrincipalUi principal;
  // The services alone: the windows of the link, the lists, the
  // parametrization and the rest that need nothing more.
  ContextoUi ui;
  ContextoShellUi shell;
  ContextoConfigUi config;
  ContextoFichadasUi fichadas;
  ContextoSesionUi sesion;
  ContextoPlanificadorUi planificador;
  ContextoHuellasUi huellas;
  ContextoMaestrosUi maestros;
  ContextoListadosUi listados;
  ContextoComedorUi comedor;
};

}  // namespace vw
