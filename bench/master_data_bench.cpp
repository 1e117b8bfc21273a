// Loading a company's employee file (read, split into fields, sorted by
// name) for 1,000 to 20,000 employees, and looking an employee up by card
// in those tables. The load should grow with the file (n log n for the
// sort) and the lookup stay flat: a card is found through a hash index.
#include <benchmark/benchmark.h>

#include <string>

#include "masterdata/master_data.h"
#include "platform/runtime.h"
#include "platform/testing/entorno_prueba.h"

namespace vw {
namespace {

// A file of `n` employees with names in no order and cards 1 to n.
void EscribirLegajos(const EntornoPrueba& ep, int n) {
  std::string archivo;
  archivo.reserve(static_cast<size_t>(n) * 62);
  for (int i = 1; i <= n; ++i) {
    const int mezcla = static_cast<int>((static_cast<long long>(i) * 7919) % n);
    archivo += LineaLegajo({"EMPLEADO " + Cero(mezcla, 6), std::to_string(i), Cero(i, 8), "ADM"}) + "\r\n";
  }
  ep.Escribir("Emples00.TXT", archivo);
}

void CargarLegajosArchivo(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  EntornoPrueba ep;
  EscribirLegajos(ep, n);
  DatosMaestros d;
  for (auto _ : state) {
    d.actual.EmpresaArchivoLegajos = "Emples00.dat";
    CargarLegajos(d, ep.entorno.carpeta);
    benchmark::DoNotOptimize(d.legajos.CantLegajos());
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(CargarLegajosArchivo)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

void BuscarPorTarjeta(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  EntornoPrueba ep;
  EscribirLegajos(ep, n);
  DatosMaestros d;
  d.actual.EmpresaArchivoLegajos = "Emples00.dat";
  CargarLegajos(d, ep.entorno.carpeta);
  BuscarLegajoPorTarjeta(d, "1");  // the index is built once, after the load
  int tarjeta = 0;
  for (auto _ : state) {
    tarjeta = tarjeta % n + 1;
    benchmark::DoNotOptimize(BuscarLegajoPorTarjeta(d, std::to_string(tarjeta)));
  }
  state.SetComplexityN(n);
}
BENCHMARK(BuscarPorTarjeta)->Arg(1000)->Arg(5000)->Arg(20000)->Complexity();

}  // namespace
}  // namespace vw

BENCHMARK_MAIN();
