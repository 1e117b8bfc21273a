#pragma once
// The semicolon-separated file of the report window ("Generar archivo de
// Excel"): per employee of a month or period listing the company, the
// employee's fields and the month grid's rows as shown; for the day list
// the company and every row of the day grid. Every cell is followed by ";".
// A cell that holds ";", a quote or a line break is quoted, so it stays one
// cell; one that starts with "=", "+", "-" or "@" is quoted behind a "'",
// so a spreadsheet shows it as text instead of running it as a formula.
#include <string>
#include <string_view>
#include <vector>

#include "core/texts/tabla_textos.h"
#include "reports/day_list.h"
#include "reports/month_report.h"
#include "reports/month_sheet.h"

namespace vw {

// A cell as the file carries it.
std::string CeldaSeparada(std::string_view celda);

// The block of one employee: "Empresa: " and the company's name; the name,
// employee number, period (only when the listing has one), card and
// schedule with the labels of the text report; the header row and every
// day row, each over the columns the grid shows; two empty lines.
std::vector<std::string> SeparadoFichadasDelMes(const Planilla& p, const EncabezadoListado& e,
                                                const TablaTextos& textos);

// The day list: "Empresa: " and the company's name, then every row of the
// grid, titles first, every column.
std::vector<std::string> SeparadoListaDelDia(const ListaDelDia& lista, const std::string& empresaNombre);

}  // namespace vw
