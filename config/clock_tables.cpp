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

namespace {

// Moves the records in use to the front of the table, in order, and empties
// the rest. Returns how many there are.
int Compactar(TablaRelojes& tabla) {
  int destino = 0;
  for (int i = 1; i <= kMaxRelojes; ++i) {
    if (tabla[i].Libre()) continue;
    ++destino;
    if (destino != i) tabla[destino] = std::move(tabla[i]);
  }
  for (int i = destino + 1; i <= kMaxRelojes; ++i) tabla[i].Vaciar();
  return destino;
}

void Copiar(TablaRelojes& origen, TablaRelojes& destino, int& cantConfig) {
  cantConfig = Compactar(origen);
  for (int i = 1; i <= kMaxRelojes; ++i) destino[i] = origen[i];
}

}  // namespace

void ConfirmarConfiguraciones(EstadoConfiguracion& estado) {
  Copiar(estado.Configuracion, estado.ConfiguracionArchivo, estado.CantConfig);
}

void RevertirConfiguraciones(EstadoConfiguracion& estado) {
  Copiar(estado.ConfiguracionArchivo, estado.Configuracion, estado.CantConfig);
}

}  // namespace vw
