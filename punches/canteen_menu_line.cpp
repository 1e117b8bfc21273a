/*
 * Cuts a menu line into cells at the fixed columns below, counted from 1 as Mid does, and joins
 * cells back into a line, while prices are found by searching for their marks.
 */
#include "punches/canteen_menu_line.h"

#include "platform/runtime.h"

namespace vw {
namespace {

constexpr int64_t kColumnaCodigo = 1;
constexpr int64_t kColumnaDesde = 5;
constexpr int64_t kColumnaHasta = 12;
constexpr int64_t kColumnaDescripcion = 19;
constexpr int64_t kLargoCodigo = 2;
constexpr int64_t kLargoHora = 5;  // "HH:MM"
constexpr std::string_view kSeparador = "  ";

}  // namespace

LineaMenuComedor MenuDeLinea(std::string_view linea) {
  return {Mid(linea, kColumnaCodigo, kLargoCodigo), Mid(linea, kColumnaDesde, kLargoHora),
          Mid(linea, kColumnaHasta, kLargoHora), Mid(linea, kColumnaDescripcion)};
}

// Cells must already have their widths: a code of one character shifts the rest, and MenuDeLinea
// would then cut them wrongly.
std::string LineaDeMenu(const LineaMenuComedor& menu) {
  const std::string separador(kSeparador);
  return menu.Codigo + separador + menu.Desde + separador + menu.Hasta + separador + menu.Descripcion;
}

double NumeroDeMenu(std::string_view linea) { return Val(Mid(linea, kColumnaCodigo, kLargoCodigo + 1)); }

// "12:30" gives 12 * 60 + 30 = 750; the range is not checked.
int64_t MinutosDelDia(std::string_view hora) {
  return static_cast<int64_t>(Val(Mid(hora, 1, 2)) * 60 + Val(Mid(hora, 4, 2)));
}

std::string PrecioUno(std::string_view linea) {
  const size_t pesos = linea.find('$');
  if (pesos == std::string_view::npos) return {};
  const size_t barra = linea.find('\\');
  if (barra == std::string_view::npos) return std::string(linea.substr(pesos));
  // In "PURE\$15,00" the first "$" belongs to a later field, so returning it would pass that price
  // off as price 1.
  if (barra < pesos) return {};
  return std::string(linea.substr(pesos, barra - pesos));
}

std::string TextoDePrecios(std::string_view linea) {
  const size_t pesos = linea.find('$');
  return pesos == std::string_view::npos ? std::string() : std::string(linea.substr(pesos));
}

std::string TextoDelMenu(std::string_view linea) {
  const int64_t pesos = InStr(linea, "$");
  if (pesos == 0) return Mid(linea, kColumnaDescripcion);
  // With "$" at column 36 the text is columns 19 to 35, 36 - 19 = 17 characters; with "$" at
  // column 19 it is empty.
  return pesos > kColumnaDescripcion ? Mid(linea, kColumnaDescripcion, pesos - kColumnaDescripcion)
                                     : std::string();
}

}  // namespace vw
