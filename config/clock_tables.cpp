/*
 * Counts, numbers, finds and compacts the clock records that are not free. New identities come
 * from one counter in the state. A commit compacts a copy of the editor's table, settles its
 * identities and file places, then replaces the saved table.
 */
#include "config/clock_tables.h"

namespace vw {

void TablaRelojes::Vaciar() {
  for (auto& r : registros_) r.Vaciar();
}

int TablaRelojes::EnUso() const {
  int n = 0;
  for (int i = 1; i <= kMaxRelojes; ++i) n += !registros_[static_cast<size_t>(i)].Libre();
  return n;
}

void EstadoConfiguracion::AsegurarIds() {
  for (int i = 1; i <= kMaxRelojes; ++i) {
    ConfiguracionReloj& r = ConfiguracionArchivo[i];
    if (!r.Libre() && r.id == 0) r.id = NuevoId();
  }
}

int EstadoConfiguracion::IndiceDeId(int id) const {
  if (id == 0) return 0;
  for (int i = 1; i <= kMaxRelojes; ++i)
    if (ConfiguracionArchivo[i].id == id && !ConfiguracionArchivo[i].Libre()) return i;
  return 0;
}

int CompactarTabla(TablaRelojes& tabla) {
  int destino = 0;
  for (int i = 1; i <= kMaxRelojes; ++i) {
    if (tabla[i].Libre()) continue;
    ++destino;
    if (destino != i) tabla[destino] = std::move(tabla[i]);
  }
  // Slots moved from are cleared too: with 2 and 5 in use, they land in 1 and 2, and 3 to 500 are
  // emptied.
  for (int i = destino + 1; i <= kMaxRelojes; ++i) tabla[i].Vaciar();
  return destino;
}

void ConfirmarConfiguraciones(EstadoConfiguracion& estado, const TablaRelojes& trabajo) {
  TablaRelojes nueva = trabajo;
  const int cantidad = CompactarTabla(nueva);
  for (int i = 1; i <= cantidad; ++i) {
    ConfiguracionReloj& r = nueva[i];
    if (r.id == 0) r.id = estado.NuevoId();
    // Looks in the old saved table, so it must run before the move below replaces it.
    const int guardado = estado.IndiceDeId(r.id);
    r.lineaEnArchivo = guardado > 0 ? estado.ConfiguracionArchivo[guardado].lineaEnArchivo : 0;
  }
  estado.ConfiguracionArchivo = std::move(nueva);
  estado.CantConfig = cantidad;
}

}  // namespace vw
