// The canteen count over a month of daily files: 31 "MC" files in which
// every diner punches lunch and dinner at one of two canteen clocks, with
// some punches of cards that are no employee and of an unknown menu. Each
// file is read once and each line placed by two hash lookups (menu and
// card), so the time per line should stay flat from 250 diners to the
// sheet's limit of 2,000, the size of a large site.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "canteen/canteen_count.h"
#include "canteen/canteen_sheet.h"
#include "platform/runtime.h"
#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"

namespace vw {
namespace {

constexpr int kDias = 31;

void ContarMes(benchmark::State& state) {
  const int comensales = static_cast<int>(state.range(0));
  EntornoPrueba ep;
  TablaTextos textos;
  CargarTextosFijos(textos);
  CargarIdioma(textos, kIdiomaEspanol);

  EntradasPlanilla entradas;
  entradas.lectoresComedor = {"00900", "00901"};
  entradas.hayArchivoMenus = true;
  for (int m = 1; m <= 10; ++m)
    entradas.lineasMenus.push_back(Cero(m, 2) + "  12:00  15:00  MENU " + std::to_string(m) + "$" +
                                   std::to_string(m * 100) + ",50\\$" + std::to_string(m * 120));
  for (int i = 0; i < comensales; ++i)
    entradas.legajos.push_back(
        {"EMPLEADO " + std::to_string(i), std::to_string(1000 + i), std::to_string(50000 + i), ""});
  entradas.titulos = {"General", "Visitas"};

  int64_t lineasMes = 0;
  for (int d = 1; d <= kDias; ++d) {
    std::vector<std::string> lineas;
    // Lunch and dinner of every diner; one card in fifty is no employee and
    // one punch in a hundred has a menu the file does not hold.
    for (int i = 0; i < comensales * 2; ++i) {
      const int tarjeta = (i % 50 == 0 ? 90000 : 50000) + i / 2;
      const std::string menu = i % 100 == 7 ? "44" : Cero(1 + (i + d) % 10, 2);
      lineas.push_back(Cero(tarjeta, 10) + " " + Cero(d, 2) + "/05/24 " + (i % 2 ? "21:00" : "12:30") + " " +
                       (i % 3 ? "00900" : "00901") + " " + menu + (i % 7 ? "" : "02"));
    }
    lineasMes += static_cast<int64_t>(lineas.size());
    ep.Escribir("ACU/MC2405" + Cero(d, 2) + ".ACU", UnirLineas(lineas));
  }

  const PedidoConteo pedido{"ACU\\", "MC", entradas.lectoresComedor,
                            {FechaHora{2024, 5, 1, 0, 0, 0}, FechaHora{2024, 5, 31, 0, 0, 0}}};
  for (auto _ : state) {
    PlanillaComedor planilla = ArmarPlanilla(entradas, textos);
    const ResultadoConteo r = ContarConsumos(ep.entorno, pedido, planilla);
    benchmark::DoNotOptimize(r.lineasComedor);
  }
  state.SetItemsProcessed(state.iterations() * lineasMes);
  state.counters["lineas_del_mes"] = static_cast<double>(lineasMes);
}
BENCHMARK(ContarMes)->Arg(250)->Arg(1000)->Arg(kMaxLegajosPlanilla)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vw

BENCHMARK_MAIN();
