#pragma once
// The command line of vornwin-clocksim: lines, the clocks on each, their
// punches and faults.
#include <optional>
#include <string>
#include <vector>

#include "tools/clocksim/line.h"

namespace vw::sim {

struct OpcionesPrograma {
  std::vector<ConfiguracionLinea> lineas;
  bool ayuda = false;
  bool silencioso = false;  // no line per command
};

// Nothing, with the reason in `error`, when the command line is wrong.
std::optional<OpcionesPrograma> LeerOpciones(const std::vector<std::string>& argumentos, std::string& error);

// Applies one fault switch ("nak=2", "silencio", "ack-tardio=1:4000", ...).
bool AplicarFalla(const std::string& texto, FallasReloj& fallas, PedidoFichadas& fichadas, std::string& error);

std::string TextoAyuda();

}  // namespace vw::sim
