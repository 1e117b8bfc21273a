#pragma once
// Punch-code translation for one clock: the pairs of the translation table
// whose new code is for this clock's serial, indexed once per write (the
// table holds up to 10,000 pairs; each line then costs one look-up).
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/settings_list.h"

namespace vw {

class TraduccionCodigos {
 public:
  TraduccionCodigos() = default;
  // `serie`: field 1 of the clock's record. A pair is this clock's when the
  // first five characters of its "to" text equal the serial; for each code
  // the first such pair of the table wins.
  TraduccionCodigos(const TablaDeCambios& tabla, std::string_view serie);

  // The new code (the "to" text from its seventh character), or nullptr
  // when this clock has no pair for the code.
  const std::string* Traducir(std::string_view codigo) const;
  bool Vacia() const { return porCodigo_.empty(); }

 private:
  std::unordered_map<std::string, std::string> porCodigo_;
};

// The SAP column value of a translated code: "00" for P10, "20" for P15,
// "59" for P20, "40" for P25, "00" for any other.
std::string_view ValorColumnaSap(std::string_view codigoTraducido);

}  // namespace vw
