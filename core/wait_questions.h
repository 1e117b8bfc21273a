#pragma once
// A window's question where a wait on the line may run under its handler.
// Outside such a wait the box waits for its answer as ever, and the answer
// is handed over before the call returns: a chain of questions goes on at
// once (the program's exit closing each window, whose close asks, sees the
// window gone or kept). Inside one (a session's, or another window's
// command's) a box that waited would hold that wait for as long as nobody
// answers: the box is put up without holding it (Dialogos::Preguntar and
// the like) and the answer is handed over when the operator gives it.
// Either way the caller writes what follows the answer once, in
// `alResponder`: it acts on what the question named, looked at again then,
// and a caller that captures itself wraps it in its Vigencia.
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/dialogs.h"
#include "platform/event_pump.h"

namespace vw {

// True when the answer was handed over before the call returned.
bool Consultar(Dialogos& dialogos, const Mensaje& m, std::function<void(Respuesta)> alResponder);
bool ConsultarTexto(Dialogos& dialogos, const std::string& pregunta, const std::string& titulo,
                    const std::string& inicial, std::function<void(std::optional<std::string>)> alResponder);
bool ConsultarArchivoGuardar(Dialogos& dialogos, const PedidoArchivo& p,
                             std::function<void(std::optional<std::string>)> alResponder);

// A window's command that holds its own line and cannot go on without the
// operator's answer (a finger to be placed on a sensor the module waits
// for): the box keeps the command's window waiting and no other, and the
// command waits for the answer on the event pump, as it waits on its line.
// Meanwhile every other window goes on (its handlers run inside the
// command's wait, so they ask without holding it), and a session asked for
// waits for the command's end, as during any of its waits.
// The box stands over `ventana`, the command's window, whatever window the
// operator clicked last (none: the one the dialogs choose). `mientras`,
// when given, runs at each look at the answer, a tenth of a second apart
// at most, and says what it found (MiradaPregunta).
struct MiradaPregunta {
  // The box taken down: the answer is then the one closing it gives.
  bool retirar = false;
  // What the box says under its question from now on (empty: nothing).
  std::string nota;
};
Respuesta PreguntarDesdeComando(Dialogos& dialogos, BombaEventos& bomba, const Mensaje& m,
                                const QWidget* ventana = nullptr,
                                const std::function<MiradaPregunta()>& mientras = {});

// A window's commands that ask, under way until each handed over its end.
// While one is (its question up, holding nobody), what reaches the window
// from outside it and would ask too (its close, at the program's exit or
// from another window) keeps the window as it is and asks nothing: two
// questions never stand over the same edits, and two answers never act on
// them one after the other.
class PreguntasEnCurso {
 public:
  bool Abiertas() const { return abiertas_ > 0; }
  // `hecho`, to be called once at the end of a command that starts now.
  // The window wraps what this returns in its Vigencia.
  template <typename F>
  auto Empezar(F hecho) {
    ++abiertas_;
    return [this, hecho = std::move(hecho)](auto&&... a) {
      --abiertas_;
      hecho(std::forward<decltype(a)>(a)...);
    };
  }

 private:
  int abiertas_ = 0;
};

}  // namespace vw
