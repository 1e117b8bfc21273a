#pragma once
// The rules of the display-message editor (Mensajes): the 15 texts as the
// clocks show them and, per message, its card assignments, each grid ending
// in one empty row where a new assignment is typed. Nothing leaves the
// editor until Aplicar hands everything to GuardarMensajes. Its questions
// hold nobody: a command that asks goes on when the operator answers, on
// the message and row it asked about, and says it is done through the
// function it was handed (at once when nothing was asked).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/shell_state.h"
#include "lists/message_assignments.h"
#include "platform/date_time.h"
#include "platform/entorno.h"

namespace vw {

class EditorMensajes {
 public:
  EditorMensajes(EstadoShell& estado, const Entorno& entorno);

  // The window's load: the texts of MensajesReloj and the rows of
  // "Mensajes.txt".
  void Cargar();

  // Message k is 1 to 15.
  const std::string& Texto(int k) const { return textos_[static_cast<size_t>(k - 1)]; }
  // The rows of message k, the trailing empty row included.
  const std::vector<FilaAsignacion>& Filas(int k) const { return filas_[static_cast<size_t>(k - 1)]; }
  // A message whose text is blank takes no rows.
  bool FilasHabilitadas(int k) const;
  bool Modificado() const { return modificado_; }

  using Hecho = std::function<void()>;
  using Decidido = std::function<void(bool)>;

  // The text entry's Enter: the text centred in 20 characters. Blanking a
  // message whose first row holds a card asks whether its rows go (OK
  // empties them, if the text is still blank then; Cancel keeps them while
  // the text stays blank).
  void ConfirmarTexto(int k, const std::string& texto, Hecho hecho = {});
  // The card of row `fila`: the card question (cancel gives an empty card).
  // The answer goes to that row, if it is still there as it was.
  void EditarTarjeta(int k, int fila, Hecho hecho = {});
  // The day the calendar opens on: the cell's date, or today.
  FechaHora FechaDelCalendario(int k, int fila, int columna) const;
  // A day picked for column 1 (from) or 2 (to): a day before today becomes
  // today; a from date after the to date moves the to date to it, and a to
  // date before the from date moves the from date to it.
  void ElegirFecha(int k, int fila, int columna, const FechaHora& dia);
  // End in the calendar: the day 90 days after today.
  void ElegirFechaNoventaDias(int k, int fila, int columna);
  // Delete: the row goes, unless it is the trailing empty one.
  void EliminarFila(int k, int fila);

  // False, with a message, when the save could not be made.
  bool Aplicar();
  // Cancelar, Esc and the title bar: true when the window may close.
  void Cerrar(Decidido decidido);

 private:
  void CheckQty(int k);
  void LimpiarAsignaciones(int k);
  FechaHora Hoy() const;

  EstadoShell& estado_;
  const Entorno& entorno_;
  std::array<std::string, kCantidadMensajes> textos_{};
  AsignacionesMensajes filas_{};
  bool modificado_ = false;
  Vigencia vida_;
};

}  // namespace vw
