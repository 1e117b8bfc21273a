/*
 * Builds the canteen sheet as numbers and turns its cells into text on request. ArmarPlanilla
 * picks the layout, copies the menus and creates the rows with empty cells; once the counts are
 * filled in, ValorarPlanilla derives totals and amounts from them. TextoCelda and FraseCelda read
 * the same structure by grid position, where row 0 is the heading and grid row n is filas[n - 1].
 * Menus, titles and the vectors of each row must keep matching sizes, as they are indexed
 * together.
 */
#include "canteen/canteen_sheet.h"

#include <cstdlib>

#include "canteen/canteen_texts.h"
#include "platform/runtime.h"
#include "punches/canteen_menu_line.h"

namespace vw {

namespace tc = textos_comedor;

namespace {

int64_t Valor(const std::optional<int64_t>& celda) { return celda.value_or(0); }

FilaPlanilla Fila(TipoFila tipo, std::array<std::string, 3> textos, int cantidades, int titulos) {
  FilaPlanilla f;
  f.tipo = tipo;
  f.textos = std::move(textos);
  f.cantidades.assign(static_cast<size_t>(cantidades), std::nullopt);
  f.importes.assign(static_cast<size_t>(titulos), std::nullopt);
  return f;
}

// Null when the sheet has no row of that kind. The two valuing functions use the result directly,
// relying on the closing rows that ArmarPlanilla gives each layout.
FilaPlanilla* Buscar(PlanillaComedor& p, TipoFila tipo) {
  for (auto& f : p.filas)
    if (f.tipo == tipo) return &f;
  return nullptr;
}

void ValorarPorEmpleado(PlanillaComedor& p) {
  FilaPlanilla* declarados = Buscar(p, TipoFila::Declarados);
  FilaPlanilla* otros = Buscar(p, TipoFila::Otros);
  FilaPlanilla* totales = Buscar(p, TipoFila::Totales);
  const size_t M = p.menus.size();
  const size_t T = p.titulos.size();
  // Counts come first: the amounts below are multiplied from them, those of the others row
  // included.
  for (size_t m = 0; m < M; ++m) {
    int64_t suma = 0;
    for (const auto& f : p.filas)
      if (f.tipo == TipoFila::Empleado) suma += Valor(f.cantidades[m]);
    declarados->cantidades[m] = suma;
    totales->cantidades[m] = suma + Valor(otros->cantidades[m]);
  }
  std::vector<int64_t> sumaEmpleados(T, 0);
  for (auto& f : p.filas) {
    // The totals row's amounts are sums, set at the end, not counts times prices.
    if (f.tipo == TipoFila::Totales) continue;
    for (size_t k = 0; k < T; ++k) {
      int64_t importe = 0;
      // Price index k + 1 belongs to title k, so the first title reads precios[1]. Three vouchers
      // at 1250 cents add 3750.
      for (size_t m = 0; m < M; ++m) importe += Valor(f.cantidades[m]) * p.menus[m].precios[k + 1];
      f.importes[k] = importe;
      if (f.tipo == TipoFila::Empleado) sumaEmpleados[k] += importe;
    }
  }
  for (size_t k = 0; k < T; ++k) {
    declarados->importes[k] = sumaEmpleados[k];
    totales->importes[k] = sumaEmpleados[k] + Valor(otros->importes[k]);
  }
}

void ValorarPorMenu(PlanillaComedor& p) {
  FilaPlanilla* totales = Buscar(p, TipoFila::TotalMenus);
  const size_t T = p.titulos.size();
  int64_t cantidad = 0;
  std::vector<int64_t> suma(T, 0);
  size_t m = 0;
  for (auto& f : p.filas) {
    if (f.tipo == TipoFila::TotalMenus) continue;
    cantidad += Valor(f.cantidades[0]);
    // Undeclared menus have no price: they enter the total count but get no amount, and their
    // amount cells stay empty.
    if (f.tipo != TipoFila::Menu) continue;
    for (size_t k = 0; k < T; ++k) {
      const int64_t importe = Valor(f.cantidades[0]) * p.menus[m].precios[k + 1];
      f.importes[k] = importe;
      suma[k] += importe;
    }
    // Advances with menu rows alone, which stand in the order of p.menus, so m is the menu of the
    // next such row.
    ++m;
  }
  totales->cantidades[0] = cantidad;
  for (size_t k = 0; k < T; ++k) totales->importes[k] = suma[k];
}

std::string Encabezado(const PlanillaComedor& p, int columna, const TablaTextos& textos) {
  // Columns before the amounts: with 4 menus, 3 + 4 = 7 per employee, so column 7 is the first
  // title; per menu it is column 3.
  const int fijas = p.disposicion == DisposicionComedor::PorEmpleado ? 3 + p.M() : 3;
  if (columna >= fijas && columna - fijas < p.T()) return p.titulos[static_cast<size_t>(columna - fijas)];
  if (p.disposicion == DisposicionComedor::PorEmpleado) {
    if (columna == 0) return textos[tc::kNombre];
    if (columna == 1) return textos[tc::kLegajo];
    if (columna == 2) return textos[tc::kTarjeta];
    return p.menus[static_cast<size_t>(columna - 3)].codigo;
  }
  if (columna == 0) return textos[tc::kCodigo];
  if (columna == 1) return textos[tc::kDescripcion];
  return textos[tc::kCantidad];
}

}  // namespace

int PlanillaComedor::Filas() const {
  return disposicion == DisposicionComedor::Ninguna ? 2 : static_cast<int>(filas.size()) + 1;
}

int PlanillaComedor::Columnas() const {
  switch (disposicion) {
    case DisposicionComedor::PorEmpleado:
      return 3 + M() + T();
    case DisposicionComedor::PorMenu:
      return 3 + T();
    case DisposicionComedor::Ninguna:
      break;
  }
  return 5;
}

PlanillaComedor ArmarPlanilla(const EntradasPlanilla& e, const TablaTextos& textos) {
  PlanillaComedor p;
  // The checks run in this order and the first that fails gives the reason; the sheet then has no
  // rows, menus or titles.
  if (e.lectoresComedor.empty()) {
    p.motivo = SinPlanilla::SinRelojesComedor;
    return p;
  }
  if (!e.hayArchivoMenus) {
    p.motivo = SinPlanilla::SinArchivoMenus;
    return p;
  }
  if (e.legajos.size() > static_cast<size_t>(kMaxLegajosPlanilla)) {
    p.motivo = SinPlanilla::DemasiadosLegajos;
    return p;
  }
  for (const auto& linea : e.lineasMenus) {
    if (p.M() == kMaxMenusPlanilla) break;
    p.menus.push_back({MenuDeLinea(linea).Codigo, DescripcionDeLinea(linea), PreciosDeLinea(linea)});
  }
  p.titulos = e.titulos;
  // Taken after the menus and titles are in, since they size the cells of the rows below.
  const int M = p.M();
  const int T = p.T();
  if (!e.legajos.empty()) {
    p.disposicion = DisposicionComedor::PorEmpleado;
    for (const auto& l : e.legajos)
      p.filas.push_back(Fila(TipoFila::Empleado, {l.Nombre, l.NumeroLegajo, l.Tarjeta}, M, T));
    p.filas.push_back(Fila(TipoFila::Declarados, {textos[tc::kDeclarados], "", ""}, M, T));
    p.filas.push_back(Fila(TipoFila::Otros, {textos[tc::kOtrosUsuarios], "", ""}, M, T));
    p.filas.push_back(Fila(TipoFila::Totales, {textos[tc::kTotales], "", ""}, M, T));
  } else {
    p.disposicion = DisposicionComedor::PorMenu;
    for (const auto& m : p.menus)
      p.filas.push_back(Fila(TipoFila::Menu, {m.codigo, m.descripcion, ""}, 1, T));
    // The label goes in column 1, under the description, as this row has no code.
    p.filas.push_back(Fila(TipoFila::NoDeclarados, {"", textos[tc::kMenuesNoDeclarados], ""}, 1, T));
    p.filas.push_back(Fila(TipoFila::TotalMenus, {"", textos[tc::kTotalTickets], ""}, 1, T));
  }
  return p;
}

void ValorarPlanilla(PlanillaComedor& p) {
  if (p.disposicion == DisposicionComedor::PorEmpleado)
    ValorarPorEmpleado(p);
  else if (p.disposicion == DisposicionComedor::PorMenu)
    ValorarPorMenu(p);
}

void CambiarTitulos(PlanillaComedor& p, std::vector<std::string> titulos) {
  if (p.disposicion == DisposicionComedor::Ninguna) return;
  p.titulos = std::move(titulos);
  // The old amounts are dropped and the vectors resized together with the titles, because the
  // valuing indexes them by title.
  for (auto& f : p.filas) f.importes.assign(p.titulos.size(), std::nullopt);
  if (p.procesada) ValorarPlanilla(p);
}

std::string TextoCantidad(int64_t cantidad) { return Str(cantidad); }

std::string TextoImporte(int64_t centavos, char separadorDecimal) {
  // The sign is taken off first and put before the "$": -5 cents splits into 0 and 05 and shows as
  // "-$0,05" with a decimal comma.
  const int64_t absoluto = std::llabs(centavos);
  std::string t = "$" + std::to_string(absoluto / 100) + separadorDecimal + Cero(absoluto % 100, 2);
  return centavos < 0 ? "-" + t : t;
}

std::string DescripcionMenuVisible(const MenuPlanilla& menu, char separadorDecimal) {
  const size_t pesos = menu.descripcion.find('$');
  if (pesos == std::string::npos) return menu.descripcion;
  // Whatever follows the first "$" is replaced by the price already parsed from the line.
  return menu.descripcion.substr(0, pesos) + TextoImporte(menu.precios[1], separadorDecimal);
}

std::string TextoCelda(const PlanillaComedor& p, int fila, int columna, const TablaTextos& textos,
                       char separadorDecimal) {
  if (p.disposicion == DisposicionComedor::Ninguna || columna < 0 || columna >= p.Columnas() || fila < 0 ||
      fila >= p.Filas())
    return "";
  if (fila == 0) return Encabezado(p, columna, textos);
  const FilaPlanilla& f = p.filas[static_cast<size_t>(fila - 1)];
  const bool porEmpleado = p.disposicion == DisposicionComedor::PorEmpleado;
  // Per menu, grid row n shows menu n - 1, and its description is rebuilt with the caller's
  // separator instead of read from the stored text.
  if (!porEmpleado && columna == 1 && f.tipo == TipoFila::Menu && fila - 1 < p.M())
    return DescripcionMenuVisible(p.menus[static_cast<size_t>(fila - 1)], separadorDecimal);
  if (columna < 2 || (porEmpleado && columna == 2)) return f.textos[static_cast<size_t>(columna)];
  // The amounts are the last T columns: 3 + 4 menus + 2 titles make 9, so they start at column 7.
  const int primeraTitulo = p.Columnas() - p.T();
  if (columna >= primeraTitulo) {
    const auto& importe = f.importes[static_cast<size_t>(columna - primeraTitulo)];
    return importe ? TextoImporte(*importe, separadorDecimal) : "";
  }
  // Per menu the other columns were handled above, so column 2 is what is left and it reads the
  // row's single count.
  const auto& cantidad = f.cantidades[static_cast<size_t>(porEmpleado ? columna - 3 : 0)];
  if (cantidad) return TextoCantidad(*cantidad);
  // Before the first count the employees' and the others' menu cells show 0.
  if (!p.procesada && porEmpleado && (f.tipo == TipoFila::Empleado || f.tipo == TipoFila::Otros)) return "0";
  return "";
}

std::string FraseCelda(const PlanillaComedor& p, int fila, int columna, const TablaTextos& textos,
                       char separadorDecimal) {
  if (p.disposicion == DisposicionComedor::Ninguna || fila < 0 || fila >= p.Filas()) return "";
  const int ultima = p.Filas() - 1;
  const int primeraTitulo = p.Columnas() - p.T();
  // Goes through TextoCelda so that the sentence repeats what the grid shows, and a column out of
  // range yields empty text.
  const auto celda = [&](int f, int c) { return TextoCelda(p, f, c, textos, separadorDecimal); };
  const std::string encabezado = celda(0, columna);
  if (p.disposicion == DisposicionComedor::PorMenu) {
    if (columna < primeraTitulo || columna >= p.Columnas()) return "";
    // The last grid row is the totals row in both layouts and takes its own wording.
    if (fila < ultima)
      return textos[tc::kValorDe] + celda(fila, 1) + textos[tc::kConsumidosAlPrecio] + encabezado;
    return textos[tc::kValorTotalAlPrecio] + encabezado;
  }
  if (columna >= 3 && columna < primeraTitulo) {
    const std::string d = DescripcionMenuVisible(p.menus[static_cast<size_t>(columna - 3)], separadorDecimal);
    if (fila < ultima) return d + textos[tc::kConsumidosPor] + celda(fila, 0);
    return textos[tc::kTotalDe] + d + textos[tc::kConsumidos];
  }
  if (columna >= primeraTitulo && columna < p.Columnas()) {
    if (fila < ultima)
      return textos[tc::kTotalConsumidoPor] + Trim(celda(fila, 0)) + textos[tc::kCon] + encabezado + ": " +
             celda(fila, columna);
    return textos[tc::kTotalConsumidoCon] + encabezado + ": " + celda(fila, columna);
  }
  // The name, number and card columns have no sentence.
  return "";
}

}  // namespace vw
