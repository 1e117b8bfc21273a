#pragma once
// The holiday editor's rules (`Feriados`) on the holiday table: taking a
// date from the calendar, editing the reason, the observed-date rule,
// adding, deleting and applying. Each call that changes the table returns
// true, which enables "Aplicar".
#include <functional>

#include "masterdata/editing.h"
#include "platform/date_time.h"

namespace vw {

// "Agregar": a blank row at the end; its row number (1-based). The window
// then opens the calendar on it.
int AgregarFeriado(TablaFeriados& tabla);

// The commands that ask (core/wait_questions.h: inside a wait on the line
// in a box that holds nobody) act on the answer when it comes, on the
// holiday the question named, wherever the sorting put it then; `hecho`
// gets whether the table changed, and an answer that comes after `vida`
// (the window's) went is dropped.

// A date taken from the calendar for row `fila`: both dates become it and
// the table is sorted; without a reason the reason is asked for.
void TomarFechaFeriado(const EdicionMaestros& e, int fila, const FechaHora& fecha, const Vigencia& vida,
                       std::function<void(bool)> hecho);

// Enter on the reason: asked with the current one proposed; sorted after.
void EditarMotivoFeriado(const EdicionMaestros& e, int fila, const Vigencia& vida, std::function<void(bool)> hecho);

// Enter on the observed date: the rule of TrasladarFeriado.
bool TrasladarFilaFeriado(EdicionMaestros& e, int fila);

// "Eliminar" on row `fila`, at the operator's Yes.
void EliminarFeriado(const EdicionMaestros& e, int fila, const Vigencia& vida, std::function<void(bool)> hecho);

// "Aplicar": the file rewritten from the table (deleted when it has no row);
// false, with a message, when it could not be written, or when its load
// found it unreadable (it is never written over then).
bool AplicarFeriados(EdicionMaestros& e);

}  // namespace vw
