#pragma once
// The punch-file writer's services as the program runs them: the
// first-and-last filter, the cipher with the constants of the settings file
// and the system's random bytes, and the spreadsheet export. The session and
// the recovery window take the same set.
#include <array>
#include "platform/entorno.h"
#include "punches/punch_cipher.h"
#include "punches/punch_writer.h"

namespace vw {

// The settings file keeps the cipher's constants as four numbers 0 to 255.
ConstantesCifrado ConstantesDeAjustes(const std::array<int, 4>& valores);

ServiciosEscritor ServiciosEscritorPrograma(const Entorno& entorno,
                                            const std::array<int, 4>& constantesCifrado);

}  // namespace vw
