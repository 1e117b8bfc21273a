#pragma once
// The presence clocks (`RelojesPresentismo`): the clocks whose punches the
// day list counts, chosen in the report window's chooser `SetRelojes`; and
// what the window reads of the saved clock table at its activation.
#include <string>
#include <vector>

#include "config/clock_tables.h"
#include "core/settings_list.h"

namespace vw {

using ListaRelojesPresentismo = ListaFija<500>;

// One item per saved clock 1 to CantConfig: "(" serial ") " location.
std::vector<std::string> ItemsRelojes(const EstadoConfiguracion& relojes);

// The serial an item stands for: its characters 2 to 6.
std::string SerieDeItem(const std::string& item);

// An item is ticked when its serial is an entry of the list, from entry 1
// up to the first empty one.
bool ItemMarcado(const std::string& item, const ListaRelojesPresentismo& lista);

// `LRAplicar_Click`: the list becomes the serials of the ticked items, in
// list order; every other entry is emptied.
void AplicarRelojes(ListaRelojesPresentismo& lista, const std::vector<std::string>& marcados);

// At the window's first activation, a list whose entry 1 is empty takes
// every saved clock: with no presence clock chosen, every clock counts.
void RelojesPorDefecto(ListaRelojesPresentismo& lista, const EstadoConfiguracion& relojes);

// The canteen menu of the report window shows while a saved clock is a
// canteen clock (option bit 8192).
bool HayRelojComedor(const EstadoConfiguracion& relojes);

}  // namespace vw
