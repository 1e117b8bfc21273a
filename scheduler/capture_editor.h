#pragma once
// The capture-schedule editor `Capturas` as a model: the grid of times and
// groups, the cell in hand, the periodic generation, constant mode, and
// what "Aplicar" writes into the table. The window shows the model and
// passes clicks and keys on; the questions go through the dialogs and hold
// nobody: a command that asks goes on when the operator answers, on the row
// it asked about, and says it is done through the function it was handed
// (at once when nothing was asked).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/shell_state.h"
#include "platform/dialogs.h"
#include "scheduler/editor_close.h"

namespace vw {

struct FilaCaptura {
  std::string hora;   // column 0, "HH:MM"
  std::string grupo;  // column 1
  bool operator==(const FilaCaptura&) const = default;
};

// The six period items: times a day.
inline constexpr int kCada15Minutos = 96;
inline constexpr int kCada30Minutos = 48;
inline constexpr int kCadaHora = 24;
inline constexpr int kCada4Horas = 6;
inline constexpr int kCada12Horas = 2;
inline constexpr int kUnaVezAlDia = 1;

class EditorCapturas {
 public:
  // `shell`: the table, ConstComm and the texts.
  EditorCapturas(EstadoShell& shell, Dialogos& dialogos);

  // The load: one row per entry in slot order, then sorted; in constant
  // mode no row and the editing commands disabled. ConstComm other than 1
  // becomes 0.
  void Cargar();

  // Rows 1..n of the grid (index 0 is row 1).
  const std::vector<FilaCaptura>& Filas() const { return filas_; }
  // The current cell: row 0 is the header.
  int FilaActual() const { return fila_; }
  int ColumnaActual() const { return columna_; }
  void FijarCelda(int fila, int columna);
  bool AplicarHabilitado() const { return aplicarHabilitado_; }
  // "Contínuamente" checked: the period items, Agregar and Eliminar disabled.
  bool Constante() const { return constante_; }

  using Hecho = std::function<void()>;

  // Agregar (also Insert): asks for a time until it is valid; an empty
  // answer adds nothing. The new row gets group 1.
  void Agregar(Hecho hecho = {});
  // Double-click (also Enter) on the current cell: the group column cycles
  // 1..8, the time column asks for the time (an empty answer keeps it).
  void Editar(Hecho hecho = {});
  // Eliminar (also Delete): asks, and removes the current row on Yes.
  void Eliminar(Hecho hecho = {});
  // A period item: asks for the start, confirms, and replaces every row.
  void GenerarCapturasPeriodicas(int vecesPorDia, Hecho hecho = {});
  // "Contínuamente": on (after a question) empties the table at once and
  // sets constant mode; off returns to scheduled mode. Neither needs
  // "Aplicar" nor is undone by "Cancelar".
  void Continuamente(Hecho hecho = {});
  // The grid into the table (slots 0..n-1, the rest emptied).
  void Aplicar();
  // Cancelar (also Esc and the close box): with unapplied changes, Yes
  // applies and closes, No closes, Cancel stays.
  void Cancelar(AlDecidirCierre decidido);
  void Aceptar() { Aplicar(); }

 private:
  using AlDarHora = std::function<void(std::optional<std::string>)>;
  // The time prompt, offering `inicial`, asked again (saying why) while
  // the answer is no time; nothing when cancelled or given up.
  void PedirHora(std::string inicial, bool vacioCancela, AlDarHora hora, const std::string& motivo = "",
                 int intento = 0);
  void PedirInicio(int vecesPorDia, const std::string& motivo, int intento, Hecho hecho);
  // The row `fila` (1-based) if it still holds `nombrada`, else the row
  // that does; 0 when none does.
  int FilaNombrada(int fila, const FilaCaptura& nombrada) const;
  void Ordenar();
  const TablaTextos& T() const { return shell_.textos; }

  EstadoShell& shell_;
  Dialogos& dialogos_;
  std::vector<FilaCaptura> filas_;
  int fila_ = 0;
  int columna_ = 0;
  bool aplicarHabilitado_ = false;
  bool constante_ = false;
  Vigencia vida_;
};

}  // namespace vw
