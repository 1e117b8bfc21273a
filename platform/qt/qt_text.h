#pragma once
// Text crosses into the windows here: inside the program a character is one
// Windows-1252 byte, Qt keeps Unicode.
#include <QString>
#include <string>
#include <string_view>

namespace vw {

// Exact conversions, byte for character.
QString QStringDeWin1252(std::string_view texto);
std::string Win1252DeQString(const QString& texto);

// For captions and labels: as QStringDeWin1252, with CR LF and a lone CR
// made line feeds, which is how Qt widgets break lines.
QString TextoVisible(std::string_view texto);

}  // namespace vw
