#pragma once
// Making a clock record the connected, identified clock, and loading one
// configured clock into the per-clock values of the clock in hand.
#include "link/link_context.h"

namespace vw {

// RespuestaOk when clock record `indice` is connected and identified. The
// connected clock whose line is still open to it is kept as it is; a
// serial line open with the same port, speed and telephone is kept and the
// clock only identified; otherwise the old line
// is closed, the new one opened, a telephone dialled through the modem
// dialog, and the clock identified. On failure RelojConectado is 0.
ResultadoEnlace ConectarEquipo(Enlace& e, int indice, const Cancelacion& cancelar);

// SerieReloj (field 1 trimmed on the left, zero-padded to five), the port,
// speed, telephone, file names, personnel search (as a number text with its
// sign blank), minimum minutes and location of saved record `indice`.
void CargarVariablesEquipo(Enlace& e, int indice);

}  // namespace vw
