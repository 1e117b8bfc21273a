#pragma once
// The month and period report of one employee (`ImprimirFichadasDelMes`,
// `GeneTextoFichadasDelMes`): the same header fields and days on a printed
// page and as a block of text lines, both read from the month sheet as the
// window shows it.
#include <optional>
#include <string>
#include <vector>

#include "core/texts/tabla_textos.h"
#include "platform/printer.h"
#include "reports/month_sheet.h"

namespace vw {

// What heads every employee of a listing: the current company's two lines
// and the period text, none outside the month and period listings.
struct EncabezadoListado {
  std::string EmpresaNombre;
  std::string EmpresaLinea2;
  std::optional<std::string> periodo;
};

// The period text: the chosen month item in the month listing, the first
// day, text 1194 " al " and the last day in the period listing.
std::string TextoPeriodoMes(const std::string& mesElegido);
std::string TextoPeriodoRango(const TablaTextos& textos, const Periodo& periodo);

// The block of text lines of one employee, ready to be appended to a text
// file: the company, the employee's fields, one line per day (punches four
// to a line, each under its own column, so an entry never shows as an exit;
// the hours from column 40), the totals, separators and two empty lines.
std::vector<std::string> TextoFichadasDelMes(const Planilla& p, const EncabezadoListado& e,
                                             const TablaTextos& textos);

// The page of one employee, drawn in twips on the current page: frames, the
// header, the legend of corrected punches (unless they are not singled out),
// the totals, one line per day with its punches at their column, the hours
// and the observation references, and the observations below. The caller
// starts a new page before each further employee.
void ImprimirFichadasDelMes(const Planilla& p, const EncabezadoListado& e, const TablaTextos& textos,
                            Impresora& impresora);

}  // namespace vw
