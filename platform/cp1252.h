#pragma once
// Text inside VornWin is one byte per character in Windows-1252, as the data
// files, the clocks and the outside systems have it. These convert at the
// window boundary and when loading texts kept in UTF-8.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vw {

// Windows-1252 bytes to UTF-8. The five unassigned bytes (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 control of the same value so nothing is lost.
std::string Utf8DeWin1252(std::string_view win1252);

// UTF-8 to Windows-1252. Characters with no Windows-1252 byte become '?';
// bytes that are not valid UTF-8 are taken as Windows-1252 already.
std::string Win1252DeUtf8(std::string_view utf8);

// A text in UTF-16 with its byte-order mark (FF FE, little-endian; FE FF,
// big-endian) in Windows-1252: one byte per character, the mark dropped.
// A character Windows-1252 has no byte for, a lone half of a surrogate pair
// and an odd last byte each become '?', and `sinForma` holds where each
// such '?' stands in `texto`, so a reader can tell them from a '?' the text
// held. Nothing when the bytes do not begin with a UTF-16 mark.
struct TextoDeUtf16 {
  std::string texto;
  std::vector<size_t> sinForma;
};
std::optional<TextoDeUtf16> Win1252DeUtf16(std::string_view bytes);

// True when the text is well-formed UTF-8 and holds at least one byte above
// 0x7F (so plain ASCII is not "UTF-8" for the purpose of re-encoding).
bool PareceUtf8(std::string_view texto);

// Upper and lower case over Windows-1252 (á -> Á, ñ -> Ñ, ÿ -> Ÿ).
char MayusculaWin1252(char c);
char MinusculaWin1252(char c);
std::string UCase(std::string_view texto);
std::string LCase(std::string_view texto);

}  // namespace vw
