#include "canteen/menu_prices.h"

#include <algorithm>

#include "platform/runtime.h"
#include "punches/canteen_menu_line.h"

namespace vw {
namespace {

std::string ComasAPuntos(std::string_view linea) {
  std::string l(linea);
  std::replace(l.begin(), l.end(), ',', '.');
  return l;
}

// Price of the text between positions `desde` and `hasta`, both excluded
// (hasta 0: to the end of the line).
int64_t PrecioEntre(const std::string& l, int64_t desde, int64_t hasta = 0) {
  if (hasta == 0) return CentavosDeTexto(Mid(l, desde + 1));
  return CentavosDeTexto(Mid(l, desde + 1, hasta - desde - 1));
}

}  // namespace

int64_t CentavosDeTexto(std::string_view texto) {
  std::string t;
  for (char c : texto)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') t.push_back(c);
  size_t i = 0;
  bool negativo = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negativo = t[i++] == '-';
  int64_t entero = 0;
  bool tope = false;
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
    if (entero > kCentavosMaximos / 10)
      tope = true;
    else
      entero = entero * 10 + (t[i] - '0');
  }
  int decimales[3] = {0, 0, 0};
  if (i < t.size() && t[i] == '.') {
    ++i;
    for (int d = 0; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++d)
      if (d < 3) decimales[d] = t[i] - '0';
  }
  int64_t centavos = tope || entero > kCentavosMaximos / 100
                         ? kCentavosMaximos
                         : std::min(kCentavosMaximos, entero * 100 + decimales[0] * 10 + decimales[1] +
                                                          (decimales[2] >= 5 ? 1 : 0));
  return negativo ? -centavos : centavos;
}

PreciosNivel PreciosDeLinea(std::string_view linea) {
  PreciosNivel p{};
  const std::string l = ComasAPuntos(linea);
  const int64_t largo = static_cast<int64_t>(l.size());
  int64_t d = InStr(l, "$");
  int64_t s = InStr(l, "\\");

  // Level 1.
  if (s == 0) {
    if (d > 0) p[1] = PrecioEntre(l, d);
    return p;
  }
  if (d > 0 && d < s) {
    p[1] = PrecioEntre(l, d, s);
  } else if (d > s) {
    d = s;  // the first field has no "$": price 0, the next "$" is searched after it
  }
  // A "\" without any "$" leaves the first field (the menu text) at 0.

  // Levels 2 and 3.
  for (int nivel = 2; nivel <= 3; ++nivel) {
    const int64_t s2 = InStr(s + 1, l, "\\");
    const int64_t d2 = d > 0 ? InStr(d + 1, l, "$") : 0;
    if (s2 == 0) {
      if (d2 > 0)
        p[static_cast<size_t>(nivel)] = PrecioEntre(l, d2);
      else if (largo > s)
        p[static_cast<size_t>(nivel)] = PrecioEntre(l, s);
      return p;
    }
    if (d2 > 0 && d2 < s2) {
      p[static_cast<size_t>(nivel)] = PrecioEntre(l, d2, s2);
      d = d2;
    } else if (d2 > s2) {
      d = s2;  // this field has no "$": price 0
    } else {
      // No "$" after this field at all: the field's own text is its price.
      p[static_cast<size_t>(nivel)] = PrecioEntre(l, s, s2);
    }
    s = s2;
  }

  // Level 4: read only when it is the line's last field.
  const int64_t s2 = InStr(s + 1, l, "\\");
  const int64_t d2 = d > 0 ? InStr(d + 1, l, "$") : 0;
  if (s2 == 0) {
    if (d2 > 0)
      p[4] = PrecioEntre(l, d2);
    else if (largo > s)
      p[4] = PrecioEntre(l, s);
  }
  return p;
}

std::string DescripcionDeLinea(std::string_view linea) {
  const std::string columna = ComasAPuntos(MenuDeLinea(linea).Descripcion);
  const int64_t s = InStr(columna, "\\");
  return s == 0 ? columna : Left(columna, s - 1);
}

}  // namespace vw
