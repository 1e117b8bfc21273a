/*
 * Keeps one clock's pairs in a hash map built at construction, and turns a translated code into
 * its SAP column value.
 */
#include "punches/code_translation.h"

#include "platform/runtime.h"

namespace vw {

TraduccionCodigos::TraduccionCodigos(const TablaDeCambios& tabla, std::string_view serie) {
  for (const auto& par : tabla.Pares()) {
    if (Left(par.hacia, 5) != serie) continue;
    // With "00123-P15", the first five characters pick the clock, the sixth is skipped and "P15"
    // is stored.
    porCodigo_.try_emplace(par.desde, Mid(par.hacia, 7));  // the first pair wins
  }
}

const std::string* TraduccionCodigos::Traducir(std::string_view codigo) const {
  const auto it = porCodigo_.find(std::string(codigo));
  return it == porCodigo_.end() ? nullptr : &it->second;
}

std::string_view ValorColumnaSap(std::string_view codigoTraducido) {
  if (codigoTraducido == "P15") return "20";
  if (codigoTraducido == "P20") return "59";
  if (codigoTraducido == "P25") return "40";
  return "00";
}

}  // namespace vw
