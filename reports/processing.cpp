/*
 * Checks whether a period can be processed, builds one employee's sheet and writes the panel's
 * caption. The sheet is filled in stages, each working on what the earlier ones left in it, and
 * the caption is then read from the finished sheet.
 */
#include "reports/processing.h"

#include "platform/runtime.h"
#include "reports/day_hours.h"
#include "reports/gathering.h"

namespace vw {
namespace {

constexpr int kTextoMarcacionesMes = 1192;
constexpr int kTextoMarcacionesDel = 1193;
constexpr int kTextoAl = 1194;
constexpr int kTextoParentesis = 807;

}  // namespace

// The first check that fails decides the answer, so with several problems the operator is told of
// one at a time.
RechazoProceso ValidarProceso(bool modoMes, bool mesElegido, int cantidadLegajos, const Periodo& periodo,
                              int seleccionados) {
  if (modoMes && !mesElegido) return RechazoProceso::SinMes;
  if (cantidadLegajos == 0) return RechazoProceso::SinLegajos;
  if (!periodo.Valido()) return RechazoProceso::PeriodoInvalido;
  if (seleccionados == 0) return RechazoProceso::SinSeleccion;
  return RechazoProceso::Ninguno;
}

Planilla ProcesarEmpleado(const Legajo& empleado, const Periodo& periodo, const DatosMaestros& maestros,
                          const OpcionesPlanilla& opciones, LecturaDiarios& lectura, const NombresFecha& nombres) {
  Planilla p = ArmarGrillaPeriodo(periodo, maestros.feriados, nombres);
  p.NombreActual = empleado.Nombre;
  p.LegajoActual = empleado.NumeroLegajo;
  p.TarjetaActual = empleado.Tarjeta;
  p.CodigoHorarioActual = empleado.Horario;
  // The schedule is looked up by card, while the code stored above is the one in the employee's
  // own record.
  p.HorarioActual = HorarioDeTarjeta(maestros, empleado.Tarjeta);
  p.opciones = opciones;
  // Punches come before the computation, which receives nothing but the sheet: the period,
  // schedule, options and punches must all be in it by then.
  TraerFichadasDelPeriodo(p, lectura);
  Recalcular(p);
  return p;
}

std::string TituloPanelFichadas(const TablaTextos& textos, bool modoMes, std::string_view mesElegido,
                                const Planilla& p) {
  std::string t;
  if (modoMes) {
    t = textos[kTextoMarcacionesMes] + std::string(mesElegido);
  } else {
    // Only the fixed texts come from the table; the dates are those of the sheet, not of the
    // current selection.
    t = textos[kTextoMarcacionesDel] + FechaLarga(p.periodo.desde) + textos[kTextoAl] + FechaLarga(p.periodo.hasta);
  }
  // A sheet not yet processed has no employee to show, so the caption ends at the period.
  if (p.procesada)
    t += " = " + p.NombreActual + textos[kTextoParentesis] + Trim(p.LegajoActual) + ")  " + p.CodigoHorarioActual;
  return t;
}

}  // namespace vw
