// The clean-up of the lost-punch file "Perdidas.txt" once a clock's capture
// is safe: the clock's lines are found (LeerPerdidas) and leave the file
// (QuitarDePerdidas, one atomic rewrite), at 1,000, 16,000 and 80,000 lines.
//   - "un_reloj": every line is the clock's own;
//   - "intercaladas": the lines of 8 clocks taken in turn, the clean-up of
//     one of them (1/8 of the lines leave, the rest are written back).
// "us_linea" is the time per line of the file: it stays flat when the
// clean-up grows in line with the file.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/runtime.h"
#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"
#include "punches/capture_files.h"
#include "punches/punch_output.h"

namespace vw {
namespace {

constexpr int kRelojesIntercalados = 8;

std::string Serie(int reloj) { return Cero(101 + reloj, 5); }

// Line i of a clock: a card, a date and time that move on with i.
std::string Linea(int i, int reloj) {
  return Cero(1 + (i * 37) % 99991, 5) + " " + Cero(1 + (i / 1440) % 28, 2) + "/06/24 " +
         Cero((i / 60) % 24, 2) + ":" + Cero(i % 60, 2) + " " + Serie(reloj) + " 20";
}

void LimpiarPerdidas(benchmark::State& state) {
  const int lineas = static_cast<int>(state.range(0));
  const int relojes = static_cast<int>(state.range(1));
  std::vector<std::string> archivo;
  archivo.reserve(static_cast<size_t>(lineas));
  for (int i = 0; i < lineas; ++i) archivo.push_back(Linea(i / relojes, i % relojes));
  EntornoPrueba ep;
  const auto ruta = ep.entorno.Archivo(kArchivoPerdidas);
  const std::string serie = Serie(0);
  size_t quitadas = 0;
  double segundos = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!EscribirLineas(ruta, archivo)) {
      state.SkipWithError("no se pudo escribir Perdidas.txt");
      break;
    }
    state.ResumeTiming();
    const auto inicio = std::chrono::steady_clock::now();
    const RelojSinBorrar reloj(serie);
    const Perdidas p = LeerPerdidas(ep.entorno, reloj);
    if (!QuitarDePerdidas(ep.entorno, reloj, p.propias)) {
      state.SkipWithError("no se pudo limpiar Perdidas.txt");
      break;
    }
    segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    quitadas = p.propias.size();
  }
  if (quitadas != static_cast<size_t>((lineas + relojes - 1) / relojes))
    state.SkipWithError("no salieron las lineas del reloj");
  state.counters["lineas"] = lineas;
  state.counters["quitadas"] = static_cast<double>(quitadas);
  state.counters["us_linea"] =
      1e6 * segundos / (static_cast<double>(lineas) * static_cast<double>(state.iterations()));
}

BENCHMARK(LimpiarPerdidas)
    ->ArgNames({"lineas", "relojes"})
    ->Args({1000, 1})
    ->Args({16000, 1})
    ->Args({80000, 1})
    ->Args({1000, kRelojesIntercalados})
    ->Args({16000, kRelojesIntercalados})
    ->Args({80000, kRelojesIntercalados})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vw

BENCHMARK_MAIN();
