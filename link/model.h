#pragma once
// The model decision: from the first two characters of the identification
// to the clock's model code and card-number width, then what the link reads
// of a newly identified clock (parameter block, time, punch-ring position).
#include <cstdint>
#include <string>
#include <string_view>
#include "link/link_context.h"
#include "platform/date_time.h"

namespace vw {

struct ModeloDecidido {
  std::string modelo;
  int digitos = 0;
};

// The link's rule, tested in order, first that holds decides: A0 KORA 5;
// H0 KORAXL 5; MH MH (digits kept); AX VORN 10; A + other VORN, C + not 0
// VRN8 (digits = decimal c2, below 6 becomes 5); B VORN, H PX, M and 3 R57
// (digits = hex c2, 0 when none). Anything else keeps both values.
ModeloDecidido DecidirModelo(std::string_view ident, const std::string& modeloPrevio,
                             int digitosPrevios);

// The clock's time and date against the PC's. `digitos` is MMDDhhmmss as the
// clock gave it; its seconds are moved one on (below 59), the time of day
// wraps past 24 h, the date takes the PC's year and the calendar's carries.
struct DiferenciaReloj {
  int64_t segundos = 0;  // PC time of day minus the clock's
  int64_t dias = 0;      // PC date minus the clock's
};
DiferenciaReloj CalcularDiferencia(std::string_view digitos, const FechaHora& pc);

// Identifies clock record `indice` (IdentificarEquipo), decides its model,
// takes its serial, reads its parameter block ("ProtVars.txt" too), time
// and punch-ring position as the model has them, records serial=model in
// ModelosPorSerie, and marks the clock connected (RelojConectado) or not.
// The result is what the last step left.
ResultadoEnlace ReconocerEquipo(Enlace& e, int indice, const Cancelacion& cancelar);

inline constexpr std::string_view kArchivoProtVars = "ProtVars.txt";

// Adds "serial=model" to the first empty slot unless exactly that entry is
// there; a full list takes nothing.
void AnotarModeloPorSerie(ValoresAjustes& ajustes, const std::string& entrada);

}  // namespace vw
