#pragma once
// The access-control listing on paper: the person, the access and the
// date and time of each row, 59 rows a page under a heading line, in the
// printer font at 9.25 points. Neither the code nor the colours are printed.
#include <array>
#include <string>
#include <vector>

#include "platform/printer.h"
#include "reports/access_listing.h"

namespace vw {

// Lines of a page between the top and bottom margins (1440 twips each).
inline constexpr int kLineasPaginaAccesos = 60;

// The heading on line 0 of every page; rows from line 2. A page is begun
// as soon as a row fills line 60, so rows that fill their last page
// exactly are followed by a page with the heading alone.
void ImprimirAccesos(const std::vector<FilaAcceso>& filas, const std::array<std::string, 3>& encabezados,
                     const std::string& fuente, Impresora& impresora);

}  // namespace vw
