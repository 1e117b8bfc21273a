#pragma once
// The day list of all employees (`GridFD`) as its outputs read it: the
// list's title and its rows, titles first.
#include <string>
#include <vector>

namespace vw {

inline constexpr int kColumnaNombreDia = 0;
inline constexpr int kColumnaTarjetaDia = 1;
inline constexpr int kColumnaLegajoDia = 2;
inline constexpr int kPrimeraFichadaDia = 3;

struct ListaDelDia {
  // The day panel's caption: text 1210 " Fichadas del día: " and the day.
  std::string titulo;
  // Row 0 the column titles; then one employee a row: the name, the card,
  // the employee number, and from column 3 the day's punches "HH:MM".
  std::vector<std::vector<std::string>> filas;

  // The cell, "" outside the rows or columns.
  const std::string& Celda(size_t fila, size_t columna) const;
};

}  // namespace vw
