#pragma once
// The employee editor's rules (`Legajos1`), on the current company's table:
// adding with the name, card and employee-number prompts, refusing a card
// another employee holds (on insert and on edit), removing, editing a cell,
// giving a schedule to a range of rows, applying and leaving. Every change
// is made in the table at once, where the reports see it while the editor
// holds it; the file is written only by applying, and changes the operator
// drops on leaving are dropped from the table too.
#include <string>

#include "masterdata/editing.h"

namespace vw {

class EditorLegajos {
 public:
  explicit EditorLegajos(EdicionMaestros& e) : e_(e) {}

  // Unapplied changes: "Aplicar" enabled; leaving asks first.
  bool Modificado() const { return modificado_; }
  void FijarModificado(bool m) { modificado_ = m; }

  // Insert: the three prompts; the new employee's row (1-based), 0 when
  // nothing was added.
  int Agregar();
  // Delete of row `fila` after the question; the row to make current.
  int Eliminar(int fila);
  // Enter on a cell of columns 0 (name), 1 (employee number) or 2 (card).
  // True when the cell changed. The rows are not re-sorted.
  bool EditarCelda(int fila, int columna);
  // The schedule of entry `indice` of the schedule table to rows `desde` to
  // `hasta`; true when one of them changed.
  bool AsignarHorario(int desde, int hasta, int indice);
  // Re-sort and re-select: the row to make current (the first with the
  // last name answered, else row 1).
  int Reordenar();

  // "Aplicar": writes the employee file; false (and a message) on failure.
  bool Aplicar();
  // "Aceptar": sort, apply, reload; false when the file was not written.
  bool Aceptar();
  // "Cancelar": true when the window may close. With unapplied changes it
  // asks: Yes applies, No drops them (the table is read again from the
  // employee file), Cancel stays.
  bool Cerrar();
  // The unapplied changes dropped: the current company's employee file
  // read again into the table.
  void Descartar();

  // The prompts (`Ingrese_Nombre`, ...): the answer, "" when cancelled.
  std::string IngreseNombre(const std::string& propuesta);
  std::string IngreseTarjeta(const std::string& propuesta);
  std::string IngreseLegajo(const std::string& propuesta);

 private:
  std::string Preguntar(int texto, const std::string& propuesta);
  // The card is another named employee's: tells whose; true when refused.
  bool TarjetaUsada(const std::string& tarjeta, int excepto);

  EdicionMaestros& e_;
  std::string nombre_;  // last answer of the name prompt, upper case
  bool modificado_ = false;
};

}  // namespace vw
