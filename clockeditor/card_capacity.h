#pragma once
// The card-list check of the clocks editor: a list longer than its clock
// holds is said at once, while the operator names it.
#include <filesystem>
#include <optional>
#include <string_view>

#include "config/clock_model.h"
#include "core/settings_list.h"

namespace vw {

// The model recorded for a serial in "[Firmware]" (serial "=" model): the
// latest entry of that serial, since entries are only added, a clock
// replaced by another model or known better since (an NW clock recorded
// by an older version as a VRN8 or an R57) comes after its first entry;
// nothing when the serial has none (a name the program does not know gives
// Modelo::Ninguno).
std::optional<Modelo> ModeloRegistrado(const ListaFija<500>& modelosPorSerie, std::string_view serie);

enum class ControlCapacidad {
  SinArchivo,  // no such file: nothing to count
  Dentro,      // at most `capacidad` lines
  Excede,      // line capacidad + 1 exists
  Error,       // the file could not be read
};
// Counts the file's lines (each counts, table markers too) until one past
// the capacity.
ControlCapacidad ControlarCapacidad(const std::filesystem::path& archivo, int capacidad);

}  // namespace vw
