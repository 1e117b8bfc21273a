/*
 * Turns three answers into one boolean: Yes leaves the result to the save, while No passes true
 * and Cancel false straight to the continuation.
 */
#include "lists/save_question.h"

#include "core/wait_questions.h"

namespace vw {

void PreguntarGuardarCambios(Dialogos& dialogos, const Mensaje& pregunta, const Vigencia& vida,
                             GuardarCambios guardar, AlDecidir seguir) {
  Consultar(dialogos, pregunta, vida.Mientras([guardar = std::move(guardar), seguir = std::move(seguir)](Respuesta r) {
    if (r == Respuesta::Yes) return guardar(seguir);
    if (seguir) seguir(r == Respuesta::No);
  }));
}

}  // namespace vw
