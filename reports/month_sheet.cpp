/*
 * Builds the empty day rows of a period and answers what the grid shows in each cell. Rows and
 * punch columns count from 1, column 0 being the day, and Celda turns them into array positions.
 * ArmarGrillaPeriodo makes the rows; BorrarColumnasDeMas fits the visible pairs to the punches
 * present, and AgregarColumnas opens hidden ones one at a time.
 */
#include "reports/month_sheet.h"

#include "reports/punch_record.h"

namespace vw {

bool DiaPlanilla::TieneFichadas() const {
  for (const auto& f : fichadas)
    if (!f.Vacia()) return true;
  return false;
}

Fichada* Planilla::Celda(int fila, int columna) {
  if (!FilaValida(fila) || columna < 1 || columna > kFichadasPorDia) return nullptr;
  return &Dia(fila).fichadas[static_cast<size_t>(columna - 1)];
}

const Fichada* Planilla::Celda(int fila, int columna) const {
  return const_cast<Planilla*>(this)->Celda(fila, columna);
}

std::string Planilla::FechaDeFila(int fila) const { return FilaValida(fila) ? FechaLarga(Dia(fila).dia) : std::string(); }

std::string Planilla::Texto(int fila, int columna) const {
  if (!FilaValida(fila)) return {};
  const DiaPlanilla& d = Dia(fila);
  if (columna == 0) return d.etiqueta;
  // Celda returns null outside columns 1 to 50, which lets the hour and observation columns fall
  // through to the tests below.
  if (const Fichada* f = Celda(fila, columna)) return f->Vacia() ? std::string() : HoraDeRegistro(f->registro);
  if (columna == kColumnaNormales) return d.normales;
  if (columna == kColumnaExcedentes) return d.excedentes;
  if (columna == kColumnaObservacion) return d.ObservacionDelDia.empty() ? std::string() : std::string("X");
  return {};
}

Planilla ArmarGrillaPeriodo(const Periodo& periodo, const TablaFeriados& feriados, const NombresFecha& nombres) {
  Planilla p;
  p.periodo = periodo;
  if (!periodo.Valido()) return p;
  for (int64_t d = periodo.desde; d <= periodo.hasta; ++d) {
    DiaPlanilla dia;
    dia.dia = d;
    const FechaHora fecha = FechaDeDia(d);
    dia.etiqueta = Format(fecha, "ddd dd", nombres);
    // The holiday test comes first, so a holiday falling on a Sunday is marked Feriado, not
    // FinDeSemana.
    if (BuscarFeriado(feriados, fecha))
      dia.tipo = TipoDia::Feriado;
    else if (DiaSemanaLunes(d) >= 6)
      dia.tipo = TipoDia::FinDeSemana;
    p.dias.push_back(std::move(dia));
  }
  return p;
}

void BorrarColumnasDeMas(Planilla& p) {
  for (int par = 2; par < kParesDeColumnas; ++par) {
    const int c = 2 * par + 1;  // the pair's first column: 5, 7, ..., 49
    bool usado = false;
    // If the last punch of any row is in column 4 or 5, pair 5-6 shows and pair 7-8, which looks
    // at 6 and 7, stays hidden.
    for (int fila = 1; fila <= p.Filas() && !usado; ++fila)
      usado = !p.Celda(fila, c - 1)->Vacia() || !p.Celda(fila, c)->Vacia();
    p.parVisible[static_cast<size_t>(par)] = usado;
  }
  p.parVisible[0] = p.parVisible[1] = true;
}

bool AgregarColumnas(Planilla& p) {
  for (int par = 1; par < kParesDeColumnas; ++par) {
    if (!p.parVisible[static_cast<size_t>(par)]) {
      p.parVisible[static_cast<size_t>(par)] = true;
      return true;
    }
  }
  return false;
}

}  // namespace vw
