#pragma once
// Byte-order swaps of hexadecimal texts, as the clocks' punch ring buffer
// and the older fingerprint modules hold their little-endian numbers.
#include <string>
#include <string_view>

namespace vw {

// "1A2B" -> "2B1A"; any text not exactly 4 characters long gives "0000".
std::string InvertirHex4(std::string_view x);
// "AABBCCDD" -> "DDCCBBAA"; any text not exactly 8 characters long gives
// "00000000". Neither checks nor changes the letter case.
std::string InvertirHex8(std::string_view x);

}  // namespace vw
