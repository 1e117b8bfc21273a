/*
 * Lays the voucher report out as pages of numbered text lines, then draws those pages on a
 * printer. PaginasVales builds a Papel, which measures the columns once and adds lines to the last
 * page of its list: first the employee table, if the layout has one, then the summary. Columns
 * line up by character count, so the text depends on a monospaced font. DibujarVales needs only
 * the finished pages, which lets the layout be checked without a printer.
 */
#include "canteen/voucher_paper.h"

#include "canteen/canteen_texts.h"
#include "canteen/voucher_columns.h"
#include "platform/runtime.h"

namespace vw {

namespace tc = textos_comedor;

namespace {

constexpr size_t kImporte = 9;
constexpr int64_t kMargen = 1440;
constexpr int64_t kIzquierda = 1200;
constexpr double kPuntos = 8;

class Papel {
 public:
  // The width for menu counts is 0 because the paper table prints no counts, only amounts.
  Papel(const InformeVales& v, const TablaTextos& t, char sep)
      : v_(v), t_(t), sep_(sep), a_(AnchosDeVales(v, sep, 0, kImporte, kImporte)) {
    titulo_ = t_[tc::kValesDel] + v_.desde + t_[tc::kAl] + v_.hasta;
  }

  // The first page must exist before anything is placed, as Poner writes to the last one. Pages
  // pile up in paginas_, so an object serves for one call.
  std::vector<PaginaVales> Paginas() {
    paginas_.emplace_back();
    if (v_.disposicion == DisposicionComedor::PorEmpleado) TablaEmpleados();
    Resumen();
    return paginas_;
  }

 private:
  void Poner(int renglon, bool negrita, std::string texto) {
    paginas_.back().push_back({renglon, negrita, std::move(texto)});
  }
  void NuevaPagina() { paginas_.emplace_back(); }

  // One space plus the title in the width less one: a 9 wide column gets 1 + 8, the same span as
  // the amounts under it.
  std::string Titulos(const std::vector<size_t>& anchos) const {
    std::string s;
    for (size_t k = 0; k < anchos.size(); ++k) s += " " + IzquierdaEn(Trim(v_.titulos[k]), anchos[k] - 1);
    return s;
  }
  // Expects at least as many amounts as there are widths; the index is not checked.
  std::string Importes(const std::vector<int64_t>& importes, const std::vector<size_t>& anchos) const {
    std::string s;
    for (size_t k = 0; k < anchos.size(); ++k) s += DerechaEn(TextoImporte(importes[k], sep_), anchos[k]);
    return s;
  }

  void EncabezadoTabla() {
    Poner(1, true, titulo_);
    Poner(3, true, t_[tc::kEncabezadoEmpleados] + Titulos(a_.tabla));
  }

  void TablaEmpleados() {
    EncabezadoTabla();
    int renglon = 5;
    for (const auto& e : v_.empleados) {
      // The fixed part is 30 + 1 + 10 + 1 + 10 + 3 = 55 characters, the width the total lines give
      // their label so that the amounts fall in the same columns.
      Poner(renglon, false,
            IzquierdaEn(Trim(e.nombre), 30) + " " + DerechaEn(Trim(e.legajo), 10) + " " +
                DerechaEn(Trim(e.tarjeta), 10) + "   " + Importes(e.importes, a_.tabla));
      // Rows fill slots 5 to 59, 55 to a page. Exactly 55 employees still start a second page,
      // with headings and then the totals on slots 6, 8 and 10; 54 put the totals on 60, 62 and
      // 64.
      if (++renglon == kRenglonesPagina) {
        NuevaPagina();
        EncabezadoTabla();
        renglon = 5;
      }
    }
    // No page break before the three total lines: they may fall below slot 59.
    Poner(renglon + 1, true,
          IzquierdaEn(t_[tc::kTotalConsumido], 55) + Importes(v_.declarados.importes, a_.tabla));
    Poner(renglon + 3, false, IzquierdaEn(v_.otros.nombre, 55) + Importes(v_.otros.importes, a_.tabla));
    Poner(renglon + 5, true,
          IzquierdaEn(t_[tc::kTotalConsumido], 55) + Importes(v_.totales.importes, a_.tabla));
    // Gives the summary a page of its own, since Resumen writes to whatever page is last.
    NuevaPagina();
  }

  void EncabezadoResumen(bool conTitulo) {
    if (conTitulo) Poner(1, true, titulo_);
    Poner(3, true, t_[tc::kTotalesPorServicio]);
    // The spaces of extra push the amount headings right by as much as the quantity columns grew.
    Poner(5, true, t_[tc::kEncabezadoResumen] + Space(static_cast<int64_t>(a_.extra)) + Titulos(a_.resumen));
  }

  void Resumen() {
    const bool porEmpleado = v_.disposicion == DisposicionComedor::PorEmpleado;
    EncabezadoResumen(true);
    int renglon = 7;
    for (const auto& r : v_.resumen) {
      std::string linea = IzquierdaEn(r.codigo + " " + r.descripcion, 43);
      for (int64_t c : r.cantidades) linea += DerechaEn(TextoCantidad(c), a_.cantidades);
      Poner(renglon, false, linea + "   " + Importes(r.importes, a_.resumen));
      // Summary rows run from slot 7 to 59, 53 to a page.
      if (++renglon == kRenglonesPagina) {
        NuevaPagina();
        // The continuation pages of the per-employee summary have no title.
        EncabezadoResumen(!porEmpleado);
        renglon = 7;
      }
    }
    // 58 is 43 for code and description, two quantities of 6 and 3 spaces, as in the per-employee
    // layout; extra adds what the quantities were widened by.
    Poner(renglon + 1, true,
          IzquierdaEn(t_[tc::kTotalConsumido], 58 + a_.extra) + Importes(v_.totalResumen, a_.resumen));
  }

  const InformeVales& v_;
  const TablaTextos& t_;
  char sep_;
  AnchosVales a_;
  std::string titulo_;
  std::vector<PaginaVales> paginas_;
};

}  // namespace

std::vector<PaginaVales> PaginasVales(const InformeVales& informe, const TablaTextos& textos,
                                      char separadorDecimal) {
  if (informe.disposicion == DisposicionComedor::Ninguna) return {};
  return Papel(informe, textos, separadorDecimal).Paginas();
}

void PrintTo(const RenglonImpreso& r, std::ostream* os) {
  *os << "{" << r.renglon << (r.negrita ? ", bold, \"" : ", \"") << r.texto << "\"}";
}

void DibujarVales(const std::vector<PaginaVales>& paginas, const std::string& fuente, Impresora& impresora) {
  // The geometry is fixed for the whole document from the page height.
  const double alto = static_cast<double>(impresora.AltoPagina() - 2 * kMargen) / kRenglonesPagina;
  for (size_t p = 0; p < paginas.size(); ++p) {
    if (p > 0) impresora.NuevaPagina();
    for (const auto& r : paginas[p]) {
      impresora.Fuente(FuenteImpresion{fuente, kPuntos, r.negrita});
      // Truncates after multiplying, so rounding does not add up down the page. With a page 15840
      // high a slot is (15840 - 2880) / 60 = 216: slot 5 is drawn at 2520, and slot 64 at 15264,
      // within the bottom margin.
      impresora.Texto(kIzquierda, kMargen + static_cast<int64_t>(r.renglon * alto), r.texto);
    }
  }
}

}  // namespace vw
