/*
 * Cuts a line at its first two separators and returns copies, so the result does not depend on the
 * line's lifetime.
 */
#include "masterdata/three_fields.h"

namespace vw {

// With ';' the line "a;b;c;d" gives "a", "b" and "c;d", and ";;" gives three empty fields.
std::optional<std::array<std::string, 3>> PartirEnTres(std::string_view l, char separador) {
  const size_t p1 = l.find(separador);
  if (p1 == std::string_view::npos) return std::nullopt;
  const size_t p2 = l.find(separador, p1 + 1);
  if (p2 == std::string_view::npos) return std::nullopt;
  return std::array<std::string, 3>{std::string(l.substr(0, p1)), std::string(l.substr(p1 + 1, p2 - p1 - 1)),
                                    std::string(l.substr(p2 + 1))};
}

}  // namespace vw
