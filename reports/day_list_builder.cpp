#include "reports/day_list_builder.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "masterdata/legajo.h"
#include "reports/daily_index.h"
#include "reports/period.h"
#include "reports/valid_clocks.h"

namespace vw {
namespace {

inline constexpr int kTextoNombre = 1109;
inline constexpr int kTextoTarjeta = 1110;
inline constexpr int kTextoLegajo = 1111;
inline constexpr int kTextoEntro = 1061;
inline constexpr int kTextoSalio = 1062;
inline constexpr int kTextoFichadasDelDia = 1210;

// One punch of an employee: its time "HH:MM" and its 2-character code, so
// that sorting the items as text puts them in time order (same time: by
// code).
using Item = std::string;
std::string HoraDe(const Item& i) { return i.substr(0, 5); }
std::string_view CodigoDe(const Item& i) { return std::string_view(i).substr(5, 2); }

bool EsEntrada(std::string_view c) { return c == "E1" || c == "E2" || c == "20"; }
bool EsSalida(std::string_view c) { return c == "S1" || c == "S2" || c == "21"; }

// The employee rows of the table, each `columnas` wide.
void LlenarEmpleados(ListaFichadasDia& lista, const TablaLegajos& legajos, const TablaTextos& textos) {
  lista.filas.assign(static_cast<size_t>(legajos.CantLegajos()) + 1, {});
  lista.filas[0] = {textos[kTextoNombre], textos[kTextoTarjeta], textos[kTextoLegajo]};
  for (int r = 1; r <= legajos.CantLegajos(); ++r) {
    const Legajo& l = legajos[r];
    lista.filas[static_cast<size_t>(r)] = {l.Nombre, l.Tarjeta, l.NumeroLegajo};
  }
}

// Every row as wide as the list, and the punch columns titled in pairs.
void Cerrar(ListaFichadasDia& lista, const TablaTextos& textos) {
  for (auto& fila : lista.filas) fila.resize(static_cast<size_t>(lista.columnas));
  auto& titulos = lista.filas[0];
  for (int c = kColumnasEmpleadoDia; c + 1 < lista.columnas; c += 2) {
    titulos[static_cast<size_t>(c)] = textos[kTextoEntro];
    titulos[static_cast<size_t>(c) + 1] = textos[kTextoSalio];
  }
}

// The day's punches that count, by employee row.
std::unordered_map<int, std::vector<Item>> ItemsDelDia(const ArchivoDiarioLeido& archivo,
                                                        const PedidoListaDelDia& pedido,
                                                        const TablaLegajos& legajos) {
  // The first row of each card, as a pass down the rows would find it.
  std::unordered_map<std::string, int> filaDeTarjeta;
  for (int r = 1; r <= legajos.CantLegajos(); ++r) filaDeTarjeta.emplace(ClaveTarjeta(legajos[r].Tarjeta), r);

  std::unordered_map<int, std::vector<Item>> items;
  for (size_t i = 0; i < archivo.lineas.size(); ++i) {
    const LineaDiaria& l = archivo.leidas[i];
    // Observations and deletions are never punches; a line without a date
    // or a time of day is no punch either.
    if (l.clase != ClaseLinea::Fichada || l.minuto < 0) continue;
    const std::string_view linea = archivo.lineas[i];
    if (!RelojCuenta(pedido.relojesValidos, RelojDe(linea, l), pedido.valorTLR)) continue;
    const auto fila = filaDeTarjeta.find(l.tarjeta);
    if (fila == filaDeTarjeta.end()) continue;
    // The code stands in its own column after the clock field, whatever
    // follows it on the line (a canteen price, for one).
    std::string codigo(CodigoDe(linea, l));
    codigo.resize(2, ' ');
    items[fila->second].push_back(std::string(vw::HoraDe(linea, l)) + codigo);
  }
  return items;
}

void Poner(std::vector<std::string>& fila, int columna, const Item& item) {
  if (static_cast<int>(fila.size()) <= columna) fila.resize(static_cast<size_t>(columna) + 1);
  fila[static_cast<size_t>(columna)] = HoraDe(item);
}

// Places one employee's sorted items by the two options.
void Colocar(ListaFichadasDia& lista, std::vector<std::string>& fila, const std::vector<Item>& items,
             const PedidoListaDelDia& pedido) {
  const int n = static_cast<int>(items.size());
  if (lista.columnas < n + kColumnasEmpleadoDia) {
    lista.columnas = n + kColumnasEmpleadoDia;
    if (lista.columnas % 2 == 0) ++lista.columnas;
  }
  const int primera = kColumnasEmpleadoDia;
  if (!pedido.valeCodigo && !pedido.primeraYUltima) {
    for (int k = 0; k < n; ++k) Poner(fila, primera + k, items[static_cast<size_t>(k)]);
  } else if (!pedido.valeCodigo) {
    Poner(fila, primera, items.front());
    if (n >= 2) Poner(fila, primera + 1, items.back());
  } else if (pedido.primeraYUltima) {
    const auto entrada = std::find_if(items.begin(), items.end(), [](const Item& i) { return EsEntrada(CodigoDe(i)); });
    const auto salida = std::find_if(items.rbegin(), items.rend(), [](const Item& i) { return EsSalida(CodigoDe(i)); });
    if (entrada != items.end()) Poner(fila, primera, *entrada);
    if (salida != items.rend()) Poner(fila, primera + 1, *salida);
  } else {
    // Entries go to "Entró" columns and exits to "Salió" columns, a cell
    // left empty where one is missing; the list grows four columns at a
    // time as the index nears its end.
    int indice = primera;
    auto avanzar = [&] {
      ++indice;
      if (indice > lista.columnas - 4) lista.columnas += 4;
    };
    for (const Item& item : items) {
      const bool entrada = EsEntrada(CodigoDe(item));
      if (!entrada && !EsSalida(CodigoDe(item))) continue;
      if (entrada == (indice % 2 == 0)) avanzar();
      Poner(fila, indice, item);
      avanzar();
    }
  }
}

}  // namespace

ListaFichadasDia ListaSinFichadas(const TablaLegajos& legajos, const TablaTextos& textos) {
  ListaFichadasDia lista;
  LlenarEmpleados(lista, legajos, textos);
  Cerrar(lista, textos);
  return lista;
}

ListaFichadasDia ArmarListaDelDia(const Entorno& entorno, const PedidoListaDelDia& pedido,
                                  const TablaLegajos& legajos, const TablaTextos& textos) {
  ListaFichadasDia lista;
  lista.dia = pedido.dia;
  lista.titulo = textos[kTextoFichadasDelDia] + FechaLarga(pedido.dia);
  LlenarEmpleados(lista, legajos, textos);

  const ArchivoDiarioLeido archivo = LeerArchivoDiario(RutaDiario(entorno, pedido.directorioACU, pedido.dia));
  lista.archivo = archivo.ruta;
  lista.legible = archivo.legible;
  auto items = ItemsDelDia(archivo, pedido, legajos);
  for (int r = 1; r <= legajos.CantLegajos(); ++r) {
    auto it = items.find(r);
    if (it == items.end()) continue;
    std::sort(it->second.begin(), it->second.end());
    Colocar(lista, lista.filas[static_cast<size_t>(r)], it->second, pedido);
  }
  Cerrar(lista, textos);
  return lista;
}

}  // namespace vw
