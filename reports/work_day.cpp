/*
 * Turns a schedule slot into a day's window and dates punches by it.
 */
#include "reports/work_day.h"

#include <string>

#include "platform/runtime.h"
#include "reports/period.h"
#include "reports/schedule_fields.h"

namespace vw {
VentanaDia VentanaDeDia(std::string_view horario, int64_t dia) {
  VentanaDia v;
  const std::string franja = FranjaDeVentana(horario, DiaSemanaLunes(dia));
  if (franja.empty()) return v;
  const int entrada = MinutosHHMM(Left(franja, 4));
  const int salida = MinutosHHMM(Right(franja, 4));
  // (entrada + salida) / 2 minutes, in seconds: exact.
  const int64_t medio = int64_t{entrada + salida} * 30;
  v.vacia = false;
  // For 22000600, 1320 and 360 minutes give 50400 s, a start at 14:00; 08001700 starts at 00:30.
  v.desde = dia * 86400 + medio - (entrada < salida ? 43200 : 0);
  v.hasta = v.desde + 86400;
  return v;
}

int64_t FechaEnVentana(const VentanaDia& ventana, int64_t dia, int minuto) {
  if (ventana.vacia) return dia;
  // A half-open window of exactly 24 hours holds at most one of these instants.
  for (int64_t d = dia - 1; d <= dia + 1; ++d)
    if (ventana.Contiene(Instante(d, minuto))) return d;
  return dia;
}

}  // namespace vw
