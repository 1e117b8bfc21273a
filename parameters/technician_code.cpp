/*
 * Works out the day's code on each call and compares entries with it; 15/03/2024 gives 15 + 3 + 24
 * = 42.
 */
#include "parameters/technician_code.h"

#include "platform/runtime.h"

namespace vw {

int CodigoTecnicoDelDia(const FechaHora& hoy) {
  return hoy.dia + hoy.mes + static_cast<int>(Val(Format(hoy, "yy")));
}

bool ClaveTecnicaCorrecta(std::string_view entrada, const FechaHora& hoy) {
  return Val(entrada) == CodigoTecnicoDelDia(hoy);
}

}  // namespace vw
