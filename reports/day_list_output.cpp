/*
 * Lays out the day list twice: as fixed-width text lines and as drawn printer pages. Both find the
 * last filled punch column of a row with UltimaFichada and then walk the punches from
 * kPrimeraFichadaDia in groups of four, so gaps keep their place and trailing empty cells are
 * dropped. An employee without punches still gets one line in either output.
 */
#include "reports/day_list_output.h"

#include <algorithm>

#include "platform/runtime.h"

namespace vw {
namespace {

constexpr int kTextoNombre = 1109;
constexpr int kTextoTarjeta = 1110;
constexpr int kTextoLegajo = 1111;
constexpr int kTextoEntro = 1061;
constexpr int kTextoSalio = 1062;
// Heads all the punches in the text file; the pages title each of the four columns with
// kTextoEntro or kTextoSalio instead.
constexpr int kTextoTitulosFichadas = 1341;

// Arial of 9.25 points: one line is about 1.15 of its size.
constexpr double kPuntosDia = 9.25;
constexpr int64_t kAltoRenglonDia = 215;

// The text trimmed, then padded with blanks or cut to `ancho`.
std::string Ajustar(const std::string& t, size_t ancho) {
  std::string r = Trim(t);
  r.resize(ancho, ' ');
  return r;
}

// The last punch column of a row that holds a punch; 0 when it has none.
size_t UltimaFichada(const ListaDelDia& l, size_t fila) {
  // Column 0 is the name, so 0 cannot be mistaken for a punch column. The row is indexed directly
  // and must exist.
  const auto& f = l.filas[fila];
  for (size_t c = f.size(); c > kPrimeraFichadaDia; --c)
    if (!Trim(f[c - 1]).empty()) return c - 1;
  return 0;
}

// Writes `texto` from print column `columna` (from 1).
void Colocar(std::string& linea, size_t columna, const std::string& texto) {
  // Only pads, never cuts: a text already past `columna` is continued where it ends, which pushes
  // the new one to the right.
  if (linea.size() < columna - 1) linea.resize(columna - 1, ' ');
  linea += texto;
}

}  // namespace

std::vector<std::string> TextoFichadasDelDia(const ListaDelDia& lista, const std::string& empresaNombre,
                                             const std::string& empresaLinea2, const TablaTextos& textos) {
  size_t anchoTarjeta = 8;
  for (size_t r = 1; r < lista.filas.size(); ++r)
    anchoTarjeta = std::max(anchoTarjeta, Trim(lista.Celda(r, kColumnaTarjetaDia)).size());
  // The extra card width moves everything to its right. With a widest card of 10, `mas` is 2: the
  // punches start at column 53 instead of 51 and the separator has 71 dashes instead of 69.
  const size_t mas = anchoTarjeta - 8;
  const std::string separador = std::string(4, ' ') + std::string(69 + mas, '-');

  std::vector<std::string> l;
  l.push_back("    " + empresaNombre);
  l.push_back("    " + empresaLinea2);
  l.push_back("   " + lista.titulo);
  l.push_back(separador);
  std::string titulos;
  Colocar(titulos, 5, textos[kTextoNombre]);
  Colocar(titulos, 31, textos[kTextoLegajo]);
  Colocar(titulos, 42, textos[kTextoTarjeta]);
  Colocar(titulos, 51 + mas, textos[kTextoTitulosFichadas]);
  l.push_back(titulos);
  l.push_back(separador);
  for (size_t r = 1; r < lista.filas.size(); ++r) {
    // These widths must agree with the title columns: 4 blanks put the name at 5, 25 + 1 more put
    // the employee number at 31, and 10 + 1 more put the card at 42.
    const std::string clave = "    " + Ajustar(lista.Celda(r, kColumnaNombreDia), 25) + " " +
                              Ajustar(lista.Celda(r, kColumnaLegajoDia), 10) + " " +
                              Ajustar(lista.Celda(r, kColumnaTarjetaDia), anchoTarjeta) + " ";
    const size_t ultima = UltimaFichada(lista, r);
    if (ultima == 0) l.push_back(clave);
    // Six punches fill columns 3 to 8: the first line takes 3 to 6, the second 7 and 8 behind
    // blanks as wide as the key.
    for (size_t c = kPrimeraFichadaDia; ultima != 0 && c <= ultima; c += 4) {
      std::string linea = c == kPrimeraFichadaDia ? clave : std::string(clave.size(), ' ');
      for (size_t k = 0; k < 4 && c + k <= ultima; ++k) linea += Ajustar(lista.Celda(r, c + k), 5) + " ";
      l.push_back(linea);
    }
  }
  l.push_back(separador);
  l.emplace_back();
  l.emplace_back();
  return l;
}

void ImprimirFichadasDelDia(const ListaDelDia& lista, const TablaTextos& textos, Impresora& imp) {
  FuenteImpresion f;
  f.nombre = "Arial";
  f.puntos = kPuntosDia;
  int64_t y = 0;
  int contador = 0;
  auto texto = [&](int64_t x, const std::string& t) {
    const std::string limpio = Trim(t);
    if (!limpio.empty()) imp.Texto(x, y, limpio);
  };
  // Draws from the current `y`, so a new page must reset it first. It leaves the plain font set
  // and the line counter at 0.
  auto encabezado = [&] {
    f.negrita = true;
    imp.Fuente(f);
    texto(900, lista.titulo);
    y += 2 * kAltoRenglonDia;
    texto(900, textos[kTextoNombre]);
    texto(4200, textos[kTextoTarjeta]);
    texto(5400, textos[kTextoLegajo]);
    texto(6600, textos[kTextoEntro]);
    texto(7350, textos[kTextoSalio]);
    texto(8100, textos[kTextoEntro]);
    texto(8850, textos[kTextoSalio]);
    y += 2 * kAltoRenglonDia;
    f.negrita = false;
    imp.Fuente(f);
    contador = 0;
  };

  encabezado();
  for (size_t r = 1; r < lista.filas.size(); ++r) {
    const size_t ultima = UltimaFichada(lista, r);
    size_t c = kPrimeraFichadaDia;
    // The body runs before the test so that a row without punches, whose `ultima` is 0, still
    // prints its employee.
    do {
      // A counter of 0 means the line is the first below a header, so a continued row is named
      // again there.
      if (c == kPrimeraFichadaDia || contador == 0) {
        texto(900, lista.Celda(r, kColumnaNombreDia));
        texto(4200, lista.Celda(r, kColumnaTarjetaDia));
        texto(5400, lista.Celda(r, kColumnaLegajoDia));
      }
      // Steps of 750 from 6600 put the punches under the four titles at 6600, 7350, 8100 and 8850.
      for (size_t k = 0; k < 4 && c + k <= ultima; ++k) texto(6600 + 750 * static_cast<int64_t>(k), lista.Celda(r, c + k));
      y += kAltoRenglonDia;
      if (++contador == kLineasPaginaDia) {
        imp.NuevaPagina();
        y = 0;
        encabezado();
      }
      c += 4;
    } while (c <= ultima);
  }
}

}  // namespace vw
