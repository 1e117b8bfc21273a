/*
 * Holds the full-table message and the bounds checks of the code translation table, whose pairs
 * count from 1.
 */
#include "core/settings_list.h"

namespace vw {

std::string MensajeTablaLlena(std::string_view nombre, int capacidad) {
  return "La tabla " + std::string(nombre) + " est\xE1 llena (" + std::to_string(capacidad) +
         " entradas).";
}

const ParCambioCodigo& TablaDeCambios::operator[](int n) const {
  // Static, so the reference returned for a number outside the table stays valid after the call.
  static const ParCambioCodigo vacio;
  if (n < 1 || n > Cantidad()) return vacio;
  // Pair 1 is element 0 of the vector.
  return pares_[static_cast<size_t>(n - 1)];
}

bool TablaDeCambios::Agregar(std::string desde, std::string hacia) {
  if (Cantidad() >= kCapacidad) return false;
  pares_.push_back({std::move(desde), std::move(hacia)});
  return true;
}

bool TablaDeCambios::Fijar(int n, ParCambioCodigo par) {
  if (n < 1 || n > Cantidad()) return false;
  pares_[static_cast<size_t>(n - 1)] = std::move(par);
  return true;
}

}  // namespace vw
