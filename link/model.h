#pragma once
// What the link reads of a newly identified clock once its model is decided
// (model_rules.h): parameter block, time, punch-ring position.
#include <cstdint>
#include <string>
#include <string_view>
#include "link/link_context.h"
#include "link/model_rules.h"
#include "platform/date_time.h"

namespace vw {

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
// The result is the first read that failed (every read is still made), or
// what the last step left when none did.
ResultadoEnlace ReconocerEquipo(Enlace& e, int indice, const Cancelacion& cancelar);

inline constexpr std::string_view kArchivoProtVars = "ProtVars.txt";

// The information block of the models that have one (150 bytes); its byte
// kByteInicioAnillo says where a VORN's punch ring starts.
inline constexpr int64_t kBloqueInformacion = 0x0069;
inline constexpr int64_t kByteInicioAnillo = 100;

// Adds "serial=model" to the first empty slot unless exactly that entry is
// there; a full list takes nothing.
void AnotarModeloPorSerie(ValoresAjustes& ajustes, const std::string& entrada);

}  // namespace vw
