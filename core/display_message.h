#pragma once
// A display message as a VORN clock shows it: 20 characters, the text
// centred. The message editor centres what the operator confirms and the
// session centres each text before it sends it, by the same rule.
#include <string>
#include <string_view>

namespace vw {

inline constexpr int kLargoMensajeReloj = 20;

// The text cut to its first 20 characters; a cut text of 20 characters
// without blanks at either end stays as it is; any other is trimmed and
// centred in 20 characters, an odd leftover blank going to the right. A
// blank text gives 20 blanks.
std::string CentrarMensaje(std::string_view texto);

}  // namespace vw
