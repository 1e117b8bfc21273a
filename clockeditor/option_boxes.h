#pragma once
// The option number of field 12 as the editor's nineteen check boxes, one
// per bit (clock_options.h names them).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clockeditor/editor_copy.h"
#include "config/clock_tables.h"

namespace vw {

inline constexpr int kCasillasOpciones = 19;
using CasillasOpciones = std::array<bool, kCasillasOpciones>;

// Box i is checked when bit i of the number is set.
CasillasOpciones CasillasDeOpciones(int64_t opciones);
// The sum of 2^i over the checked boxes: bits above 18 are not kept.
int64_t OpcionesDeCasillas(const CasillasOpciones& casillas);

// Field 12 with `opciones` in decimal in place of its text before the first
// blank (the whole field when it has no blank).
std::string ConOpciones(std::string_view formato, int64_t opciones);

// The option bits of a record as a session reads them (field 12 before its
// first blank): nothing when they are not a whole number from 0 to 524287,
// which a session refuses ("1e300", "-1", "600000"). The boxes never
// rewrite such options: what they stand for is not known, and the clock is
// read again only once someone has corrected them.
struct OpcionesRegistro {
  std::optional<int64_t> bits;
  std::string texto;  // as it stands in the record
};
OpcionesRegistro LeerOpcionesRegistro(const ConfiguracionReloj& registro);

// The encryption box of record `actual`, changed to `marcado`, reaches every
// other record of the editor's copy that writes the same punch file (field 5
// exactly `archivo`) and has a layout (a "\" in field 12): bit 7 of its
// option number follows the box. A record whose options cannot be read is
// left as it is and named.
struct Propagacion {
  int cambiados = 0;
  std::vector<int> ilegibles;  // records left: their options cannot be read
};
Propagacion PropagarEncriptado(CopiaRelojes& copia, int actual, std::string_view archivo, bool marcado);

}  // namespace vw
