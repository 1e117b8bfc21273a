/*
 * Prints the rows at a fixed line pitch, sending headings and rows through one helper so that
 * their columns line up, and starts new pages from inside the row loop.
 */
#include "reports/access_paper.h"

namespace vw {
namespace {

constexpr int64_t kMargen = 1440;
constexpr std::array<int64_t, 3> kColumnas{1800, 5400, 8400};

void Renglon(Impresora& impresora, int64_t y, const std::array<std::string, 3>& textos) {
  for (size_t c = 0; c < textos.size(); ++c) impresora.Texto(kColumnas[c], y, textos[c]);
}

}  // namespace

void ImprimirAccesos(const std::vector<FilaAcceso>& filas, const std::array<std::string, 3>& encabezados,
                     const std::string& fuente, Impresora& impresora) {
  FuenteImpresion f;
  f.nombre = fuente;
  f.puntos = 9.25;
  impresora.Fuente(f);
  const int64_t paso = (impresora.AltoPagina() - 2 * kMargen) / kLineasPaginaAccesos;
  auto y = [&](int linea) { return kMargen + paso * linea; };

  Renglon(impresora, y(0), encabezados);
  int linea = 2;
  for (const FilaAcceso& fila : filas) {
    Renglon(impresora, y(linea), {fila.persona, fila.acceso, fila.fechaHora});
    if (++linea == kLineasPaginaAccesos + 1) {
      impresora.NuevaPagina();
      Renglon(impresora, y(0), encabezados);
      linea = 2;
    }
  }
}

}  // namespace vw
