#pragma once
// The windows' contexts over one program: the shell's services that every
// window uses, and for each part the state its windows work on. The program
// builds one next to its state; a window test builds one over its own.
#include <functional>

#include "app/shell/program.h"
#include "app/ui/ui_context.h"

namespace vw {

struct ContextosVentanas {
  ContextosVentanas(Programa& programa, Subsistemas& subsistemas, RegistroTitulos& titulos,
                    ManejadoresMenu& menus, std::function<void()> terminarProceso = {});
  ContextosVentanas(const ContextosVentanas&) = delete;
  ContextosVentanas& operator=(const ContextosVentanas&) = delete;

  // The main window, once it exists; every context below reaches it here.
  VentanaPrincipalUi principal;
  ContextoUi ui;
};

}  // namespace vw
