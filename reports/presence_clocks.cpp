/*
 * Carries clock serials between the saved clock table and the presence list by way of text items.
 * The serial written into an item is later cut out again by position, so the code that builds
 * items and the code that reads them must keep the same layout. Walks over the table share one
 * helper.
 */
#include "reports/presence_clocks.h"

#include "platform/runtime.h"
#include "punches/daily_line.h"
#include "punches/punch_codes.h"

namespace vw {
namespace {

template <typename F>
void CadaReloj(const EstadoConfiguracion& relojes, F&& f) {
  // The saved count is not enough by itself: the index check keeps a count larger than the table
  // from reading past it.
  for (int i = 1; i <= relojes.CantConfig && TablaRelojes::IndiceValido(i); ++i) f(relojes.ConfiguracionArchivo[i]);
}

}  // namespace

std::vector<std::string> ItemsRelojes(const EstadoConfiguracion& relojes) {
  std::vector<std::string> items;
  CadaReloj(relojes, [&](const ConfiguracionReloj& r) {
    items.push_back("(" + r[campo::NumeroSerie] + ") " + r[campo::Ubicacion]);
  });
  return items;
}

// Skips the opening parenthesis and takes the five characters after it.
std::string SerieDeItem(const std::string& item) { return Mid(item, 2, 5); }

bool ItemMarcado(const std::string& item, const ListaRelojesPresentismo& lista) {
  const std::string serie = SerieDeItem(item);
  for (const std::string& e : lista.Entradas()) {
    // An empty entry ends the list, so serials after a gap do not count as ticked.
    if (e.empty()) return false;
    if (MismoReloj(e, serie)) return true;
  }
  return false;
}

void AplicarRelojes(ListaRelojesPresentismo& lista, const std::vector<std::string>& marcados) {
  lista.Vaciar();
  for (const std::string& item : marcados) lista.Agregar(SerieDeItem(item));
}

void RelojesPorDefecto(ListaRelojesPresentismo& lista, const EstadoConfiguracion& relojes) {
  // Entry 1 alone decides; a list that has it is left as it stands.
  if (!lista[1].empty()) return;
  int n = 1;
  CadaReloj(relojes, [&](const ConfiguracionReloj& r) { lista.Fijar(n++, r[campo::NumeroSerie]); });
}

bool HayRelojComedor(const EstadoConfiguracion& relojes) {
  bool hay = false;
  CadaReloj(relojes, [&](const ConfiguracionReloj& r) {
    hay = hay || (OpcionesReloj(r[campo::FormatoRegistro]) & OpcionEquipoComedor) != 0;
  });
  return hay;
}

}  // namespace vw
