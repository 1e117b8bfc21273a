#pragma once
// Making a clock record the connected, identified clock, and reading one
// configured clock's per-clock values.
#include <string>

#include "link/link_context.h"

namespace vw {

// RespuestaOk when clock record `indice` is connected and identified. The
// connected clock whose line is still open to it is kept as it is; a
// serial line open with the same port, speed and telephone is kept and the
// clock only identified; otherwise the old line
// is closed, the new one opened, a telephone dialled through the modem
// dialog, and the clock identified. On failure RelojConectado is 0.
ResultadoEnlace ConectarEquipo(Enlace& e, int indice, const Cancelacion& cancelar);

// One configured clock as its saved record has it, for whoever works with
// that clock: its own copy, which no other window's choice can change.
struct VariablesEquipo {
  std::string SerieReloj;  // field 1 trimmed on the left, zero-padded to five
  std::string PuertoReloj;  // port, speed and telephone as the record writes them
  std::string VelocidadReloj;
  std::string TelefonoReloj;
  std::string ArchivoFichadas;
  std::string ArchivoExcepciones;
  std::string ArchivoEventosActual;
  std::string CacheoReloj;  // a number text with its sign blank
  std::string TmefReloj;
  std::string UbicacionReloj;
};

// The per-clock values of saved record `indice`; all empty for an index
// outside the tables.
VariablesEquipo CargarVariablesEquipo(const EstadoConfiguracion& config, int indice);

}  // namespace vw
