#pragma once
// Hand corrections of the month sheet: the operator changes the time of a
// punch, adds one, makes room for one, deletes punches or closes a gap, and
// writes a day's observation. Each edit changes the day table at once and
// computes the period again, and leaves the sheet pending until it is saved
// (correction_save.h) or dropped.
#include <string>
#include <string_view>

#include "reports/month_sheet.h"

namespace vw {

// A block of the grid between two corners (the current cell and the other
// end of the selection), in any order; only its punch cells (columns 1 to
// 50) of day rows are edited.
struct Seleccion {
  int fila1 = 0, columna1 = 0;
  int fila2 = 0, columna2 = 0;
};

// `AgregarModificarFichada`: the time the box opens with on a punch cell:
// its punch's time, or "" for an empty cell.
std::string HoraParaEditar(const Planilla& p, int fila, int columna);

// `InsertarFichada`: makes room at a punch cell by moving it and the cells
// after it one column right. False (nothing moves) outside the punch cells
// or when column 50 of the row holds a punch, so no punch is pushed out;
// nor while the punch codes count (`ValeCodigoFichada`). Neither pending nor
// recomputed: the operator types the new punch next.
bool InsertarFichada(Planilla& p, int fila, int columna);

// `EliminarFichada`: visits the block's punch cells row by row, left to
// right: a punch is deleted (its deletion line "card10 dd/MM/yy HH:MM DELET
// xx" joins `OldFich`, dated as the punch's own record), an empty cell is
// closed up (the cells after it move one column left). Then the sheet is
// computed again and pending. False, doing nothing, unless the current
// column is a punch column.
bool EliminarFichada(Planilla& p, const Seleccion& s, int columnaActual);

// `RecalcularPeriodo`: the typed time (a valid "HH:MM") goes into every
// punch cell of the block whose punch is not justified (code beginning with
// "J"): an empty cell gets a punch added by hand ("AGREG", code "00"), dated
// so that the time lies in its row's work-day window; a punch becomes a
// changed one ("MODIF", its code and the rest kept, its own date kept, or
// dated again from its row when it was added here). Then the sheet is
// computed again and pending. False, changing nothing, for a text that is
// not a valid time.
bool AplicarHora(Planilla& p, const Seleccion& s, std::string_view hora);

// `AgregarModificarObservaciones`: the text the observation box opens with.
// Opening the box counts as an edit: the sheet is pending from here on.
std::string AbrirObservacion(Planilla& p, int fila);

// An observation is written on one line of a daily file: a text with a line
// break or any other control character is refused.
bool ObservacionAceptable(std::string_view texto);

// Enter in the observation box: the row's observation becomes the text
// (an empty text removes it). False, changing nothing, when the text is
// refused.
bool FijarObservacion(Planilla& p, int fila, std::string_view texto);

// The card as the correction lines carry it: trimmed, right-aligned with
// zeros to 10 characters (a longer card keeps its last 10).
std::string Tarjeta10(std::string_view tarjeta);

}  // namespace vw
