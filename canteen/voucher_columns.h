#pragma once
// Column widths of the voucher report: a column is as wide as the layout
// says, or as its widest figure when one would not fit.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "canteen/voucher_report.h"

namespace vw {

inline constexpr size_t kAnchoCantidadResumen = 6;

struct AnchosVales {
  std::vector<size_t> menus;                  // count columns of the table of employees
  std::vector<size_t> tabla;                  // amount columns of the table of employees
  size_t cantidades = kAnchoCantidadResumen;  // quantity columns of the summary
  std::vector<size_t> resumen;                // amount columns of the summary
  // How much wider the quantity columns of a summary line are than the
  // layout's (two of them per employee, one per menu): the headings and
  // totals move right by as much.
  size_t extra = 0;
};

// `cantidadMenu`, `importeTabla` and `importeResumen` are the layout's
// widths (4, 8 and 9 in the text file; 9 for both amounts on paper).
AnchosVales AnchosDeVales(const InformeVales& informe, char separadorDecimal, size_t cantidadMenu,
                          size_t importeTabla, size_t importeResumen);

// A count of the table as its cell shows it, trimmed ("" when empty).
std::string CantidadTabla(const std::optional<int64_t>& cantidad);

}  // namespace vw
