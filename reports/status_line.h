#pragma once
// The status line of the month grid (`ExplainFichada`): what the punch
// under the cursor is, which clock read it or which correction made it,
// and the time the schedule agreed for its column.
#include <optional>
#include <string>

#include "config/clock_tables.h"
#include "core/texts/tabla_textos.h"
#include "masterdata/anomaly.h"
#include "reports/month_sheet.h"

namespace vw {

// The line for cell (fila, columna): "" outside the punch cells and on an
// empty one; nothing (the line stays as it is) when the cell has no record.
// " Fecha: " date " - Hora: " time " -", then " Reloj: " the clock's location
// " - Código: " code " " for a punch of a configured clock (any punch while
// corrections are not singled out), or " " and what the clock field stands
// for and " -" ("Fichada agregada", "Fichada modificada", an anomaly code's
// description; "SERIE" is the clock "EJEMP"); then " - Horario pactado: "
// and the time of that column in the weekday's slot (a lone ":" beyond it).
std::optional<std::string> ExplicarFichada(const Planilla& p, int fila, int columna,
                                           const EstadoConfiguracion& relojes,
                                           const TablaAnormalidades& anormalidades, const TablaTextos& textos);

}  // namespace vw
