/*
 * Turns a gathered month sheet or a day list into lines of semicolon-separated text and returns
 * them as a vector, so writing them out is left to the caller. Cells and label lines alike pass
 * through CeldaSeparada, which keeps one value from breaking into several. The month block takes
 * its titles and column widths from the sheet's marks, so a hidden pair of punch columns drops out
 * of the header and the day rows together.
 */
#include "reports/semicolon_file.h"

#include "platform/runtime.h"
#include "reports/report_texts.h"
#include "reports/sheet_marks.h"

namespace vw {
namespace {

constexpr std::string_view kEmpresa = "Empresa: ";

// Columns the grid shows are wider than this many twips.
constexpr int kAnchoVisible = 30;

}  // namespace

std::string CeldaSeparada(std::string_view celda) {
  // A leading formula sign needs both the quotes and the apostrophe: =1+1 becomes "'=1+1". A cell
  // such as a;"b has no such sign, so it is only quoted with its inner quote doubled: "a;""b".
  const bool formula = !celda.empty() && std::string_view("=+-@").find(celda[0]) != std::string_view::npos;
  const bool partiria = celda.find_first_of(";\"\r\n") != std::string_view::npos;
  if (!formula && !partiria) return std::string(celda);
  std::string r = formula ? "\"'" : "\"";
  for (const char c : celda) r += c == '"' ? std::string("\"\"") : std::string(1, c);
  return r + "\"";
}

std::vector<std::string> SeparadoFichadasDelMes(const Planilla& p, const EncabezadoListado& e,
                                                const TablaTextos& textos) {
  std::vector<std::string> l;
  auto linea = [&](std::string_view etiqueta, const std::string& valor) {
    l.push_back(CeldaSeparada(std::string(etiqueta) + valor));
  };
  linea(kEmpresa, e.EmpresaNombre);
  linea(textos[textos_informe::kNombre], Trim(p.NombreActual));
  linea(textos[textos_informe::kLegajo], Trim(p.LegajoActual));
  if (e.periodo) linea(textos[textos_informe::kPeriodo], *e.periodo);
  linea(textos[textos_informe::kTarjeta], Trim(p.TarjetaActual));
  linea(textos[textos_informe::kHorario], Trim(p.CodigoHorarioActual));
  for (int fila = 0; fila <= p.Filas(); ++fila) {
    // Row 0 is the header and is kept in any case; a later row without text in its day cell is
    // left out.
    if (fila > 0 && p.Texto(fila, 0).empty()) continue;
    std::string s;
    for (int c = 0; c < kColumnasGrilla; ++c) {
      if (AnchoColumna(p, c) <= kAnchoVisible) continue;
      s += CeldaSeparada(fila == 0 ? TituloColumna(textos, p, c) : p.Texto(fila, c)) + ";";
    }
    l.push_back(s);
  }
  l.emplace_back();
  l.emplace_back();
  return l;
}

std::vector<std::string> SeparadoListaDelDia(const ListaDelDia& lista, const std::string& empresaNombre) {
  std::vector<std::string> l;
  l.push_back(CeldaSeparada(std::string(kEmpresa) + empresaNombre));
  for (const auto& fila : lista.filas) {
    std::string s;
    for (const auto& celda : fila) s += CeldaSeparada(celda) + ";";
    l.push_back(s);
  }
  return l;
}

}  // namespace vw
