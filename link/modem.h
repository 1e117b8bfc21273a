#pragma once
// A clock behind an AT-command modem on a serial port: the initialisation
// commands, automatic and manual dialling, and the modem dialog's sequence
// and buttons. The engine hands "AT" texts here (serial lines only).
#include <string>
#include <string_view>
#include "link/link_context.h"

namespace vw {

// Turns of the 60-second manual-dial wait an operator may extend with "Yes"
// before the dial is given up (half an hour).
inline constexpr int kMaximoEsperasManuales = 30;

// The modem steps, told apart by a text's first characters exactly as
// written (case-sensitive): "ATDMANUAL" a manual dial, "ATD" an automatic
// dial, any other "AT" an initialisation command; anything else is none.
enum class ClaseModem { Ninguna, Inicializacion, MarcadoAutomatico, MarcadoManual };
ClaseModem ClaseDeTextoModem(const Enlace& e, std::string_view texto);

// Runs one step on the serial line of record `indice` (its input emptied
// first): the text of an initialisation or an automatic dial goes as it is;
// a manual dial waits for the operator.
ResultadoEnlace ComandoModem(Enlace& e, int indice, const std::string& texto, ClaseModem clase,
                             const Cancelacion& cancelar);

// An "AT" command (not "ATD"): sent as it is; RespuestaOk when the answer
// holds "OK" and not "ERROR".
ResultadoEnlace ComandoInicialModem(Enlace& e, int indice, const std::string& comando,
                                    const Cancelacion& cancelar);
// "ATD" and the number: dial and wait up to 90 s for "CONNECT".
ResultadoEnlace MarcarAutomatico(Enlace& e, int indice, const std::string& comando,
                                 const Cancelacion& cancelar);
// "ATDMANUAL": the operator dials by hand and presses Continuar.
ResultadoEnlace MarcarManual(Enlace& e, int indice, const Cancelacion& cancelar);

// The modem dialog's whole work for clock record `indice`: open it, send
// the initialisation commands 0.25 s apart (the first empty one ends the
// list), dial, close it.
ResultadoEnlace EjecutarPorModem(Enlace& e, int indice, const Cancelacion& cancelar);

// The dialog's buttons, run from within the link's waits. Cancelar closes
// the line and ends the dialling as the operator's cancel.
void PulsarContinuarModem(Enlace& e);
void PulsarCancelarModem(Enlace& e);

// Text of the question after a 60-second manual-dial wait (the text table
// has none): Yes waits 60 s more, No gives up.
extern const char* const kPreguntaEsperaManual;

}  // namespace vw
