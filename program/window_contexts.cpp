/*
 * Hands each window context the parts of one program's state that it works on.
 */
#include "program/window_contexts.h"

namespace vw {

// Members are built in their declared order, so principal and ui must stay declared before the
// contexts that take ui, and maestros before listados and comedor. The lambda reads
// ComunicacionEnCurso afresh at each call through a reference, so programa must outlive this
// object.
ContextosVentanas::ContextosVentanas(Programa& programa, Subsistemas& subsistemas, RegistroTitulos& titulos,
                                     ManejadoresMenu& menus, std::function<void()> terminarProceso)
    : ui{programa.entorno, programa.shell, programa.espera, programa.arranque, subsistemas, titulos, menus, principal},
      shell{ui, programa, std::move(terminarProceso)},
      config{ui, programa.relojes, programa.cerrojo},
      fichadas{ui, programa.relojes},
      sesion{ui, programa.relojes, programa.arranque, programa.comunicaciones, programa.sesion, programa.fallas,
             programa.cerrojo},
      planificador{ui, programa.arranque},
      huellas{ui, programa.relojes, programa.arranque.LineaComandos},
      maestros{ui, programa.maestros},
      listados{maestros, programa.relojes, [&c = programa.comunicaciones] { return c.ComunicacionEnCurso; }},
      comedor{maestros, programa.relojes} {}

}  // namespace vw
