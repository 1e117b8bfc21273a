#pragma once
// The technician's two readouts of a clock: the status message ("Inicializar")
// and the information list ("Información") with the clock's event history.
// Each decides the clock's model and card digits by a rule of its own: the
// clock in hand takes them for the console's later commands.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/texts/tabla_textos.h"
#include "link/clock_in_hand.h"
#include "link/link_context.h"
#include "link/model_rules.h"
#include "platform/date_time.h"

namespace vw {

// The status message. `fechaNw` is MMddhhmm from the NW status block for an
// NW model; the others take their date from the identification and their
// punches and last erase from the status answer.
std::string TextoEstado(const TablaTextos& t, std::string_view ident, std::string_view estado, bool nw,
                        std::string_view fechaNw, const FechaHora& ahora);

// The information lines from the 512 bytes of the area (1024 hex digits).
std::vector<std::string> LineasInformacion(const TablaTextos& t, std::string_view area, Modelo modelo,
                                           std::string_view serie, std::string_view ident, const FechaHora& ahora);

// One history record (4 bytes as 8 hex digits): its line, or nothing for a
// code without a text (an empty record among them).
std::optional<std::string> LineaHistorico(const TablaTextos& t, std::string_view registro);

// The readouts against the clock in hand, on its line (AsegurarReloj):
// what it identified as and the model and card digits the readout decides
// become `reloj`'s.
struct Lectura {
  bool identificado = false;   // the identification was answered
  bool mostrar = false;        // there is something to show
  std::string texto;           // the status message
  std::vector<std::string> lineas;  // the information lines
  ResultadoEnlace resultado;   // the last exchange (MotivoFallo::OtroReloj: nothing was asked)
};
Lectura LeerEstadoReloj(Enlace& e, RelojEnMano& reloj, const Cancelacion& cancelar);
Lectura LeerInformacionReloj(Enlace& e, RelojEnMano& reloj, const Cancelacion& cancelar);

}  // namespace vw
