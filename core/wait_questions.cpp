/*
 * Puts questions to the operator in a way that depends on whether a wait is running. The three
 * Consultar functions use a box that returns its answer outside a wait, and a callback inside one;
 * Marcado lets them tell whether that callback has already run. PreguntarDesdeComando instead
 * pumps events itself until there is an answer.
 */
#include "core/wait_questions.h"

#include <memory>

namespace vw {
namespace {

// How long the pump sleeps at most while a command waits for its answer:
// a window event wakes it at once.
constexpr int kMirarRespuestaMs = 100;

// `alResponder` with a mark of whether it has run yet.
template <typename T>
std::function<void(T)> Marcado(std::shared_ptr<bool> dado, std::function<void(T)> alResponder) {
  // The flag is shared because the answer may come after the function that created it has
  // returned.
  return [dado = std::move(dado), f = std::move(alResponder)](T r) {
    *dado = true;
    if (f) f(std::move(r));
  };
}

}  // namespace

bool Consultar(Dialogos& dialogos, const Mensaje& m, std::function<void(Respuesta)> alResponder) {
  if (dialogos.DentroDeEspera()) {
    auto dado = std::make_shared<bool>(false);
    dialogos.Preguntar(m, Marcado<Respuesta>(dado, std::move(alResponder)));
    // Still false when the answer is yet to come, true if the callback ran during the call above.
    return *dado;
  }
  const Respuesta r = dialogos.MsgBox(m);
  if (alResponder) alResponder(r);
  return true;
}

bool ConsultarTexto(Dialogos& dialogos, const std::string& pregunta, const std::string& titulo,
                    const std::string& inicial, std::function<void(std::optional<std::string>)> alResponder) {
  if (dialogos.DentroDeEspera()) {
    auto dado = std::make_shared<bool>(false);
    dialogos.PedirTexto(pregunta, titulo, inicial, Marcado<std::optional<std::string>>(dado, std::move(alResponder)));
    return *dado;
  }
  auto r = dialogos.InputBox(pregunta, titulo, inicial);
  if (alResponder) alResponder(std::move(r));
  return true;
}

bool ConsultarArchivoGuardar(Dialogos& dialogos, const PedidoArchivo& p,
                             std::function<void(std::optional<std::string>)> alResponder) {
  if (dialogos.DentroDeEspera()) {
    auto dado = std::make_shared<bool>(false);
    dialogos.ElegirArchivoGuardar(p, Marcado<std::optional<std::string>>(dado, std::move(alResponder)));
    return *dado;
  }
  auto r = dialogos.GuardarArchivo(p);
  if (alResponder) alResponder(std::move(r));
  return true;
}

Respuesta PreguntarDesdeComando(Dialogos& dialogos, BombaEventos& bomba, const Mensaje& m,
                                const QWidget* ventana, const std::function<MiradaPregunta()>& mientras) {
  // Shared with the callback, so an answer delivered after this function returns still writes to
  // live memory.
  auto respuesta = std::make_shared<std::optional<Respuesta>>();
  const PreguntaPuesta puesta =
      dialogos.PreguntarRetirable(ventana, m, [respuesta](Respuesta r) { *respuesta = r; });
  std::string nota;
  while (!*respuesta) {
    bomba.Esperar(-1, kMirarRespuestaMs);
    // The answer may have come while the pump ran; `mientras` is then not called again.
    if (*respuesta || !mientras) continue;
    const MiradaPregunta mirada = mientras();
    // The box is rewritten only when the note changes, and from m.texto each time, so a new note
    // replaces the old one.
    if (mirada.nota != nota) {
      nota = mirada.nota;
      puesta.decir(nota.empty() ? m.texto : m.texto + "\r\n\r\n" + nota);
    }
    if (!mirada.retirar) continue;
    puesta.retirar();
    // The box taken down answers as it closes: at once, or at the next
    // window events.
    if (!*respuesta) *respuesta = RespuestaAlCerrar(m.botones);
  }
  return **respuesta;
}

}  // namespace vw
