/*
 * Turns the punches of a sheet row into normal and excess hours, then into period totals and
 * anomaly marks. ComputarHorasDelDia writes each day's hours as text, and Sumarizar reads that
 * text back, so it must run after the rows are computed; Recalcular keeps that order. All
 * arithmetic is in whole minutes, with -1 standing for a cell without a usable time.
 */
#include "reports/day_hours.h"

#include <algorithm>
#include <string>

#include "platform/runtime.h"
#include "punches/daily_line.h"
#include "reports/punch_record.h"
#include "reports/schedule_fields.h"

namespace vw {
namespace {


// Minutes of an "HH:mm" cell of columns 51 and 52.
int MinutosDeTotal(std::string_view t) {
  return static_cast<int>(RedondeoBancario(Val(Left(t, 2)))) * 60 +
         static_cast<int>(RedondeoBancario(Val(Right(t, 2))));
}

// Hours are padded to two digits but not cut: 485 minutes give "08:05" and 6000 give "100:00".
std::string Total(int minutos) {
  std::string horas = std::to_string(minutos / 60);
  if (horas.size() < 2) horas.insert(0, 2 - horas.size(), '0');
  return horas + ":" + Cero(minutos % 60, 2);
}

// Midnight is a valid 0, so callers must test for a negative result, not for zero.
int MinutosDeCelda(const Planilla& p, int fila, int columna) {
  const Fichada* f = p.Celda(fila, columna);
  return f->Vacia() ? -1 : MinutosDeHora(HoraDeRegistro(f->registro));
}

Anomalia Marca(const Planilla& p, int fila, int columna, std::string_view programada, bool esEntrada,
               int tolerancia) {
  const Fichada* f = p.Celda(fila, columna);
  // Tested before emptiness and before the time, so a justification wins over the other marks.
  if (JustificaAnomalia(f->registro)) return Anomalia::Justificada;
  if (f->Vacia()) return Anomalia::Falta;
  const int t = MinutosDeCelda(p, fila, columna);
  // A filled cell whose time cannot be read is neither missing nor late, so it gets no mark.
  if (t < 0) return Anomalia::Ninguna;
  const int limite = MinutosHHMM(programada);
  // The limit itself is still on time: for an entry at minute 480 with tolerance 10, 490 passes
  // and 491 is out.
  const bool fuera = esEntrada ? t > limite + tolerancia : t < limite - tolerancia;
  return fuera ? Anomalia::FueraDeHorario : Anomalia::EnHorario;
}

}  // namespace

void ComputarHorasDelDia(Planilla& p, int fila) {
  DiaPlanilla& d = p.Dia(fila);
  const int wd = DiaSemanaLunes(d.dia);
  const bool feriado = d.tipo == TipoDia::Feriado;
  // An empty slot makes the scheduled time 0 on a holiday, so work that reaches the minimum counts
  // wholly as excess.
  const std::string franja = feriado ? std::string() : FranjaDelDia(p.HorarioActual, wd);
  const int maximo = feriado ? 0 : GetTV(CampoMaximoDiario(p.HorarioActual, wd));
  const int tolerancia = ToleranciaExcedente(p.HorarioActual);
  const int modulo = ModuloExcedente(p.HorarioActual);
  const int minimo = MinimoExcedente(p.HorarioActual);

  int programado = 0;
  for (int64_t k = 1; k <= static_cast<int64_t>(franja.size()); k += 8) {
    const int entra = GetTV(Mid(franja, k, 4));
    const int sale = GetTV(Mid(franja, k + 4, 4));
    // The slot holds 8 characters a pair, entry then exit. An exit below its entry falls on the
    // next day: 1320 to 360 gives 360 - 1320 + 1440 = 480.
    programado += sale - entra + (sale < entra ? 1440 : 0);
  }

  int trabajado = 0;
  for (int c = 1; c < kFichadasPorDia; c += 2) {
    const int entra = MinutosDeCelda(p, fila, c);
    const int sale = MinutosDeCelda(p, fila, c + 1);
    // Half a pair adds nothing; the later pairs still count.
    if (entra < 0 || sale < 0) continue;
    trabajado += sale - entra + (entra > sale ? 1440 : 0);
  }

  d.computado = true;
  d.normales.clear();
  d.excedentes.clear();
  // The excess text was cleared above, so this early return leaves it empty and puts all the time
  // in the normal hours.
  if (trabajado <= programado || trabajado - programado + tolerancia < minimo) {
    if (trabajado != 0) d.normales = HorasMinutos(trabajado);
    return;
  }
  if (programado > 0) d.normales = HorasMinutos(programado);
  const int margen = trabajado - programado + tolerancia;
  // The division drops the incomplete module: 600 worked, 540 scheduled and tolerance 5 leave 65,
  // and a module of 15 makes that 60. A module of 0 must not reach the division.
  int exceso = modulo > 0 ? std::max(0, margen / modulo * modulo) : 0;
  // Without a slot the cap is skipped; a holiday's maximum is 0 and would erase its excess.
  if (!franja.empty() && exceso > maximo) exceso = maximo;
  d.excedentes = HorasMinutos(exceso);
}

void ChequearAnormalidades(Planilla& p, int fila) {
  DiaPlanilla& d = p.Dia(fila);
  d.anomalias.fill(Anomalia::Ninguna);
  const std::string franja = FranjaDelDia(p.HorarioActual, DiaSemanaLunes(d.dia));
  const int tarde = ToleranciaLlegadaTarde(p.HorarioActual);
  const int anticipada = ToleranciaSalidaAnticipada(p.HorarioActual);
  // Takes whole pairs only. Marks are indexed from 0 and punch columns from 1, so pair j uses
  // marks 2j and 2j + 1 for columns 2j + 1 and 2j + 2.
  for (int j = 0; 8 * j + 8 <= static_cast<int>(franja.size()); ++j) {
    const std::string entrada = Mid(franja, 8 * j + 1, 4);
    const std::string salida = Mid(franja, 8 * j + 5, 4);
    if (!Trim(entrada).empty())
      d.anomalias[static_cast<size_t>(2 * j)] = Marca(p, fila, 2 * j + 1, entrada, true, tarde);
    if (!Trim(salida).empty())
      d.anomalias[static_cast<size_t>(2 * j + 1)] = Marca(p, fila, 2 * j + 2, salida, false, anticipada);
  }
}

void Sumarizar(Planilla& p) {
  int normales = 0, excedentes = 0;
  for (int fila = 1; fila <= p.Filas(); ++fila) {
    const DiaPlanilla& d = p.Dia(fila);
    if (!d.normales.empty()) normales += MinutosDeTotal(d.normales);
    if (!d.excedentes.empty()) excedentes += MinutosDeTotal(d.excedentes);
    ChequearAnormalidades(p, fila);
  }
  p.TotalNormal = Total(normales);
  p.TotalExced = Total(excedentes);
}

void Recalcular(Planilla& p) {
  for (int fila = 1; fila <= p.Filas(); ++fila) ComputarHorasDelDia(p, fila);
  Sumarizar(p);
  BorrarColumnasDeMas(p);
}

}  // namespace vw
