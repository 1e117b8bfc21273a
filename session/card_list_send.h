#pragma once
// Step 8 of the clock dialogue: the card list of the clock in hand
// (suspended or enabled cards, in any of the four layouts, sent through
// lists/card_list_send.h as the clocks editor's "Enviar ahora" sends it),
// then, to the clocks that show them, the 15 display messages and the
// card-message assignments in force today. And the two message operations of the
// session window: the messages alone (LimpiarMensajes) and the removal of
// ended assignments after a pass (CleanMensajes).
#include <string>
#include <vector>

#include "lists/message_assignments.h"
#include "session/clock_dialogue_values.h"

namespace vw {

void EnvioEcepciones(DialogoReloj& d);

// The 15 messages as the clock gets them ("LM", number, text centred in 20),
// each centred in place in MensajesReloj.
void LimpiarMensajes(DialogoReloj& d);

// After a pass: "Mensajes.txt" keeps only the lines whose last day is today
// or later (lists/message_assignments.h says how).
void CleanMensajes(const Entorno& entorno);

// "LT", the assignment's card (the last `digitos` of it after zeros) and
// its message number in two digits.
std::string ComandoAsignacion(const AsignacionMensaje& asignacion, int digitos);

}  // namespace vw
