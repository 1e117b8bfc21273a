#include "program/window_contexts.h"

namespace vw {

ContextosVentanas::ContextosVentanas(Programa& programa, Subsistemas& subsistemas, RegistroTitulos& titulos,
                                     ManejadoresMenu& menus, std::function<void()> terminarProceso)
    : ui(programa, subsistemas, titulos, menus, principal, std::move(terminarProceso)) {}

}  // namespace vw
