#pragma once
// Text that goes into a log line. A clock, a module or a file may hand the
// program bytes that a log must not take as they are: a line end would
// split an entry in two, a tab or an escape would disturb whoever reads it.
// Every log writes such bytes as visible escapes, in the form the
// communication monitor uses: "<", the byte in hexadecimal, ">".
#include <string>
#include <string_view>

namespace vw {

// Bytes below 32 and 127 as "<" hex ">" (line feed "<A>", carriage return
// "<D>"); every other byte, Windows-1252 letters included, as it is.
std::string TextoDeLog(std::string_view texto);

}  // namespace vw
