#pragma once
// A line of three fields split at its first two separators: the text before
// the first, the text between them, and the rest (which may hold more
// separators). Company entries and anomaly-code lines are kept this way.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vw {

// Nothing when the line holds fewer than two separators.
std::optional<std::array<std::string, 3>> PartirEnTres(std::string_view linea, char separador);

}  // namespace vw
