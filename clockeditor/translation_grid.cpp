/*
 * Turns the table of code translations into a grid, one row per code and one column per clock, and
 * back. A cell that shows its own row's code means no translation. ArmarGrillaCodigos fills the
 * cells, EditarBloque changes them, and AplicarGrillaCodigos rebuilds the table from those that
 * differ.
 */
#include "clockeditor/translation_grid.h"

#include <algorithm>

#include "platform/runtime.h"

namespace vw {

namespace {

constexpr int kTextoF2 = 632;
constexpr int kTextoF3 = 636;

}  // namespace

std::vector<std::string> CodigosTraducibles(const TablaTextos& textos) {
  std::vector<std::string> c{"F1", textos[kTextoF2], textos[kTextoF3], "20", "21", "22", "23",
                             "E1", "E2", "S1", "S2", "X1", "X2", "X3", "X4"};
  for (int i = 1; i <= 19; ++i) c.push_back(Cero(i, 2));
  // 20 to 23 are skipped because they already stand among the first rows.
  for (int i = 24; i <= 99; ++i) c.push_back(std::to_string(i));
  return c;
}

GrillaCodigos ArmarGrillaCodigos(const EstadoConfiguracion& relojes, const TablaDeCambios& tabla,
                                 const TablaTextos& textos) {
  GrillaCodigos g;
  g.codigos = CodigosTraducibles(textos);
  for (int i = 1; i <= relojes.CantConfig; ++i) {
    g.series.push_back(relojes.ConfiguracionArchivo[i][campo::NumeroSerie]);
    g.ubicaciones.push_back(relojes.ConfiguracionArchivo[i][campo::Ubicacion]);
  }
  for (const auto& codigo : g.codigos) g.celdas.emplace_back(g.series.size(), codigo);
  for (const ParCambioCodigo& par : tabla.Pares()) {
    const auto fila = std::find(g.codigos.begin(), g.codigos.end(), par.desde);
    if (fila == g.codigos.end()) continue;
    const size_t r = static_cast<size_t>(fila - g.codigos.begin());
    const size_t dosPuntos = par.hacia.find(':');
    if (dosPuntos == std::string::npos) {
      if (g.series.empty()) continue;
      g.celdas[r][0] = par.hacia;
      g.conPareViejo = true;
      continue;
    }
    // The serial is taken as five characters and the colon as the sixth: 00002:01 gives clock
    // 00002 and code 01. When two clocks share a serial, only the first column receives the pair.
    const std::string serie = par.hacia.substr(0, 5);
    const auto columna = std::find(g.series.begin(), g.series.end(), serie);
    if (columna == g.series.end()) continue;
    g.celdas[r][static_cast<size_t>(columna - g.series.begin())] = Mid(par.hacia, 7);
  }
  return g;
}

void EditarBloque(GrillaCodigos& g, int fila0, int columna0, int fila1, int columna1,
                  const std::string& respuesta) {
  // Corners may come in either order and beyond the edges; an empty grid gives an empty range.
  const int f0 = std::max(0, std::min(fila0, fila1));
  const int f1 = std::min(g.Filas() - 1, std::max(fila0, fila1));
  const int c0 = std::max(0, std::min(columna0, columna1));
  const int c1 = std::min(g.Columnas() - 1, std::max(columna0, columna1));
  for (int c = c0; c <= c1; ++c)
    for (int f = f0; f <= f1; ++f) {
      const std::string& codigo = g.codigos[static_cast<size_t>(f)];
      g.celdas[static_cast<size_t>(f)][static_cast<size_t>(c)] = respuesta.empty() ? codigo : respuesta;
    }
}

bool AplicarGrillaCodigos(const GrillaCodigos& g, TablaDeCambios& tabla) {
  tabla.Vaciar();
  bool entero = true;
  for (int f = 0; f < g.Filas(); ++f) {
    const std::string& codigo = g.codigos[static_cast<size_t>(f)];
    for (int c = 0; c < g.Columnas(); ++c) {
      const std::string& celda = g.celdas[static_cast<size_t>(f)][static_cast<size_t>(c)];
      if (celda == codigo) continue;
      // A full table does not stop the loop; it only turns the result false. Pairs that matched no
      // row or column when the grid was built are gone, since the table was emptied first.
      if (!tabla.Agregar(codigo, g.series[static_cast<size_t>(c)] + ":" + celda)) entero = false;
    }
  }
  return entero;
}

}  // namespace vw
