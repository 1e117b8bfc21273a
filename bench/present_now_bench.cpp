// The present-now list refreshing while today's daily file grows: 2,000
// employees, a file of 1,000 to 100,000 lines, five punches appended
// before each refresh. The list follows the file, so a refresh reads what
// was appended since the last one and its time should stay flat however
// long the file already is; a list opened afresh at each refresh (what
// reading the whole file costs) is measured beside it for comparison.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/runtime.h"
#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"
#include "reports/present_now.h"

namespace vw {
namespace {

constexpr int kEmpleados = 2000;
constexpr int kPorRefresco = 5;
constexpr int64_t kHoy = 45429;  // 17/05/2024

struct Sitio {
  EntornoPrueba ep;
  std::filesystem::path diario;
  int escritas = 0;

  explicit Sitio(int lineas) {
    std::string legajos;
    for (int i = 0; i < kEmpleados; ++i)
      legajos += Cero(50000 + i, 10) + "EMPLEADO " + Cero(i, 5) + std::string(15, ' ') + "\r\n";
    ep.Escribir("Emples00.txt", legajos);
    ep.Escribir("ACU/MN240517.ACU", "");
    diario = ep.entorno.Archivo("ACU/MN240517.ACU");
    Agregar(lineas);
  }

  void Agregar(int n) {
    std::vector<std::string> lineas;
    for (int k = 0; k < n; ++k, ++escritas) {
      const int minuto = (escritas / kEmpleados) % (24 * 60);
      lineas.push_back(Cero(50000 + escritas % kEmpleados, 10) + " 17/05/24 " + Cero(minuto / 60, 2) + ":" +
                       Cero(minuto % 60, 2) + " 00001 " + (escritas / kEmpleados % 2 ? "21" : "20"));
    }
    AgregarLineas(diario, lineas);
  }
};

void RefrescarSiguiendo(benchmark::State& state) {
  Sitio sitio(static_cast<int>(state.range(0)));
  PresentesAhora lista(CargarTodosLosLegajos(sitio.ep.temporal.Ruta()));
  lista.Refrescar(sitio.ep.entorno, "ACU\\", kHoy);
  uint64_t bytes = 0;
  for (auto _ : state) {
    sitio.Agregar(kPorRefresco);
    const auto inicio = std::chrono::steady_clock::now();
    const ResultadoRefresco r = lista.Refrescar(sitio.ep.entorno, "ACU\\", kHoy);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
    bytes += r.bytesLeidos;
    benchmark::DoNotOptimize(r);
  }
  state.counters["bytes/refresco"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(RefrescarSiguiendo)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

void RefrescarLeyendoTodo(benchmark::State& state) {
  Sitio sitio(static_cast<int>(state.range(0)));
  const auto filas = CargarTodosLosLegajos(sitio.ep.temporal.Ruta());
  uint64_t bytes = 0;
  for (auto _ : state) {
    sitio.Agregar(kPorRefresco);
    PresentesAhora lista(filas);
    const auto inicio = std::chrono::steady_clock::now();
    const ResultadoRefresco r = lista.Refrescar(sitio.ep.entorno, "ACU\\", kHoy);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
    bytes += r.bytesLeidos;
  }
  state.counters["bytes/refresco"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(RefrescarLeyendoTodo)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(100)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vw

BENCHMARK_MAIN();
