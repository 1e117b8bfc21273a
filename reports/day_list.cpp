/*
 * Reads list cells with bounds checks, so short rows need no padding.
 */
#include "reports/day_list.h"

namespace vw {

const std::string& ListaDelDia::Celda(size_t fila, size_t columna) const {
  // Static, because the caller receives a reference that must outlive this call.
  static const std::string vacia;
  if (fila >= filas.size() || columna >= filas[fila].size()) return vacia;
  return filas[fila][columna];
}

}  // namespace vw
