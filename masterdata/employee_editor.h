#pragma once
// The employee editor's rules (`Legajos1`), on the current company's table:
// adding with the name, card and employee-number prompts, refusing a card
// another employee holds (on insert and on edit), removing, editing a cell,
// giving a schedule to a range of rows, applying and leaving. Every change
// is made in the table at once, where the reports see it while the editor
// holds it; the file is written only by applying, and changes the operator
// drops on leaving are dropped from the table too.
#include <functional>
#include <string>

#include "masterdata/editing.h"

namespace vw {

class EditorLegajos {
 public:
  explicit EditorLegajos(EdicionMaestros& e) : e_(e) {}

  // Unapplied changes: "Aplicar" enabled; leaving asks first.
  bool Modificado() const { return modificado_; }
  void FijarModificado(bool m) { modificado_ = m; }

  // The commands that ask (core/wait_questions.h: inside a wait on the
  // line in a box that holds nobody) act on each answer when it comes, on
  // the employee the question named while his row still holds him; `hecho`
  // gets what the command gives. An answer that comes after the editor
  // went is dropped.

  // Insert: the name, card and employee-number prompts in turn (a card
  // another employee holds is told and asked again); `hecho` gets the new
  // employee's row (1-based), 0 when nothing was added.
  void Agregar(std::function<void(int)> hecho);
  // Delete of row `fila` after the question; `hecho` gets the row to make
  // current.
  void Eliminar(int fila, std::function<void(int)> hecho);
  // Enter on a cell of columns 0 (name), 1 (employee number) or 2 (card).
  // `hecho(true)` when the cell changed. The rows are not re-sorted.
  void EditarCelda(int fila, int columna, std::function<void(bool)> hecho);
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
  // "Cancelar": `hecho(true)` when the window may close. With unapplied
  // changes it asks: Yes applies, No drops them (the table is read again
  // from the employee file), Cancel stays.
  void Cerrar(std::function<void(bool)> hecho);
  // The unapplied changes dropped: the current company's employee file
  // read again into the table.
  void Descartar();

 private:
  // A prompt (`Ingrese_Nombre`, ...): `alResponder` gets the answer, ""
  // when cancelled.
  void Preguntar(int texto, const std::string& propuesta, std::function<void(std::string)> alResponder);
  // The card prompt, asked again (proposing it) while the answer is a card
  // another employee than row `excepto` holds.
  void PedirTarjeta(const std::string& propuesta, int excepto, std::function<void(std::string)> alResponder);
  // The card is another named employee's: tells whose; true when refused.
  bool TarjetaUsada(const std::string& tarjeta, int excepto);
  // Row `fila` changed by `cambio`, while it still holds `nombrado`.
  void Cambiar(int fila, const Legajo& nombrado, const std::function<void(Legajo&)>& cambio,
               const std::function<void(bool)>& hecho);

  EdicionMaestros& e_;
  std::string nombre_;  // last answer of the name prompt, upper case
  bool modificado_ = false;
  Vigencia vida_;
};

}  // namespace vw
