#pragma once
// The voucher report on paper: 60 line slots a page between margins of one
// inch, every line at 1200 twips from the left in an 8-point monospaced
// font, bold for the titles, headings and total lines. The table of
// employees (per-employee layout) shows name, number, card and amounts; the
// summary by type of service follows on a page of its own.
#include <ostream>
#include <string>
#include <vector>

#include "canteen/voucher_report.h"
#include "core/texts/tabla_textos.h"
#include "platform/printer.h"

namespace vw {

inline constexpr int kRenglonesPagina = 60;

struct RenglonImpreso {
  int renglon = 0;  // line slot from 0; the total lines may fall on 60 to 64
  bool negrita = false;
  std::string texto;
  bool operator==(const RenglonImpreso&) const = default;
};
using PaginaVales = std::vector<RenglonImpreso>;
// For test messages.
void PrintTo(const RenglonImpreso& r, std::ostream* os);

// The pages of the report.
std::vector<PaginaVales> PaginasVales(const InformeVales& informe, const TablaTextos& textos,
                                      char separadorDecimal);

// Draws the pages: the line height is the page height less both margins,
// divided into 60 slots; the font is `fuente` (text 432, "Courier").
void DibujarVales(const std::vector<PaginaVales>& paginas, const std::string& fuente, Impresora& impresora);

}  // namespace vw
