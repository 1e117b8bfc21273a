#pragma once
// What "Cancelar" (also Esc and the close box) of an editor decides after
// asking about unapplied changes.
#include <functional>
#include <string>

#include "platform/dialogs.h"

namespace vw {

enum class CierreEditor { Cerrar, Quedarse };

// The question about unapplied changes (`pregunta`, Yes, No and Cancel):
// Yes runs `aplicar` and closes, unless it gives a reason it could not
// apply (shown, and the window stays); No closes; Cancel stays.
CierreEditor PreguntarCierre(Dialogos& dialogos, const Mensaje& pregunta,
                             const std::function<std::string()>& aplicar);

}  // namespace vw
