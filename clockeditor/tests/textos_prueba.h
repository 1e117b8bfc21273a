#pragma once
// The text table in Spanish, loaded once for the tests of this folder.
#include "core/texts/tabla_textos.h"

namespace vw::prueba {

inline const TablaTextos& TextosEspanol() {
  static const TablaTextos t = [] {
    TablaTextos x;
    CargarTextosFijos(x);
    CargarEspanol(x);
    return x;
  }();
  return t;
}

}  // namespace vw::prueba
