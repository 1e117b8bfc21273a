#pragma once
// The voucher report as a text file: the title block, in the per-employee
// layout the table of employees with its three total lines, then the
// summary by type of service; columns of fixed width in a monospaced
// layout, rules of "-" between the blocks.
#include <string>
#include <vector>

#include "canteen/voucher_report.h"
#include "core/texts/tabla_textos.h"

namespace vw {

// The lines of the report, without line ends.
std::vector<std::string> LineasTextoVales(const InformeVales& informe, const TablaTextos& textos,
                                          char separadorDecimal);

}  // namespace vw
