/*
 * Turns a counted canteen sheet into the rows of a voucher report, without deciding how they are
 * printed. ArmarInformeVales sorts the sheet's rows by type for one of two layouts; any other
 * layout gets only the title data and zeroed totals. Tabla carries a row over as it stands, while
 * Resumen prices quantities and adds each amount to totalResumen, which therefore has to be sized
 * before the first summary row is built.
 */
#include "canteen/voucher_report.h"

#include "platform/runtime.h"

namespace vw {
namespace {

// Quantities stay optional, so an uncounted cell can still be told from 0, but an empty amount
// becomes 0.
FilaTablaVales Tabla(const FilaPlanilla& f) {
  FilaTablaVales t{f.textos[0], f.textos[1], f.textos[2], f.cantidades, {}};
  for (const auto& i : f.importes) t.importes.push_back(i.value_or(0));
  return t;
}

std::string AntesDePesos(const std::string& descripcion) {
  const auto p = descripcion.find('$');
  return p == std::string::npos ? descripcion : descripcion.substr(0, p);
}

FilaResumenVales Resumen(std::string codigo, std::string descripcion, std::vector<int64_t> cantidades,
                         const PreciosNivel& precios, int T, std::vector<int64_t>& totales) {
  int64_t cantidad = 0;
  // Summed before the vector is moved into the row below.
  for (int64_t c : cantidades) cantidad += c;
  FilaResumenVales r{std::move(codigo), std::move(descripcion), std::move(cantidades), {}};
  // Prices are indexed from 1 and totals from 0. Quantities 3 and 2 at a price of 150 give 5 * 150
  // = 750, the row's amount and also what the running total grows by.
  for (int k = 1; k <= T; ++k) {
    const int64_t importe = precios[static_cast<size_t>(k)] * cantidad;
    r.importes.push_back(importe);
    totales[static_cast<size_t>(k - 1)] += importe;
  }
  return r;
}

}  // namespace

std::string DerechaEn(const std::string& texto, size_t ancho) {
  return Right(Space(static_cast<int64_t>(ancho)) + texto, static_cast<int64_t>(ancho));
}

std::string IzquierdaEn(const std::string& texto, size_t ancho) {
  return Left(texto + Space(static_cast<int64_t>(ancho)), static_cast<int64_t>(ancho));
}

// "7" gives "07" and an empty text "00"; a longer code keeps its end, so "123" gives "23".
std::string EnDosDigitos(const std::string& texto) { return Right("00" + Trim(texto), 2); }

InformeVales ArmarInformeVales(const PlanillaComedor& p, const PeriodoComedor& periodo) {
  InformeVales v;
  v.disposicion = p.disposicion;
  v.desde = TextoDia(periodo.desde);
  v.hasta = TextoDia(periodo.hasta);
  v.titulos = p.titulos;
  const int T = p.T();
  v.totalResumen.assign(static_cast<size_t>(T), 0);
  if (p.disposicion == DisposicionComedor::PorEmpleado) {
    for (const auto& m : p.menus) v.codigosMenu.push_back(m.codigo);
    for (const auto& f : p.filas) {
      switch (f.tipo) {
        case TipoFila::Empleado:
          v.empleados.push_back(Tabla(f));
          break;
        case TipoFila::Declarados:
          v.declarados = Tabla(f);
          break;
        case TipoFila::Otros:
          v.otros = Tabla(f);
          break;
        case TipoFila::Totales:
          v.totales = Tabla(f);
          break;
        default:
          break;
      }
    }
    for (size_t m = 0; m < p.menus.size(); ++m) {
      const int64_t declarados = v.declarados.cantidades[m].value_or(0);
      const int64_t otros = v.otros.cantidades[m].value_or(0);
      v.resumen.push_back(Resumen(EnDosDigitos(p.menus[m].codigo), AntesDePesos(p.menus[m].descripcion),
                                  {declarados, otros}, p.menus[m].precios, T, v.totalResumen));
    }
  } else if (p.disposicion == DisposicionComedor::PorMenu) {
    size_t m = 0;
    for (const auto& f : p.filas) {
      if (f.tipo == TipoFila::TotalMenus) {
        v.totalCantidad = f.cantidades[0];
        v.totalImportes = f.importes;
        continue;
      }
      std::string codigo = EnDosDigitos(f.textos[0]);
      if (codigo == "00") codigo = "  ";
      // The undeclared menus have no price.
      const PreciosNivel precios = f.tipo == TipoFila::Menu ? p.menus[m++].precios : PreciosNivel{};
      v.resumen.push_back(
          Resumen(codigo, f.textos[1], {f.cantidades[0].value_or(0)}, precios, T, v.totalResumen));
    }
  }
  return v;
}

}  // namespace vw
