// A month of attendance for every employee of a company: 1,000 employees
// with 4 punches a day, read from the month's 31 daily files (4,000 lines
// each) and computed into 1,000 month sheets. One reading of the files
// serves the whole command, so the lines parsed stay those of the month's
// files (plus the day before and after, absent here), not three files per
// employee and day.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "masterdata/master_data.h"
#include "masterdata/work_schedule.h"
#include "platform/runtime.h"
#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"
#include "reports/daily_index.h"
#include "reports/processing.h"

namespace vw {
namespace {

constexpr int kEmpleados = 1000;
constexpr int kDias = 31;

std::string Horario() {
  PantallaHorario h;
  h.DescriHorario = "Oficina";
  h.CodeHorario = "OF";
  const char* horas[] = {"08", "00", "12", "00", "13", "00", "17", "00"};
  for (size_t d = 0; d < 5; ++d)
    for (size_t i = 0; i < 8; ++i) h.Horafich[d * 8 + i] = horas[i];
  h.Tole = {"5", "5", "5"};
  h.ExtraTole = {"00", "30", "00", "30"};
  return GuardeHorario(h);
}

void MesDeLaEmpresa(benchmark::State& state) {
  EntornoPrueba ep;
  DatosMaestros maestros;
  maestros.horarios.entradas[0] = Horario();
  for (int e = 1; e <= kEmpleados; ++e)
    maestros.legajos.Agregar(Legajo{"EMPLEADO " + Cero(e, 4), std::to_string(e), std::to_string(10000 + e), "OF"});
  maestros.legajos.Ordenar();

  const int64_t desde = NumeroDia(2024, 3, 1);
  const Periodo periodo{desde, desde + kDias - 1};
  std::filesystem::create_directories(ep.temporal.Ruta() / "ACU");
  const char* horas[] = {"07:58", "12:01", "12:59", "17:04"};
  for (int64_t d = periodo.desde; d <= periodo.hasta; ++d) {
    std::vector<std::string> lineas;
    lineas.reserve(kEmpleados * 4);
    for (const char* hora : horas)
      for (int e = 1; e <= kEmpleados; ++e)
        lineas.push_back(Cero(10000 + e, 10) + " " + FechaCorta(d) + " " + hora + " 00012 20");
    EscribirLineas(ep.temporal.Ruta() / "ACU" / ("MN" + FechaArchivo(d) + ".ACU"), lineas);
  }

  int64_t lineas = 0, archivos = 0, hojas = 0;
  for (auto _ : state) {
    LecturaDiarios lectura(ep.entorno, "ACU\\");
    for (int fila = 1; fila <= maestros.legajos.CantLegajos(); ++fila) {
      const Planilla p = ProcesarEmpleado(maestros.legajos[fila], periodo, maestros, {}, lectura);
      benchmark::DoNotOptimize(p.TotalNormal);
      ++hojas;
    }
    lineas = lectura.LineasLeidas();
    archivos = lectura.ArchivosLeidos();
  }
  state.counters["lineas_leidas"] = static_cast<double>(lineas);
  state.counters["archivos_pedidos"] = static_cast<double>(archivos);
  state.counters["hojas"] = benchmark::Counter(static_cast<double>(hojas), benchmark::Counter::kIsRate);
}
BENCHMARK(MesDeLaEmpresa)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vw

BENCHMARK_MAIN();
