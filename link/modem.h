#pragma once
// A clock behind a Hayes modem on a serial port: the initialisation
// commands, automatic and manual dialling, and the modem dialog's sequence
// and buttons. The engine hands "AT" texts here (serial lines only).
#include <string>
#include "link/link_context.h"

namespace vw {

// Turns of the 60-second manual-dial wait an operator may extend with "Yes"
// before the dial is given up (half an hour).
inline constexpr int kMaximoEsperasManuales = 30;

// An "AT" command (not "ATD"): sent as it is; True when the answer holds
// "OK" and not "ERROR".
void ComandoInicialModem(Enlace& e, int indice, const std::string& comando, bool& ok);
// "ATD" and the number: dial and wait up to 90 s for "CONNECT".
void MarcarAutomatico(Enlace& e, int indice, const std::string& comando, bool& ok);
// "ATDMANUAL": the operator dials by hand and presses Continuar.
void MarcarManual(Enlace& e, int indice, bool& ok);

// The modem dialog's whole work for RelojActual: open it, send the
// initialisation commands 0.25 s apart (the first empty one ends the list),
// dial, close it. Result in estado.RespuestaOk.
void EjecutarPorModem(Enlace& e);

// The dialog's buttons, run from within the link's waits.
void PulsarContinuarModem(Enlace& e);
void PulsarCancelarModem(Enlace& e);

// Text of the question after a 60-second manual-dial wait (the text table
// has none): Yes waits 60 s more, No gives up.
extern const char* const kPreguntaEsperaManual;

}  // namespace vw
