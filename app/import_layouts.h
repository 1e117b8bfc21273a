#pragma once
// The first-activation part of the import of older versions: punch layouts
// written with older tokens, and the older hidden history file.
#include <string>
#include <string_view>
#include <vector>
#include "platform/entorno.h"

namespace vw {

inline constexpr std::string_view kTokenViejoCodigo = "CF";  // text 116
inline constexpr std::string_view kTokenCodigo = "cc";       // text 117
inline constexpr std::string_view kTokenViejoAnio = "AA";    // text 878
inline constexpr std::string_view kTokenAnio = "yy";         // text 157
inline constexpr char kComillaLiteral = '\'';                // text 646
inline constexpr std::string_view kHistoricoViejo = "historic.dat";
inline constexpr std::string_view kHistorico = "Historic.txt";

// One layout (field 12 of a clock record) with the older tokens rewritten:
// the first "CF" (any case) becomes "cc" and every "AA" (any case) "yy";
// text between single quotes is a literal and is left alone. A quote
// without its closing one makes the rest of the field a literal.
std::string ConvertirFormatoAntiguo(std::string_view campo);

struct ResultadoPaseDeVersion2 {
  bool reescribirRelojes = false;   // some layout changed: commit and rewrite the clocks file
  std::vector<std::string> avisos;
};

// `formatos`: field 12 of each clock of the saved table, changed in place;
// the caller copies them into the working table and, with
// reescribirRelojes, rewrites the clocks file. Then "historic.dat" of the
// daily-files folder becomes "Historic.txt": an existing "Historic.txt"
// (current history) is kept after the older lines, never replaced, and the
// older file is deleted only once the new one reads back as written.
ResultadoPaseDeVersion2 PaseDeVersion2(std::vector<std::string>& formatos,
                                       std::string_view directorioACU, const Entorno& entorno);

}  // namespace vw
