/*
 * Checks the choice of clocks that count for attendance, and whether a configuration has a canteen
 * clock. A configuration yields the chooser's item texts, the ticked items become a list of serial
 * numbers, and that list decides in turn which items show as ticked. The list is read from
 * position 1 and ends at its first empty entry.
 */
#include "reports/presence_clocks.h"

#include <gtest/gtest.h>

namespace vw {
namespace {

// Entries are numbered from 1. After the loop i is one past the last entry, hence i - 1, which
// gives 0 for an empty input.
EstadoConfiguracion Relojes(std::vector<std::pair<std::string, std::string>> series_y_opciones) {
  EstadoConfiguracion e;
  int i = 1;
  for (const auto& [serie, opciones] : series_y_opciones) {
    e.ConfiguracionArchivo[i][campo::NumeroSerie] = serie;
    e.ConfiguracionArchivo[i][campo::Ubicacion] = "PUERTA " + std::to_string(i);
    e.ConfiguracionArchivo[i][campo::FormatoRegistro] = opciones + " 0\\ttttt";
    ++i;
  }
  e.CantConfig = i - 1;
  return e;
}

TEST(RelojesPresentismo, the_chooser_ticks_the_list_and_applies_the_ticked_items) {
  const EstadoConfiguracion e = Relojes({{"00001", "3"}, {"00002", "3"}, {"00003", "3"}});
  const auto items = ItemsRelojes(e);
  ASSERT_EQ(items, (std::vector<std::string>{"(00001) PUERTA 1", "(00002) PUERTA 2", "(00003) PUERTA 3"}));

  ListaRelojesPresentismo lista;
  RelojesPorDefecto(lista, e);  // none chosen: every clock counts
  for (const auto& item : items) EXPECT_TRUE(ItemMarcado(item, lista));

  AplicarRelojes(lista, {items[2]});
  EXPECT_EQ(lista[1], "00003");
  EXPECT_EQ(lista[2], "");
  EXPECT_FALSE(ItemMarcado(items[0], lista));
  EXPECT_TRUE(ItemMarcado(items[2], lista));
  RelojesPorDefecto(lista, e);  // a chosen list is kept
  EXPECT_EQ(lista[2], "");

  // Nothing ticked empties the list; the next opening fills it again.
  AplicarRelojes(lista, {});
  EXPECT_TRUE(lista.Vacia());
  RelojesPorDefecto(lista, e);
  EXPECT_EQ(lista.NoVacias(), 3);

  // An entry after the first empty one does not count.
  ListaRelojesPresentismo conHueco;
  conHueco.Fijar(2, "00001");
  EXPECT_FALSE(ItemMarcado(items[0], conHueco));
}

TEST(RelojesPresentismo, the_canteen_menu_follows_the_canteen_clocks) {
  EXPECT_FALSE(HayRelojComedor(Relojes({})));
  EXPECT_FALSE(HayRelojComedor(Relojes({{"00001", "3"}})));
  // The second clock makes the difference, so a look at the first one alone would not do.
  EXPECT_TRUE(HayRelojComedor(Relojes({{"00001", "3"}, {"00002", "8195"}})));
}

}  // namespace
}  // namespace vw
