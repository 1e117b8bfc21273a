#pragma once
// The employees of the current company (`TablaLegajos`), in the one order
// every reader sees: by name, names that read as numbers first by their
// value, the others as text without regard to case or accents. Rows are
// numbered from 1; `CantLegajos` is their number, a blank row included.
// A card is found through a hash index, rebuilt after a change, so a
// lookup costs the same for 20 or 20,000 employees.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "masterdata/legajo.h"

namespace vw {

class TablaLegajos {
 public:
  // The editor adds no employee beyond this many (the loader takes every
  // line of the file).
  static constexpr int kCapacidadAltas = 2000;

  int CantLegajos() const { return static_cast<int>(filas_.size()); }
  // Row n (1-based); an empty employee outside 1..CantLegajos().
  const Legajo& operator[](int fila) const;
  const std::vector<Legajo>& Filas() const { return filas_; }
  // Employees with a name (blank rows left out).
  int ConNombre() const;

  void Vaciar();
  // Appended at the end, unsorted (the loader sorts once at the end).
  void Agregar(Legajo legajo);
  // False outside 1..CantLegajos().
  bool Fijar(int fila, Legajo legajo);
  bool Eliminar(int fila);
  // Into the table's order; a stable sort, so equal names keep their order.
  void Ordenar();
  bool Ordenada() const;
  // The first row named `nombre`; an empty name finds a blank row. 0 none.
  int BuscarNombre(std::string_view nombre) const;

  // The first row with a name whose card has the numeric value of
  // `tarjeta`, other than row `excepto`; 0 when none.
  int BuscarTarjeta(std::string_view tarjeta, int excepto = 0) const;

 private:
  void Cambio() { indiceValido_ = false; }
  void ArmarIndice() const;

  std::vector<Legajo> filas_;
  // Card key -> the named rows that carry it, ascending.
  mutable std::unordered_map<std::string, std::vector<int>> indice_;
  mutable bool indiceValido_ = false;
};

// Names in the table's order: true when `a` goes before `b`.
bool NombreAntes(std::string_view a, std::string_view b);

}  // namespace vw
