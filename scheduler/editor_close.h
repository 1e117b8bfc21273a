#pragma once
// What "Cancelar" (also Esc and the close box) of an editor decides after
// asking about unapplied changes. Inside a wait on the line the question
// holds nobody and the decision is handed on when the operator answers;
// elsewhere before the call returns.
#include <functional>
#include <string>

#include "platform/dialogs.h"

namespace vw {

enum class CierreEditor { Cerrar, Quedarse };
using AlDecidirCierre = std::function<void(CierreEditor)>;

// The question about unapplied changes (`pregunta`, Yes, No and Cancel):
// Yes runs `aplicar` and closes, unless it gives a reason it could not
// apply (shown, and the window stays); No closes; Cancel stays. The answer
// reaches `aplicar` and `decidido` only while `vida` (the asking editor's)
// lasts.
void PreguntarCierre(Dialogos& dialogos, const Mensaje& pregunta, const Vigencia& vida,
                     std::function<std::string()> aplicar, AlDecidirCierre decidido);

}  // namespace vw
