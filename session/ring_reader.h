#pragma once
// The VORN punch ring read straight from clock memory with the verified
// block reader; its records are decoded in punches/vorn_ring_decoder.h.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "platform/date_time.h"
#include "punches/vorn_ring_decoder.h"
#include "session/clock_dialogue_values.h"

namespace vw {

// Failed block reads one verified read allows, and whole passes it makes
// when the overlap check keeps failing.
inline constexpr int kFallosLecturaVerificada = 5;
inline constexpr int kPasadasLecturaVerificada = 3;

// Clock memory from `desde` to `hasta` + 3 (one character per byte), read
// in blocks whose overlaps are checked; a failed check repeats the read.
struct LecturaVerificada {
  bool ok = false;
  std::string datos;
  NotaSesion motivo;
};
LecturaVerificada Traer_Memoria_Desde_Hasta(DialogoReloj& d, int64_t desde, int64_t hasta);

// The whole ring read of a VORN clock, in ring order: every punch line for
// the history file, the valid ones for the capture file, the rejected ones
// for the rejected-lines log.
struct LecturaAnillo {
  bool ok = false;
  NotaSesion motivo;
  int contados = 0;
  std::vector<FichadaLeida> leidas;
};
LecturaAnillo Capture_Memoria_de_PtXmt_a_PtFin(DialogoReloj& d, int InitQtyReg);

}  // namespace vw
