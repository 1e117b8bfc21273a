#pragma once
// Text inside VornWin is one byte per character in Windows-1252, as the data
// files, the clocks and the outside systems have it. These convert at the
// window boundary and when loading texts kept in UTF-8.
#include <string>
#include <string_view>

namespace vw {

// Windows-1252 bytes to UTF-8. The five unassigned bytes (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 control of the same value so nothing is lost.
std::string Utf8DeWin1252(std::string_view win1252);

// UTF-8 to Windows-1252. Characters with no Windows-1252 byte become '?';
// bytes that are not valid UTF-8 are taken as Windows-1252 already.
std::string Win1252DeUtf8(std::string_view utf8);

// True when the text is well-formed UTF-8 and holds at least one byte above
// 0x7F (so plain ASCII is not "UTF-8" for the purpose of re-encoding).
bool PareceUtf8(std::string_view texto);

// Upper and lower case over Windows-1252 (á -> Á, ñ -> Ñ, ÿ -> Ÿ).
char MayusculaWin1252(char c);
char MinusculaWin1252(char c);
std::string UCase(std::string_view texto);
std::string LCase(std::string_view texto);

}  // namespace vw
