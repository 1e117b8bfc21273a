#pragma once
// The line steps of the punch-file writer: one capture line becomes one
// punch-file line in the clock's layout, or is dropped. Everything the steps
// look up (map, menus, translation, kept codes) is prepared once per write.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "punches/canteen_suffix.h"
#include "punches/code_translation.h"
#include "punches/employee_map.h"
#include "punches/layout_template.h"
#include "punches/punch_codes.h"

namespace vw {

struct PreparacionLineas {
  CamposFormato campos;
  int64_t opciones = 0;
  bool sap = false;  // the layout's display name is "(SAP)"
  MapaLegajos mapa;
  MenusComedor menus;
  TraduccionCodigos traduccion;
  CodigosConservados conservados{""};
};

class ConstructorLineas {
 public:
  enum class Paso {
    Escrita,    // added to the block
    Descartada, // an F3 card, a repeat, or a code the clock does not keep
    Ilegible,   // no blank, or too short to hold its code: no punch
  };

  explicit ConstructorLineas(const PreparacionLineas& p) : p_(p) {}
  // Takes one capture line through the steps; an output line goes to the
  // end of `bloque` with its line end (or none, for joined records).
  Paso Agregar(std::string_view linea, std::string& bloque);

 private:
  const PreparacionLineas& p_;
  std::string previa_;                    // the previous line taken, for no-repeats
  std::optional<std::string> tarjetaF3_;  // SAP: the card of the last F3 punch
};

}  // namespace vw
