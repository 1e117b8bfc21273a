/*
 * Puts an editor's closing question and turns the answer into a decision, staying by default.
 */
#include "scheduler/editor_close.h"

#include "core/wait_questions.h"

namespace vw {

void PreguntarCierre(Dialogos& dialogos, const Mensaje& pregunta, const Vigencia& vida,
                     std::function<std::string()> aplicar, AlDecidirCierre decidido) {
  // The title is copied because the answer may come after this call has returned; `dialogos` is
  // captured by reference and must still exist then.
  Consultar(dialogos, pregunta, vida.Mientras([&dialogos, titulo = pregunta.titulo, aplicar = std::move(aplicar),
                                              decidido = std::move(decidido)](Respuesta r) {
    CierreEditor cierre = CierreEditor::Quedarse;
    if (r == Respuesta::No) cierre = CierreEditor::Cerrar;
    if (r == Respuesta::Yes) {
      const std::string motivo = aplicar();
      if (motivo.empty()) cierre = CierreEditor::Cerrar;
      else dialogos.MsgBox(motivo, Botones::Ok, titulo, Icono::Error);
    }
    if (decidido) decidido(cierre);
  }));
}

}  // namespace vw
