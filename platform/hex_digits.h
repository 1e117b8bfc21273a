#pragma once
// Hexadecimal digits: the one reader every part of the program uses for
// text that carries bytes as hex (clock memory, answers, images, hashes).
#include <string>
#include <string_view>

namespace vw {

// The value of one hexadecimal digit ("0"-"9", "A"-"F" in either case);
// -1 for any other character.
int ValorDigitoHex(char c);

// Two digits from `hex[posicion]` as one byte; -1 when either is no digit
// or the text ends before them.
int ByteDeHex(std::string_view hex, std::size_t posicion);

// Two hex digits per byte, upper case.
std::string HexDeBytes(std::string_view bytes);

}  // namespace vw
