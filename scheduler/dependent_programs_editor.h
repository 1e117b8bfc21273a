#pragma once
// The window `SchedulePRG` as a model: one row per entry (trigger, command
// line, waited for or not), the row in hand, and what "Aplicar" writes.
// A trigger is kept as its slot, so the rows show in the current language
// whatever language an entry was made in; an entry whose trigger no
// language has, or that has no ":", is kept as it stood. The questions and
// the file dialog hold nobody: a command that asks goes on when the
// operator answers, on the row it asked about, and says it is done through
// the function it was handed (at once when nothing was asked).
#include <functional>
#include <string>
#include <vector>

#include "core/shell_state.h"
#include "platform/entorno.h"
#include "scheduler/editor_close.h"

namespace vw {

struct FilaDependiente {
  int disparador = -1;       // slot 2011..2016, -1 none or not recognised
  std::string textoOriginal; // the trigger as stored, when not recognised
  std::string programa;      // the command line
  bool modal = false;        // "X": waited for
  // A stored entry without ":", written back unchanged unless edited.
  std::string entradaSinPartir;
  bool operator==(const FilaDependiente&) const = default;
};

class EditorDependientes {
 public:
  EditorDependientes(EstadoShell& shell, const Entorno& entorno);

  // One row per stored entry (at least one, empty).
  void Cargar();

  const std::vector<FilaDependiente>& Filas() const { return filas_; }
  // The current row, 1-based.
  int FilaActual() const { return fila_; }
  void FijarFila(int fila);
  bool AplicarHabilitado() const { return aplicarHabilitado_; }
  // The trigger column as shown: the current language's text of the slot.
  std::string TextoCuando(const FilaDependiente& f) const;

  // Agregar: nothing while row 1 has no trigger; otherwise a new row at the
  // end becomes current (the window then opens the trigger menu). False
  // when nothing was added.
  bool Agregar();
  // Eliminar (also Delete): the only row is emptied; otherwise the current
  // row goes.
  void Eliminar();
  // A button of the trigger menu: slot 2011..2016 for the current row.
  void ElegirDisparador(int slot);
  // The Modal column of the current row: "X" or empty.
  void AlternarModal();
  using Hecho = std::function<void()>;
  // The program chooser for the current row. The program's own executable
  // is refused (text 2055).
  void ElegirPrograma(Hecho hecho = {});
  // "Agregar parámetros": the answer appended to the command line.
  void Parametros(Hecho hecho = {});
  // The rows into the table (rows lacking a trigger or a command are
  // dropped, the rest packed from position 1) and the settings file
  // written. The reason when it could not be written ("" when it was).
  std::string Aplicar();
  void Cancelar(AlDecidirCierre decidido);

 private:
  const TablaTextos& T() const { return shell_.textos; }
  FilaDependiente* Actual();
  // The row `fila` (1-based) while it still holds `nombrada`: the row a
  // question was asked about, taken again when the answer comes.
  FilaDependiente* Nombrada(int fila, const FilaDependiente& nombrada);
  void Cambio() { aplicarHabilitado_ = true; }

  EstadoShell& shell_;
  const Entorno& entorno_;
  std::vector<FilaDependiente> filas_;
  int fila_ = 1;
  bool aplicarHabilitado_ = false;
  Vigencia vida_;
};

// True for a path that names this program's own executable, which must
// not run itself: a name "vornwin" (any case, with or without ".exe").
bool EsProgramaPropio(std::string_view ruta);

}  // namespace vw
