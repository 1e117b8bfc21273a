/*
 * Derives titles, widths, fonts, colours and explanations of the month grid from the sheet alone,
 * without changing it. The font functions look up the punch through Punch, while backgrounds and
 * explanations start from the day's anomaly mark, found through MarcaDe. Colours and explanations
 * check the row first, then split the columns into the day cell, the punch cells and the columns
 * after them. That order matters, because the anomaly marks exist for punch columns only.
 */
#include "reports/sheet_marks.h"

#include "reports/punch_record.h"

namespace vw {
namespace {

// Gives null both for a cell the sheet does not have and for an empty punch, so the font functions
// need a single test before they read the record.
const Fichada* Punch(const Planilla& p, int fila, int columna) {
  const Fichada* f = p.Celda(fila, columna);
  return f && !f->Vacia() ? f : nullptr;
}

// Marks are stored from index 0 while punch columns count from 1, so column 1 reads mark 0.
// Callers must have dealt with column 0 and the columns past the punches, as neither has a mark.
Anomalia MarcaDe(const Planilla& p, int fila, int columna) {
  return p.Dia(fila).anomalias[static_cast<size_t>(columna - 1)];
}

constexpr int kTextoDia = 1060;
constexpr int kTextoEntro = 1061;
constexpr int kTextoSalio = 1062;
constexpr int kTextoNormales = 1063;
constexpr int kTextoExcedentes = 1064;
constexpr int kTextoEntra = 1174;
constexpr int kTextoSale = 1175;
constexpr int kTextoObservaciones = 590;

}  // namespace

std::string TituloColumna(const TablaTextos& textos, const Planilla& p, int columna) {
  if (columna == 0) return textos[kTextoDia];
  if (columna >= 1 && columna <= kFichadasPorDia) {
    const bool entrada = columna % 2 == 1;
    if (p.procesada) return textos[entrada ? kTextoEntro : kTextoSalio];
    return textos[entrada ? kTextoEntra : kTextoSale];
  }
  switch (columna) {
    case kColumnaNormales: return textos[kTextoNormales];
    case kColumnaExcedentes: return textos[kTextoExcedentes];
    case kColumnaObservacion: return textos[kTextoObservaciones];
    default: return {};
  }
}

int AnchoColumna(const Planilla& p, int columna) {
  // Both columns of an entry and exit pair share one flag: columns 1 and 2 give index 0, columns 3
  // and 4 give index 1. They are therefore shown or hidden together.
  if (columna >= 1 && columna <= kFichadasPorDia)
    return p.parVisible[static_cast<size_t>((columna - 1) / 2)] ? 660 : 0;
  if (columna == kColumnaNormales || columna == kColumnaExcedentes) return 990;
  if (columna == kColumnaObservacion) return 1200;
  return columna == 0 ? 660 : 0;
}

bool Negrita(const Planilla& p, int fila, int columna) {
  const Fichada* f = Punch(p, fila, columna);
  return f && !p.opciones.NoResaltarCorrecciones && EsModificada(f->registro);
}

bool Cursiva(const Planilla& p, int fila, int columna) {
  const Fichada* f = Punch(p, fila, columna);
  // A modified punch is excluded here, so bold and italic never apply to the same cell.
  return f && !p.opciones.NoResaltarCorrecciones && !EsModificada(f->registro) && EsAgregada(f->registro);
}

bool Subrayada(const Planilla& p, int fila, int columna) {
  const Fichada* f = Punch(p, fila, columna);
  return f && EsJustificada(f->registro);
}

uint32_t ColorFondo(const Planilla& p, int fila, int columna) {
  if (!p.FilaValida(fila)) return kColorInfo;
  const DiaPlanilla& d = p.Dia(fila);
  if (columna == 0) {
    switch (d.tipo) {
      case TipoDia::Feriado: return kColorFeriado;
      case TipoDia::FinDeSemana: return d.computado ? kColorFinDeSemanaComputado : kColorFinDeSemana;
      case TipoDia::Laborable: return kColorLaborable;
    }
  }
  if (columna > kFichadasPorDia) return kColorBoton;
  switch (MarcaDe(p, fila, columna)) {
    case Anomalia::Justificada: return kColorBlanco;
    case Anomalia::Falta: return kColorFalta;
    case Anomalia::FueraDeHorario: return kColorFueraDeHorario;
    case Anomalia::EnHorario: return kColorInfo;
    case Anomalia::Ninguna: break;
  }
  // Reached only when the day carries no anomaly mark for this column; a justified punch still
  // turns white then.
  return Subrayada(p, fila, columna) ? kColorBlanco : kColorInfo;
}

uint32_t ColorTexto(const Planilla& p, int fila, int columna) {
  if (!p.FilaValida(fila)) return kColorNegro;
  if (columna == 0) {
    const DiaPlanilla& d = p.Dia(fila);
    // These two day backgrounds, pure red and near black, take white text; the others keep black.
    const bool oscuro = d.tipo == TipoDia::Feriado || (d.tipo == TipoDia::FinDeSemana && d.computado);
    return oscuro ? kColorBlanco : kColorNegro;
  }
  return columna > kFichadasPorDia ? kColorTextoBoton : kColorNegro;
}

std::string Aclaracion(const Planilla& p, int fila, int columna, const TablaFeriados& feriados) {
  if (!p.FilaValida(fila)) return {};
  if (columna == 0) {
    if (p.Dia(fila).tipo != TipoDia::Feriado) return {};
    const Feriado* f = BuscarFeriado(feriados, FechaDeDia(p.Dia(fila).dia));
    return f ? f->Motivo : std::string();
  }
  if (columna > kFichadasPorDia) return {};
  const bool entrada = columna % 2 == 1;
  std::string anomalia;
  switch (MarcaDe(p, fila, columna)) {
    case Anomalia::Falta: anomalia = entrada ? "Falta entrada" : "Falta salida"; break;
    case Anomalia::FueraDeHorario: anomalia = entrada ? "LLeg\xF3 tarde" : "Sali\xF3 antes"; break;
    default: break;
  }
  std::string correccion;
  // Cursiva and Negrita both answer false while corrections are not singled out, so the
  // explanation then loses "Manual" and "Modificada" but keeps the anomaly.
  if (Cursiva(p, fila, columna))
    correccion = "Manual";
  else if (Negrita(p, fila, columna))
    correccion = "Modificada";
  if (!anomalia.empty() && !correccion.empty()) return anomalia + " - " + correccion;
  return anomalia.empty() ? correccion : anomalia;
}

}  // namespace vw
