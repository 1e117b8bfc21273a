#pragma once
// The rules of the menu editor `Comedor`: its rows (one menu each, the
// grid's data rows), the prompts that add and change them, the order the
// readers rely on, and the file it writes. The window only shows the rows
// and passes the operator's commands here.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "canteen/canteen_fixed_texts.h"
#include "core/texts/tabla_textos.h"
#include "platform/entorno.h"
#include "punches/canteen_menu_line.h"
#include "punches/canteen_menus_file.h"

namespace vw {

// Columns of the editor's grid.
enum ColumnaMenu { kColCodigo = 0, kColDesde = 1, kColHasta = 2, kColDescripcion = 3 };

class EditorMenus {
 public:
  EditorMenus(const Entorno& entorno, const TablaTextos& textos, int idioma);

  // The first activation: the rows of "Comedor.dat" in file order, without
  // checks; one empty row when there is no file. Clean afterwards. A file
  // that exists but cannot be read is said once and is never replaced from
  // this editor.
  void Cargar();

  const std::vector<LineaMenuComedor>& Filas() const { return filas_; }
  // The editor's modified flag (its "Aplicar" button is enabled exactly
  // while it is set).
  bool Modificado() const { return modificado_; }

  // The commands that ask do so as core/wait_questions.h says (inside a
  // wait on the line, in a box that holds nobody) and act on each answer
  // when it comes, on the menu the question named while it is still there;
  // `hecho` gets what the command gives. An answer that comes after the
  // editor went is dropped.

  // Agregar: asks description, code, start and end in that order. A
  // refused entry is said (text 141 and what the entry should be; a code
  // another row has, its own message) and the same prompt is asked again
  // with what was typed, so nothing typed before it is lost; cancelling a
  // prompt gives the new menu up. A prompt that accepted leaves the editor
  // modified even when the new menu was given up. All accepted: the rows
  // are sorted and `hecho` gets the index of the new one.
  void Agregar(std::function<void(std::optional<int>)> hecho);

  // Enter or double-click: the prompt of the column, its value replacing
  // the cell when accepted (otherwise text 357 and what the entry should
  // be; a repeated code has its own message; a cancelled box says
  // nothing). The rows are not sorted. `hecho(false)` when nothing changed.
  void Editar(int fila, int columna, std::function<void(bool)> hecho);

  // Asks text 459 with the row's description; Yes removes the row.
  void Eliminar(int fila, std::function<void(bool)> hecho);

  // Writes the file from the rows with a code, in row order. False, with a
  // message, when it could not be written (the old file stays whole) or
  // when the file could not be read at the start.
  bool Aplicar();

  // Cancelar, Esc or the close box: `hecho(true)` when the window may
  // close. With changes it asks text 1082 (Yes writes first, No drops
  // them, Cancel stays).
  void Cerrar(std::function<void(bool)> hecho);

  // OrdenarListado: rows without a code are dropped, the others sorted by
  // code, start, end and description, without regard to case. Each row
  // keeps its cells whole.
  void Ordenar();

 private:
  // One prompt of the editor: its texts, what it accepts and why it refuses.
  struct Campo {
    int pregunta;
    int titulo;
    std::optional<std::string> (*regla)(std::string_view);
    TextoFijoComedor motivo;  // says what a refused entry should have been
  };
  // The prompts (`PedirDescripcionMenu`, `PedirCodigoMenu`,
  // `PedirHoraDesdeMenu`, `PedirHoraHastaMenu`) by column.
  static const Campo& CampoDeColumna(int columna);
  static std::string& Celda(LineaMenuComedor& menu, int columna);
  // A refusal: `texto` (141 on an insert, 357 on an edit) and the reason.
  void AvisarRechazo(int texto, const Campo& campo);
  // One field of a new menu, asked until accepted (bounded; `intento` is
  // the attempt, `escrito` what was typed last); nothing when the operator
  // cancelled.
  void CampoNuevo(const Campo& campo, const std::string& escrito, int intento,
                  std::function<void(std::optional<std::string>)> hecho);
  // The new menu's fields from `paso` on, then the menu in its place.
  void AgregarDesde(size_t paso, const LineaMenuComedor& nuevo, std::function<void(std::optional<int>)> hecho);
  // The code is another row's already (the row `propia` excepted).
  bool CodigoRepetido(const std::string& codigo, int propia) const;
  void AvisarRepetido(const std::string& codigo);

  const Entorno& entorno_;
  const TablaTextos& textos_;
  int idioma_;
  std::vector<LineaMenuComedor> filas_;
  bool modificado_ = false;
  bool archivoIlegible_ = false;
  Vigencia vida_;
};

}  // namespace vw
