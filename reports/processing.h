#pragma once
// The "Procesar" command of the punch panel (`ProceseFich_Click`): its
// refusals, and the month sheet of one employee, gathered and computed.
#include <string>
#include <string_view>

#include "core/texts/tabla_textos.h"
#include "masterdata/master_data.h"
#include "reports/daily_index.h"
#include "reports/month_sheet.h"

namespace vw {

// Why "Procesar" computes nothing; each is a text of the table.
enum class RechazoProceso {
  Ninguno,
  SinMes = 695,           // "No está seleccionado el mes de proceso"
  SinLegajos = 805,       // "No existen legajos declarados"
  PeriodoInvalido = 806,  // "El intervalo seleccionado no es válido"
  SinSeleccion = 1108,    // "Seleccione un empleado antes de listar"
};

// The checks in their order: in the month listing a month must be chosen,
// the employee list must not be empty, the period must hold 1 to 31 days
// and an employee must be ticked.
RechazoProceso ValidarProceso(bool modoMes, bool mesElegido, int cantidadLegajos, const Periodo& periodo,
                              int seleccionados);

// The month sheet of one employee for the period: the rows, the employee's
// schedule (by his card, `Get_Horario`), his punches and observations, the
// hours, totals and marks. The daily files come from `lectura`, which one
// command shares among all its employees.
Planilla ProcesarEmpleado(const Legajo& empleado, const Periodo& periodo, const DatosMaestros& maestros,
                          const OpcionesPlanilla& opciones, LecturaDiarios& lectura,
                          const NombresFecha& nombres = NombresFecha{});

// The caption of the punch panel: text 1192 and the chosen month in the
// month listing, text 1193, the first day, text 1194 and the last day in
// the period listing; then, once an employee is shown, " = ", the name,
// " (", the employee number, ")", two blanks and the schedule code.
std::string TituloPanelFichadas(const TablaTextos& textos, bool modoMes, std::string_view mesElegido,
                                const Planilla& p);

}  // namespace vw
