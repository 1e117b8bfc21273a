#pragma once
// What an editor's Cancelar (or Eliminar) decides, the script answering its
// question at once; nothing while the box is left open.
#include <optional>

#include "scheduler/editor_close.h"

namespace vw::prueba {

template <typename Pedir>
std::optional<CierreEditor> Decision(Pedir&& pedir) {
  std::optional<CierreEditor> r;
  pedir([&r](CierreEditor c) { r = c; });
  return r;
}

}  // namespace vw::prueba
