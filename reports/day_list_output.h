#pragma once
// The day list on paper and as a text file (`ImprimirFichadasDelDia`,
// `GeneTextoFichadasDelDia`): one line per group of four punches of each
// employee; a row goes on while it has punches, empty cells among them
// keeping their place.
#include <string>
#include <vector>

#include "core/texts/tabla_textos.h"
#include "platform/printer.h"
#include "reports/day_list.h"

namespace vw {

// Employee lines a page holds below its four header lines.
inline constexpr int kLineasPaginaDia = 51;

// The text file: the company's two lines, the title, the column titles
// between separators, one line per group of four punches (the name cut to
// 25, the employee number to 10, the card whole: its column is as wide as
// the widest card, 8 at least), a separator and two empty lines.
std::vector<std::string> TextoFichadasDelDia(const ListaDelDia& lista, const std::string& empresaNombre,
                                             const std::string& empresaLinea2, const TablaTextos& textos);

// The pages: the header in bold (title, column titles), then up to 51
// employee lines a page; a row continued on a new page names its employee
// again. Every field is printed whole.
void ImprimirFichadasDelDia(const ListaDelDia& lista, const TablaTextos& textos, Impresora& impresora);

}  // namespace vw
