/*
 * Renders one employee's sheet in two forms: TextoFichadasDelMes returns fixed-width lines for a
 * text file, ImprimirFichadasDelMes draws a page at fixed twip positions. Both read the cells
 * through Planilla::Texto and take their labels from the text table by slot number. The text form
 * pads its lines with Tabular and Derecha, so its columns line up only in a monospaced font. The
 * printed form collects the day observations while it draws the rows and prints them last, each
 * led by its row number.
 */
#include "reports/month_report.h"

#include "platform/runtime.h"
#include "reports/report_texts.h"
#include "punches/daily_line.h"
#include "reports/sheet_marks.h"

namespace vw {
namespace {

constexpr int kTextoTitulosTexto = 1045;
constexpr int kTextoTotales = 1046;
constexpr int kTextoFuente = 432;
constexpr int kTextoNegrita = 1167;
constexpr int kTextoModificada = 1168;
constexpr int kTextoItalica = 1169;
constexpr int kTextoAgregada = 1170;
constexpr int kTextoHorasNormales = 1171;
constexpr int kTextoHorasExcedentes = 1172;
constexpr int kTextoTitulosHoras = 1173;
constexpr int kTextoDia = 1060;
constexpr int kTextoEntra = 1174;
constexpr int kTextoSale = 1175;
constexpr int kTextoSabado = 1176;

const std::string kSangria(4, ' ');
// Must stay below kSangria, which it is built from: constants in one source file are initialised
// in order.
const std::string kSeparador = kSangria + std::string(59, '-');

// Right-aligned in `ancho`: blanks put in front, the last `ancho` kept.
std::string Derecha(const std::string& t, int ancho) { return Right(std::string(static_cast<size_t>(ancho), ' ') + t, ancho); }

// A tab to print column `columna` (from 1): a line already past it goes on
// at that column of a new line.
void Tabular(std::vector<std::string>& lineas, int columna) {
  const size_t hasta = static_cast<size_t>(columna - 1);
  // For column 40, `hasta` is 39: a line of 36 characters gets 3 blanks, one of 39 gets none and
  // one of 40 starts a new line. The vector must already hold a line.
  if (lineas.back().size() > hasta) lineas.emplace_back();
  lineas.back().append(hasta - lineas.back().size(), ' ');
}

// The last punch column of a row that holds a punch; 0 for none.
int UltimaFichada(const Planilla& p, int fila) {
  for (int c = kFichadasPorDia; c >= 1; --c)
    if (!p.Celda(fila, c)->Vacia()) return c;
  return 0;
}

// Monospaced type advances 0.6 of its size: 12 twips a character per point.
int64_t Avance(const FuenteImpresion& f, size_t caracteres) {
  // Ten characters at 9.5 points give 10 * 9.5 * 12 = 1140 twips; adding 0.5 rounds to the
  // nearest.
  return static_cast<int64_t>(static_cast<double>(caracteres) * f.puntos * 12.0 + 0.5);
}

bool EsDuracionCero(const std::string& t) { return MinutosDeHora(t) == 0; }

}  // namespace

std::string TextoPeriodoMes(const std::string& mesElegido) { return mesElegido; }

std::string TextoPeriodoRango(const TablaTextos& textos, const Periodo& periodo) {
  return FechaLarga(periodo.desde) + textos[textos_informe::kAl] + FechaLarga(periodo.hasta);
}

std::vector<std::string> TextoFichadasDelMes(const Planilla& p, const EncabezadoListado& e,
                                             const TablaTextos& textos) {
  std::vector<std::string> l;
  l.push_back(kSangria + e.EmpresaNombre);
  l.push_back(kSangria + e.EmpresaLinea2);
  l.push_back(kSangria + textos[textos_informe::kNombre] + Trim(p.NombreActual));
  l.push_back(kSangria + textos[textos_informe::kLegajo] + Trim(p.LegajoActual));
  if (e.periodo) l.push_back(kSangria + textos[textos_informe::kPeriodo] + *e.periodo);
  l.push_back(kSangria + textos[textos_informe::kTarjeta] + Trim(p.TarjetaActual));
  l.push_back(kSangria + textos[textos_informe::kHorario] + Trim(p.CodigoHorarioActual));
  l.push_back(kSeparador);
  l.push_back(kSangria + textos[kTextoTitulosTexto]);
  l.push_back(kSeparador);
  for (int fila = 1; fila <= p.Filas(); ++fila) {
    const std::string dia = p.Texto(fila, 0);
    if (dia.empty()) continue;
    l.push_back(kSangria + dia + "  ");
    const int ultima = UltimaFichada(p, fila);
    for (int c = 1; c <= ultima; ++c) {
      // Columns 5, 9, 13 and so on open a new line, whose 12 blanks match what precedes the first
      // punch: 4 of indent, 6 of a label like "lun 05" and 2 blanks.
      if (c % 4 == 1 && c != 1) l.push_back(std::string(12, ' '));
      // An empty cell before a later punch keeps its place.
      l.back() += Left(p.Texto(fila, c) + "     ", 5) + " ";
    }
    // Four punches of 6 characters after those 12 end at 36, so the hours fit on the last punch
    // line.
    Tabular(l, 40);
    l.back() += Derecha(p.Texto(fila, kColumnaNormales), 5) + "  " + Derecha(p.Texto(fila, kColumnaExcedentes), 5) +
                "  " + p.Texto(fila, kColumnaObservacion);
  }
  l.push_back(kSeparador);
  l.push_back(kSangria + textos[kTextoTotales]);
  // Starting at 39 with width 6, the totals end in columns 44 and 51, the same right edges as the
  // 5-wide hours that start at 40 and 47.
  Tabular(l, 39);
  l.back() += Derecha(p.TotalNormal, 6) + " " + Derecha(p.TotalExced, 6);
  l.push_back(kSeparador);
  l.emplace_back();
  l.emplace_back();
  return l;
}

void ImprimirFichadasDelMes(const Planilla& p, const EncabezadoListado& e, const TablaTextos& textos,
                            Impresora& imp) {
  FuenteImpresion f;
  f.nombre = textos[kTextoFuente].empty() ? std::string("Courier") : textos[kTextoFuente];
  // Changes the shared `f` before handing it to the printer, so Avance later measures with the
  // size last set. Styles left out of a call are turned off, not kept from the one before.
  auto fuente = [&](double puntos, bool negrita = false, bool cursiva = false, bool subrayado = false) {
    f.puntos = puntos;
    f.negrita = negrita;
    f.cursiva = cursiva;
    f.subrayado = subrayado;
    imp.Fuente(f);
  };
  auto caja = [&](int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    imp.Linea(x1, y1, x2, y1);
    imp.Linea(x2, y1, x2, y2);
    imp.Linea(x2, y2, x1, y2);
    imp.Linea(x1, y2, x1, y1);
  };

  // Frames.
  caja(1000, 600, 11120, 11700);
  imp.Linea(1000, 1800, 11120, 1800);
  imp.Linea(1000, 2190, 11120, 2190);
  caja(1000, 11700, 11120, 14400);
  imp.Linea(6060, 600, 6060, 1800);
  imp.Linea(1800, 1800, 1800, 11700);
  imp.Linea(7920, 1800, 7920, 11700);

  // Header.
  fuente(9.5, true);
  imp.Texto(1200, 700, e.EmpresaNombre);
  imp.Texto(6260, 700, Left(p.NombreActual, 30));
  fuente(9.5);
  imp.Texto(1200, 940, e.EmpresaLinea2);
  imp.Texto(6260, 940, textos[textos_informe::kLegajo] + Trim(p.LegajoActual));
  imp.Texto(1200, 1420, textos[textos_informe::kPeriodo] + e.periodo.value_or(""));
  imp.Texto(6260, 1180, textos[textos_informe::kTarjeta] + Trim(p.TarjetaActual));
  imp.Texto(6260, 1420, textos[textos_informe::kHorario] + Trim(p.CodigoHorarioActual));

  // Legend: one line, each piece where the one before it ends.
  if (!p.opciones.NoResaltarCorrecciones) {
    int64_t x = 1200;
    auto pieza = [&](const std::string& t, bool negrita, bool cursiva) {
      fuente(9.5, negrita, cursiva);
      imp.Texto(x, 14100, t);
      x += Avance(f, t.size());
    };
    pieza(textos[kTextoNegrita], true, false);
    pieza(textos[kTextoModificada] + "   ", false, false);
    pieza(textos[kTextoItalica], false, true);
    pieza(textos[kTextoAgregada], false, false);
  }

  // Totals.
  fuente(9.5);
  imp.Texto(1200, 11850, textos[kTextoHorasNormales]);
  imp.Texto(1200, 12150, textos[kTextoHorasExcedentes]);
  fuente(9.5, true);
  imp.Texto(3720, 11850, Derecha(p.TotalNormal, 6));
  imp.Texto(3720, 12150, Derecha(p.TotalExced, 6));

  // Column headings.
  fuente(8);
  imp.Texto(1200, 1900, textos[kTextoDia]);
  // Heading pair k stands over punch columns 2k - 1 and 2k: k = 1 gives 1920 and 2520, the same as
  // 1320 + 600 * c for c = 1 and 2.
  for (int k = 1; k <= 5; ++k) {
    imp.Texto(720 + 1200 * k, 1900, textos[kTextoEntra]);
    imp.Texto(1320 + 1200 * k, 1900, textos[kTextoSale]);
  }
  imp.Texto(7980, 1900, textos[kTextoTitulosHoras]);

  // Days.
  std::string observaciones;
  const std::string sabado = textos[kTextoSabado];
  for (int r = 1; r <= p.Filas(); ++r) {
    // Row 1 prints at 2430 and row 31 at 11430, above the frame's lower edge at 11700.
    const int64_t y = 2130 + 300 * int64_t{r};
    const std::string dia = p.Texto(r, 0);
    if (!Trim(dia).empty()) {
      fuente(8, false, false, p.Dia(r).tipo == TipoDia::Feriado);
      imp.Texto(1140, y, Left(dia, 2) + "-" + Right(dia, 2));
      // The first character of the day cell is compared with that of the text slot; an empty slot
      // draws no rules. The rule lies 195 twips below the row's text position.
      if (!sabado.empty() && dia[0] == sabado[0]) imp.Linea(1000, 2325 + 300 * int64_t{r}, 11120, 2325 + 300 * int64_t{r});
    }
    for (int c = 1; c <= kFichadasPorDia; ++c) {
      const std::string hora = p.Texto(r, c);
      if (Trim(hora).empty()) continue;
      const bool agregada = Cursiva(p, r, c), modificada = Negrita(p, r, c);
      fuente(8, modificada, agregada, agregada || modificada);
      imp.Texto(1320 + 600 * int64_t{c}, y, hora);
    }
    fuente(8, true, true);
    const std::string normales = p.Texto(r, kColumnaNormales), excedentes = p.Texto(r, kColumnaExcedentes);
    // A zero duration is left blank on paper, while the text lines carry it as the sheet has it.
    if (!Trim(normales).empty() && !EsDuracionCero(normales)) imp.Texto(7980, y, normales);
    if (!Trim(excedentes).empty() && !EsDuracionCero(excedentes)) imp.Texto(8640, y, excedentes);
    // The number is the row, which also leads the matching observation below: row 7 shows "Ver
    // (7)" and its text starts with "(7): ".
    if (!Trim(p.Texto(r, kColumnaObservacion)).empty()) imp.Texto(9300, y, "Ver (" + std::to_string(r) + ")");
    if (!p.Dia(r).ObservacionDelDia.empty())
      observaciones += "(" + std::to_string(r) + "): " + p.Dia(r).ObservacionDelDia + " - ";
  }

  // Observations, 100 characters a line.
  fuente(8);
  // Each pass prints up to 100 characters, cutting inside a word if need be, and shortens the
  // string until it is empty: 250 characters make lines of 100, 100 and 50.
  for (int64_t k = 0; !observaciones.empty(); ++k) {
    imp.Texto(1200, 12450 + 300 * k, Left(observaciones, 100));
    observaciones = observaciones.size() > 100 ? observaciones.substr(100) : std::string();
  }
}

}  // namespace vw
