#pragma once
// The holiday editor's rules (`Feriados`) on the holiday table: taking a
// date from the calendar, editing the reason, the observed-date rule,
// adding, deleting and applying. Each call that changes the table returns
// true, which enables "Aplicar".
#include "masterdata/editing.h"
#include "platform/date_time.h"

namespace vw {

// "Agregar": a blank row at the end; its row number (1-based). The window
// then opens the calendar on it.
int AgregarFeriado(TablaFeriados& tabla);

// A date taken from the calendar for row `fila`: both dates become it;
// without a reason the reason is asked for; then the table is sorted.
bool TomarFechaFeriado(EdicionMaestros& e, int fila, const FechaHora& fecha);

// Enter on the reason: asked with the current one proposed; sorted after.
bool EditarMotivoFeriado(EdicionMaestros& e, int fila);

// Enter on the observed date: the rule of TrasladarFeriado.
bool TrasladarFilaFeriado(EdicionMaestros& e, int fila);

// "Eliminar" on row `fila` after the operator's Yes.
bool EliminarFeriado(EdicionMaestros& e, int fila);

// "Aplicar": the file rewritten from the table (deleted when it has no row);
// false, with a message, when it could not be written, or when its load
// found it unreadable (it is never written over then).
bool AplicarFeriados(EdicionMaestros& e);

}  // namespace vw
