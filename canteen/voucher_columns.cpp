/*
 * Works out the column widths of the voucher report by starting from the layout's widths and
 * widening each column to the longest figure it will hold. Figures are formatted with the same
 * functions that print them, so the measured length is the printed one.
 */
#include "canteen/voucher_columns.h"

#include <algorithm>

#include "platform/runtime.h"

namespace vw {

std::string CantidadTabla(const std::optional<int64_t>& cantidad) {
  return cantidad ? Trim(TextoCantidad(*cantidad)) : std::string();
}

AnchosVales AnchosDeVales(const InformeVales& v, char sep, size_t cantidadMenu, size_t importeTabla,
                          size_t importeResumen) {
  AnchosVales a;
  a.menus.assign(v.codigosMenu.size(), cantidadMenu);
  a.tabla.assign(v.titulos.size(), importeTabla);
  a.resumen.assign(v.titulos.size(), importeResumen);
  auto crecer = [](size_t& ancho, size_t largo) { ancho = std::max(ancho, largo); };

  std::vector<const FilaTablaVales*> tabla;
  for (const auto& e : v.empleados) tabla.push_back(&e);
  // The three total rows count towards the table's widths only in the per-employee layout.
  if (v.disposicion == DisposicionComedor::PorEmpleado)
    for (const auto* f : {&v.declarados, &v.otros, &v.totales}) tabla.push_back(f);
  for (const auto* f : tabla) {
    // Checks both sizes, so a row with more or fewer figures than there are columns is measured as
    // far as both go.
    for (size_t m = 0; m < f->cantidades.size() && m < a.menus.size(); ++m)
      crecer(a.menus[m], CantidadTabla(f->cantidades[m]).size());
    for (size_t k = 0; k < f->importes.size() && k < a.tabla.size(); ++k)
      crecer(a.tabla[k], TextoImporte(f->importes[k], sep).size());
  }
  for (const auto& r : v.resumen) {
    for (int64_t c : r.cantidades) crecer(a.cantidades, TextoCantidad(c).size());
    for (size_t k = 0; k < r.importes.size() && k < a.resumen.size(); ++k)
      crecer(a.resumen[k], TextoImporte(r.importes[k], sep).size());
  }
  for (size_t k = 0; k < v.totalResumen.size() && k < a.resumen.size(); ++k)
    crecer(a.resumen[k], TextoImporte(v.totalResumen[k], sep).size());
  if (v.totalCantidad) crecer(a.cantidades, TextoCantidad(*v.totalCantidad).size());
  for (size_t k = 0; k < v.totalImportes.size() && k < a.resumen.size(); ++k)
    if (v.totalImportes[k]) crecer(a.resumen[k], TextoImporte(*v.totalImportes[k], sep).size());
  // The width starts at kAnchoCantidadResumen and only grows, so this unsigned subtraction cannot
  // wrap. With a width of 8, extra is (8 - 6) * 2 = 4 per employee and 2 otherwise.
  a.extra =
      (a.cantidades - kAnchoCantidadResumen) * (v.disposicion == DisposicionComedor::PorEmpleado ? 2 : 1);
  return a;
}

}  // namespace vw
