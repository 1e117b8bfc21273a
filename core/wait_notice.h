#pragma once
// A window about to ask something in a box that waits for its answer (the
// rest of its action needs the answer at once) looks first whether its
// handler runs inside a wait: a session's, or another window's command's,
// on the line. A box that waited there would hold that wait, a session for
// as long as nobody answers, so nothing is asked then: a notice that holds
// nobody says that the action waits for the end, and the caller does
// nothing. A question whose answer can come later is asked with
// Dialogos::Preguntar instead, at any time.
#include <string>

#include "platform/dialogs.h"

namespace vw {

// "This action needs an answer, and a communication or a command runs on
// the line: try again when it ends", in the program's language.
std::string TextoEsperaFinDeLinea(int idioma);

// True, and the notice said, when the window events run inside a wait now
// (Dialogos::DentroDeEspera): the caller then asks nothing and does
// nothing. False otherwise: the caller asks as usual.
bool NoPreguntarEnEspera(Dialogos& dialogos, int idioma);

}  // namespace vw
