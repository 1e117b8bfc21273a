#pragma once
// What a command that asks hands over at its end (a value given to the
// callback it takes last), with its questions answered from the script at
// once; nothing while a question is left open.
#include <optional>
#include <utility>

namespace vw {

template <typename T, typename Comando>
std::optional<T> Fin(Comando&& comando) {
  std::optional<T> r;
  comando([&r](T v) { r = std::move(v); });
  return r;
}

}  // namespace vw
