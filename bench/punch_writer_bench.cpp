// Time per capture line of the punch-file writer, with a full translation
// table (10,000 pairs) and a 5,000-card employee map, for captures of 1,000,
// 10,000 and 100,000 lines. The map and the table are indexed once per
// write, so the time per line should stay flat as the capture grows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "config/clock_record.h"
#include "platform/runtime.h"
#include "platform/testing/entorno_prueba.h"
#include "punches/punch_writer.h"

namespace vw {
namespace {

constexpr int kParesTraduccion = 10000;
constexpr int kTarjetasMapa = 5000;

void EscribirFichadas(benchmark::State& state) {
  const int lineas = static_cast<int>(state.range(0));
  EntornoPrueba ep;

  // A capture of cards from the map (and a few outside it), every code kept.
  std::string captura;
  captura.reserve(static_cast<size_t>(lineas) * 32);
  const char* codigos[] = {"20", "21", "22", "F1", "01", "MV"};
  for (int i = 0; i < lineas; ++i) {
    captura += Cero(1 + (i * 7) % (kTarjetasMapa + 100), 8);
    captura += " 05/03/24 ";
    captura += Cero((i / 60) % 24, 2) + ":" + Cero(i % 60, 2);
    captura += " 12345 ";
    captura += codigos[i % 6];
    captura += "\r\n";
  }
  ep.Escribir("RelojTmp.txt", captura);

  std::string mapa;
  for (int t = 1; t <= kTarjetasMapa; ++t) mapa += std::to_string(t) + "=L" + std::to_string(t) + "\r\n";
  ep.Escribir("Crd2Leg.dat", mapa);

  // Pairs of 100 clocks, 100 codes each; this clock's pairs come last.
  TablaDeCambios tabla;
  for (int i = 0; i < kParesTraduccion; ++i) {
    const int reloj = 99 - i / 100;
    tabla.Agregar(Cero(i % 100, 2), Cero(12345 + reloj, 5) + ":T" + Cero(i % 100, 2));
  }

  ConfiguracionReloj reloj;
  reloj[campo::NumeroSerie] = "12345";
  reloj[campo::FormatoRegistro] = "31 0\\llllll tttttttt dd/mm/yy hh:mm rrrrr ccc  (Prueba)";
  EstadoEspera espera;
  EstadoEscritor estado;
  ContextoEscritor cx{ep.entorno, espera, estado, reloj, tabla, "", {}};

  int64_t escritas = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(ep.entorno.Archivo("FICHADAS.TXT"));
    state.ResumeTiming();
    std::string nombre = "FICHADAS.TXT";
    const auto r = Pasar_A_Archivo_De_Proceso(cx, "RelojTmp.txt", nombre, Modelo::Kora, "", "");
    if (!r.ok) {
      state.SkipWithError("the write failed");
      break;
    }
    escritas += r.lineasEscritas;
  }
  state.SetItemsProcessed(state.iterations() * lineas);
  state.counters["por_linea"] = benchmark::Counter(
      static_cast<double>(state.iterations() * lineas),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["escritas"] =
      benchmark::Counter(static_cast<double>(escritas), benchmark::Counter::kAvgIterations);
}

BENCHMARK(EscribirFichadas)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vw

BENCHMARK_MAIN();
