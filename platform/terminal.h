#pragma once
// A password typed at the terminal, for the commands the PC's administrator
// runs from a shell.
#include <optional>
#include <string>
#include <string_view>

namespace vw {

// Writes `pregunta` to standard error and reads one line from standard
// input, without echoing it when the input is a terminal. The line end is
// not part of the result; nothing at the end of the input.
std::optional<std::string> LeerClaveTerminal(std::string_view pregunta);

}  // namespace vw
