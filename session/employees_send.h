#pragma once
// Step 16 of the clock dialogue: the employee list and the ticket format
// another program leaves for each clock (serial + "EMX.TXT", serial +
// "FTK.TXT"). The list goes as its difference from the last one sent
// (serial + "EMX.OLD"), the format whole when it differs from the last one
// (serial + "FTK.OLD").
#include <string>

#include "session/clock_dialogue_values.h"

namespace vw {

void PasoEmpleados(DialogoReloj& d);

void EnviarListaEmpleados(DialogoReloj& d, const std::string& serie);
void EnviarFormatoTicket(DialogoReloj& d, const std::string& serie);

inline constexpr const char* kArchivoRelacionEmpleados = "EMPXREL.TXT";

}  // namespace vw
