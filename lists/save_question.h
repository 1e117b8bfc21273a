#pragma once
// The list editors' question about changes not saved (Yes, No, Cancel).
// An editor's command may run inside a session's wait on the line: there
// the question holds nobody and the answer is handed on when given;
// elsewhere it is handed on before the call returns.
#include <functional>

#include "platform/dialogs.h"

namespace vw {

using AlDecidir = std::function<void(bool)>;
// Saves what the editor holds and hands on whether it is saved now.
using GuardarCambios = std::function<void(AlDecidir guardado)>;

// Cancel: `seguir` gets false. No: true (the changes are dropped). Yes:
// `guardar`, then whether the save happened. Nothing reaches the editor
// once `vida` (its own) is gone.
void PreguntarGuardarCambios(Dialogos& dialogos, const Mensaje& pregunta, const Vigencia& vida,
                             GuardarCambios guardar, AlDecidir seguir);

}  // namespace vw
