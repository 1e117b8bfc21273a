/*
 * Lays the voucher report out as lines of monospaced text. LineasTextoVales builds a short-lived
 * Texto, whose column widths are worked out once from the report and then shared by the rules,
 * headings, rows and totals. Lineas appends to one list of lines from top to bottom, choosing the
 * per-employee or the per-menu blocks. The fixed numbers in the methods are sums of the same
 * column widths, so a change to one column has to be carried into the rules and total lines too.
 */
#include "canteen/voucher_text.h"

#include "canteen/canteen_texts.h"
#include "canteen/voucher_columns.h"
#include "platform/runtime.h"

namespace vw {

namespace tc = textos_comedor;

namespace {

constexpr size_t kCantidadMenu = 4;
constexpr size_t kImporteTabla = 8;
constexpr size_t kImporteResumen = 9;

std::string Guiones(size_t n) { return "    " + std::string(n, '-'); }

// Holds references to the report and the text table, so it must not outlive them. Lineas adds to
// l_ without clearing it, so it is meant to run once for each object.
class Texto {
 public:
  Texto(const InformeVales& v, const TablaTextos& t, char sep)
      : v_(v), t_(t), sep_(sep), a_(AnchosDeVales(v, sep, kCantidadMenu, kImporteTabla, kImporteResumen)) {}

  std::vector<std::string> Lineas() {
    l_.push_back("    " + t_[tc::kValesDel] + v_.desde + t_[tc::kAl] + v_.hasta);
    l_.push_back(ReglaEmpleados());
    if (v_.disposicion == DisposicionComedor::PorEmpleado) {
      TablaEmpleados();
      ResumenPorEmpleado();
    } else {
      ResumenPorMenu();
    }
    return l_;
  }

 private:
  std::string ReglaEmpleados() const {
    // After the indent of 4, a table row has 30 + 1 + 10 + 1 + 10 + 3 = 55 characters before its
    // cells, and Celdas puts 3 blanks between menus and amounts: 58. Each cell adds its width and
    // one blank, so two menus of 4 and one amount of 8 give 58 + 10 + 9 = 77 dashes.
    size_t n = 58;
    if (v_.disposicion == DisposicionComedor::PorEmpleado) {
      for (size_t w : a_.menus) n += w + 1;
      for (size_t w : a_.tabla) n += w + 1;
    } else {
      for (size_t w : a_.resumen) n += w;
      n += a_.extra;
    }
    return Guiones(n);
  }
  std::string ReglaResumen() const {
    size_t n = 59 + a_.extra;
    for (size_t w : a_.resumen) n += w;
    return Guiones(n);
  }

  // Menu cells, 3 blanks, amounts: the part of a table line from position 60.
  std::string Celdas(const FilaTablaVales& f) const {
    std::string s;
    // The widths drive both loops, so a row needs at least as many quantities and amounts as there
    // are columns.
    for (size_t m = 0; m < a_.menus.size(); ++m)
      s += DerechaEn(CantidadTabla(f.cantidades[m]), a_.menus[m]) + " ";
    s += "   ";
    for (size_t k = 0; k < a_.tabla.size(); ++k)
      s += DerechaEn(TextoImporte(f.importes[k], sep_), a_.tabla[k]) + " ";
    return s;
  }

  void TablaEmpleados() {
    // The 31 here is the name's 30 and the blank that the rows below add on their own.
    std::string encabezado = "    " + IzquierdaEn(Trim(t_[tc::kNombre]), 31) +
                             DerechaEn(Trim(t_[tc::kLegajo]), 10) + " " +
                             DerechaEn(Trim(t_[tc::kTarjeta]), 10) + "   ";
    for (size_t m = 0; m < a_.menus.size(); ++m)
      encabezado += DerechaEn(Trim(v_.codigosMenu[m]), a_.menus[m]) + " ";
    encabezado += "   ";
    for (size_t k = 0; k < a_.tabla.size(); ++k)
      encabezado += DerechaEn(Trim(v_.titulos[k]), a_.tabla[k]) + " ";
    l_.push_back(encabezado);
    const std::string regla = ReglaEmpleados();
    l_.push_back(regla);
    // A name is cut after 30 characters, while the two numbers keep their last ten.
    for (const auto& e : v_.empleados)
      l_.push_back("    " + IzquierdaEn(Trim(e.nombre), 30) + " " + DerechaEn(Trim(e.legajo), 10) + " " +
                   DerechaEn(Trim(e.tarjeta), 10) + "   " + Celdas(e));
    l_.push_back(regla);
    const std::pair<int, const FilaTablaVales*> totales[] = {
        {tc::kDeclarados, &v_.declarados}, {tc::kNoDeclarados, &v_.otros}, {tc::kTotales, &v_.totales}};
    for (const auto& [slot, fila] : totales) {
      // 6 + 53 = 59 characters, the same as 4 + 55 in an employee's row, so the totals fall under
      // the same cells.
      l_.push_back(Space(6) + IzquierdaEn(t_[slot], 53) + Celdas(*fila));
      l_.push_back(regla);
    }
    l_.push_back("");
    l_.push_back("");
  }

  std::string EncabezadoTitulos() const {
    std::string s;
    // One less than the column plus a blank keeps the heading as wide as the amounts under it, and
    // stops neighbouring headings from touching.
    for (size_t k = 0; k < a_.resumen.size(); ++k)
      s += DerechaEn(Trim(v_.titulos[k]), a_.resumen[k] - 1) + " ";
    return s;
  }

  std::string Importes(const std::vector<int64_t>& importes) const {
    std::string s;
    for (size_t k = 0; k < a_.resumen.size(); ++k)
      s += DerechaEn(TextoImporte(importes[k], sep_), a_.resumen[k]);
    return s;
  }

  void ResumenPorEmpleado() {
    const std::string regla = ReglaResumen();
    l_.push_back("    " + t_[tc::kTotalesPorServicio]);
    l_.push_back(regla);
    l_.push_back("    " + t_[tc::kEncabezadoResumen] + Space(static_cast<int64_t>(a_.extra)) + " " +
                 EncabezadoTitulos());
    l_.push_back(regla);
    // Reads two quantities a row, declared and others, as ArmarInformeVales stores them in the
    // per-employee layout.
    for (const auto& r : v_.resumen)
      l_.push_back("    " + IzquierdaEn(r.codigo + " " + r.descripcion, 43) +
                   DerechaEn(TextoCantidad(r.cantidades[0]), a_.cantidades) +
                   DerechaEn(TextoCantidad(r.cantidades[1]), a_.cantidades) + "   " + Importes(r.importes));
    l_.push_back(regla);
    // Stands for the 43 of the description, both quantity columns and the 3 blanks: with quantity
    // columns of 6 and no extra, 43 + 12 + 3 = 58.
    l_.push_back("    " + IzquierdaEn(t_[tc::kTotalConsumido], 58 + a_.extra) + Importes(v_.totalResumen));
    l_.push_back(regla);
    for (int i = 0; i < 3; ++i) l_.push_back("");
  }

  // Writes `texto` so that it ends at position `fin` (from 1); when the line
  // has passed its start already, on a new line.
  void Colocar(std::string& linea, const std::string& texto, size_t fin) {
    // A text of 3 characters ending at 53 starts at 51. One longer than fin starts at 1, since the
    // unsigned subtraction would otherwise wrap round.
    const size_t inicio = fin + 1 > texto.size() ? fin + 1 - texto.size() : 1;
    if (linea.size() >= inicio) {
      l_.push_back(linea);
      linea.clear();
    }
    // The line is now shorter than inicio - 1 or just as long, so the count of blanks cannot go
    // below zero. An empty text still pads the line up to fin.
    linea += Space(static_cast<int64_t>(inicio - 1 - linea.size())) + texto;
  }

  void ResumenPorMenu() {
    const std::string regla = ReglaResumen();
    l_.push_back("    " + t_[tc::kTotalesPorServicio]);
    l_.push_back(regla);
    l_.push_back("    " + t_[tc::kEncabezadoResumenMenu] + Space(static_cast<int64_t>(a_.extra)) +
                 EncabezadoTitulos());
    l_.push_back(regla);
    for (const auto& r : v_.resumen)
      l_.push_back("    " + IzquierdaEn("  " + r.codigo + "    " + r.descripcion, 43) +
                   DerechaEn(TextoCantidad(r.cantidades[0]), a_.cantidades) + "   " + Importes(r.importes));
    l_.push_back(regla);
    std::string total = Space(12) + t_[tc::kTotales];
    // The quantity column of the rows above ends here: 4 of indent, 43 of description and its own
    // width. The 3 blanks and each amount width then move fin along as in those rows.
    size_t fin = 47 + a_.cantidades;
    Colocar(total, v_.totalCantidad ? TextoCantidad(*v_.totalCantidad) : "", fin);
    fin += 3;
    for (size_t k = 0; k < a_.resumen.size(); ++k) {
      fin += a_.resumen[k];
      // These totals come from the sheet's own row, not from totalResumen, and a cell that is
      // empty there stays blank.
      const auto& i = v_.totalImportes[k];
      Colocar(total, i ? TextoImporte(*i, sep_) : "", fin);
    }
    l_.push_back(total);
    l_.push_back(regla);
    l_.push_back("");
    l_.push_back("");
  }

  const InformeVales& v_;
  const TablaTextos& t_;
  char sep_;
  AnchosVales a_;
  std::vector<std::string> l_;
};

}  // namespace

std::vector<std::string> LineasTextoVales(const InformeVales& informe, const TablaTextos& textos,
                                          char separadorDecimal) {
  // Without this, Lineas would take a report with no layout for a per-menu one and print totals
  // that were never filled in.
  if (informe.disposicion == DisposicionComedor::Ninguna) return {};
  return Texto(informe, textos, separadorDecimal).Lineas();
}

}  // namespace vw
