#include "app/hex_swap.h"

namespace vw {

namespace {

// The character pairs of `x` in reverse order; `x` has an even length.
std::string ParesInvertidos(std::string_view x) {
  std::string r;
  r.reserve(x.size());
  for (size_t i = x.size(); i >= 2; i -= 2) r.append(x.substr(i - 2, 2));
  return r;
}

}  // namespace

std::string InvertirHex4(std::string_view x) {
  return x.size() == 4 ? ParesInvertidos(x) : std::string("0000");
}

std::string InvertirHex8(std::string_view x) {
  return x.size() == 8 ? ParesInvertidos(x) : std::string("00000000");
}

}  // namespace vw
