/*
 * Builds the escaped copy in one pass.
 */
#include "platform/log_text.h"

namespace vw {

std::string TextoDeLog(std::string_view texto) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string r;
  r.reserve(texto.size());
  for (char c : texto) {
    // Where char is signed, bytes from 128 up would otherwise compare as below 32.
    const auto b = static_cast<unsigned char>(c);
    if (b >= 32 && b != 127) {
      r += c;
      continue;
    }
    r += '<';
    // No leading zero: 27 gives 1B, 9 just 9.
    if (b >= 16) r += kHex[b >> 4];
    r += kHex[b & 15];
    r += '>';
  }
  return r;
}

}  // namespace vw
