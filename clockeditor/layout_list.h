#pragma once
// The punch layouts the editor offers (the settings list "[PosFReg]", with
// seven built-in ones when it is empty) and what choosing one does to a
// record: field 12 keeps its option number and type, and two layouts name
// the punch file their outside program reads.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings_list.h"
#include "core/texts/tabla_textos.h"

namespace vw {

using ListaFormatos = ListaFija<50>;

// The text slots of the built-in layouts, in the order offered.
inline constexpr int kFormatosPredefinidos[] = {413, 414, 415, 416, 417, 418, 1339};

// The layouts to offer, up to the first empty entry. An empty list first
// takes the built-in layouts as its entries 1 to 7 (they reach the settings
// file at its next save); `agregados` tells whether that happened.
std::vector<std::string> LlenarListaFormatos(ListaFormatos& lista, const TablaTextos& textos,
                                             bool* agregados = nullptr);

// A layout the operator typed joins the list when the list does not hold it
// yet (exact comparison) and has room; an empty text never does. True when
// it was added.
bool AgregarFormato(ListaFormatos& lista, const std::string& formato);

// Field 12 with `layout` after its first "\" (option number, blank, type and
// "\" kept); a field without "\" becomes the layout alone.
std::string FormatoConPlantilla(std::string_view formato, std::string_view plantilla);

// The punch file an outside program's layout names: "ASIST2.RAF" for the
// SAGE layout, "ZEZIR.CRO" for the CRONOS one; nothing for any other.
std::optional<std::string> ArchivoDeFormato(std::string_view plantilla, const TablaTextos& textos);

}  // namespace vw
