#pragma once
// The punch-code translation table (`TablaCambioCodigos`, settings section
// "[Ch_Code]") as the window `TraduCod` edits it: a grid with one row per
// punch code and one column per configured clock, each cell the code that
// clock's punches of that code get in the punch files.
#include <string>
#include <vector>

#include "config/clock_tables.h"
#include "core/settings_list.h"
#include "core/texts/tabla_textos.h"

namespace vw {

inline constexpr int kFilasCodigos = 110;

// The 110 punch codes that can be translated, in the grid's order: F1, F2,
// F3, 20 to 23, E1, E2, S1, S2, X1 to X4, 01 to 19, 24 to 99.
std::vector<std::string> CodigosTraducibles(const TablaTextos& textos);

struct GrillaCodigos {
  std::vector<std::string> codigos;     // row r (0-based) is code codigos[r]
  std::vector<std::string> series;      // column c (0-based) is the clock with this serial
  std::vector<std::string> ubicaciones; // and this location (its heading)
  std::vector<std::vector<std::string>> celdas;  // [row][column]
  // A pair of the older form (no clock serial) was shown in the first
  // clock's column: applying converts it, so the grid starts as edited.
  bool conPareViejo = false;

  int Filas() const { return static_cast<int>(codigos.size()); }
  int Columnas() const { return static_cast<int>(series.size()); }
};

// The grid of the clocks 1 to CantConfig of `relojes` (their saved copy)
// with the pairs of `tabla` in their cells; a pair for a code without a row
// or for a serial without a column is not shown.
GrillaCodigos ArmarGrillaCodigos(const EstadoConfiguracion& relojes, const TablaDeCambios& tabla,
                                 const TablaTextos& textos);

// The editing of a block of cells: every cell between the two corners (in
// either order) gets the answer, or its row's code back for an empty
// answer (no translation).
void EditarBloque(GrillaCodigos& grilla, int fila0, int columna0, int fila1, int columna1,
                  const std::string& respuesta);

// The table rebuilt from the grid: one pair per cell that differs from its
// row's code, by row and then by column. False when the grid holds more
// than the table's 10000 pairs: the first 10000 are kept.
bool AplicarGrillaCodigos(const GrillaCodigos& grilla, TablaDeCambios& tabla);

}  // namespace vw
