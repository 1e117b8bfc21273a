#pragma once
// Step 8 of the clock dialogue: the card list of the clock in hand
// (suspended or enabled cards, in any of the four layouts), then, to the
// clocks that show them, the 15 display messages and the card-message
// assignments in force today. And the two message operations of the
// session window: the messages alone (LimpiarMensajes) and the removal of
// ended assignments after a pass (CleanMensajes).
#include <string>
#include <vector>

#include "session/clock_dialogue_values.h"

namespace vw {

void EnvioEcepciones(DialogoReloj& d);

// The 15 messages as the clock gets them ("LM", number, text centred in 20),
// each centred in place in MensajesReloj.
void LimpiarMensajes(DialogoReloj& d);

// After a pass: "Mensajes.txt" keeps only the lines whose last day is today
// or later, and disappears when none is left. Rewritten atomically.
void CleanMensajes(const Entorno& entorno);

// "LT", the card (columns 1-10, blanks removed, the last `digitos` of it
// after zeros) and the message number of an assignment line (from column
// 31 on) in two digits.
std::string ComandoAsignacion(std::string_view linea, int digitos);

}  // namespace vw
