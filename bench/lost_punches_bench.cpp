// The clean-up of the lost-punch file "Perdidas.txt" once a clock's capture
// is safe: the clock's lines are found (LeerPerdidas) and leave the file
// (QuitarDePerdidas, one atomic rewrite), at 1,000, 16,000 and 80,000 lines.
//   - "un_reloj": every line is the clock's own;
//   - "intercaladas": the lines of 8 clocks taken in turn, the clean-up of
//     one of them (1/8 of the lines leave, the rest are written back).
// "us_linea" is the time per line of the file: it stays flat when the
// clean-up grows in line with the file.
//
// "CapturaJuntoAPerdidas" is one clock's capture as a session's download
// makes it beside a large "Perdidas.txt" that holds none of its own lines
// (other clocks' lines, kept until their punch files can be written): 500
// punches of clock 00888 through AsegurarCaptura (history, punch file, daily
// file), then what the download says at its end, the lines of its serial
// kept under a line no configured clock has (from what the capture read of
// the file, PerdidasSinDueno when it read none), at 80,000 and 400,000
// lines of 8 other clocks:
//   - "grupos" 0: every line loose (clocks known by their serial alone);
//   - "grupos" 1: each clock's lines after its line "*serial<TAB>line", and
//     50 lines of 00888 under a line no configured clock has, which the
//     download says.
// "captura_ms" is the capture's time, "aviso_ms" the time of what is said
// after it, "total_ms" both, per clock. Under callgrind, the instructions of
// both: --toggle-collect='vw::AsegurarCaptura*' --toggle-collect='vw::PerdidasSinDueno*'.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "config/clock_record.h"
#include "core/settings_list.h"
#include "core/waits.h"
#include "platform/runtime.h"
#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"
#include "punches/capture_files.h"
#include "punches/capture_safekeeping.h"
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

constexpr int kFichadasCaptura = 500;
constexpr int kSinDueno = 50;
constexpr char kSerieCaptura[] = "00888";
constexpr char kLineaCaptura[] = "IP 0 10.0.0.1:3001";

// Punch i of clock 00888 in its capture.
std::string LineaCaptura(int i) {
  return Cero(1 + i, 5) + " 14/06/24 " + Cero((i / 60) % 24, 2) + ":" + Cero(i % 60, 2) + " " + kSerieCaptura + " 20";
}

// "Perdidas.txt" of `lineas` lines of the 8 other clocks, loose or each
// clock's under its line (and then 50 of 00888 under a line no configured
// clock has).
std::vector<std::string> PerdidasDeOtros(int lineas, bool grupos) {
  std::vector<std::string> r;
  r.reserve(static_cast<size_t>(lineas + kRelojesIntercalados + 1 + kSinDueno));
  for (int reloj = 0; reloj < kRelojesIntercalados; ++reloj) {
    if (grupos) r.push_back("*" + Serie(reloj) + "\tIP 0 10.0.1." + std::to_string(reloj + 1) + ":3001");
    for (int i = reloj; i < lineas; i += kRelojesIntercalados) r.push_back(Linea(i / kRelojesIntercalados, reloj));
  }
  if (grupos) {
    r.push_back(std::string("*") + kSerieCaptura + "\tIP 0 10.0.9.9:3001");
    for (int i = 0; i < kSinDueno; ++i) r.push_back(LineaCaptura(kFichadasCaptura + i));
  }
  return r;
}

void CapturaJuntoAPerdidas(benchmark::State& state) {
  const int lineas = static_cast<int>(state.range(0));
  const bool grupos = state.range(1) != 0;
  EntornoPrueba ep;
  ep.tiempo.FijarFechaHora(FechaHora{2024, 6, 15, 10, 0, 0});
  if (!EscribirLineas(ep.entorno.Archivo(kArchivoPerdidas), PerdidasDeOtros(lineas, grupos))) {
    state.SkipWithError("no se pudo escribir Perdidas.txt");
    return;
  }
  EstadoEspera espera;
  EstadoEscritor escritor;
  TablaDeCambios tabla;
  ContextoCaptura cx{ep.entorno, espera, escritor, tabla, "", "ACU\\", {}, {}};
  ConfiguracionReloj registro = ConfiguracionNueva();
  registro[campo::NumeroSerie] = kSerieCaptura;
  registro[campo::ArchivoRegistraciones] = "FICHADAS.TXT";
  CapturaReloj c{registro};
  c.SerieReloj = kSerieCaptura;
  c.modelo = Modelo::Kora;
  c.completa = true;
  for (int i = 0; i < kFichadasCaptura; ++i) {
    const std::string l = LineaCaptura(i);
    c.leidas.push_back({l, l, l, "", ""});
  }
  c.anteriores.assign(c.leidas.size(), true);
  double captura = 0, aviso = 0;
  int dichas = -1;
  for (auto _ : state) {
    state.PauseTiming();
    // As a clock's dialogue hands it to its steps: the clock on its line,
    // alone with its serial.
    c.sinBorrar = RelojSinBorrar(kSerieCaptura);
    c.sinBorrar.linea = kLineaCaptura;
    c.sinBorrar.conocido = std::make_shared<ConocidoSinBorrar>();
    std::error_code ec;
    std::filesystem::remove(ep.entorno.Archivo("FICHADAS.TXT"), ec);
    std::filesystem::remove_all(ep.entorno.Archivo("ACU"), ec);
    state.ResumeTiming();
    const auto inicio = std::chrono::steady_clock::now();
    const ResultadoCaptura r = AsegurarCaptura(cx, c);
    const auto medio = std::chrono::steady_clock::now();
    // As the download's end says them: from the capture's read, or read.
    const std::vector<PerdidasDeOtraLinea> sinDueno =
        r.perdidasSinDueno ? *r.perdidasSinDueno : PerdidasSinDueno(ep.entorno, c.sinBorrar);
    const auto fin = std::chrono::steady_clock::now();
    state.PauseTiming();
    captura += std::chrono::duration<double, std::milli>(medio - inicio).count();
    aviso += std::chrono::duration<double, std::milli>(fin - medio).count();
    dichas = 0;
    for (const PerdidasDeOtraLinea& p : sinDueno) dichas += p.lineas;
    // The erase acknowledged: the next capture is a new one.
    const bool borrado = BorradoConfirmado(ep.entorno, c.sinBorrar);
    state.ResumeTiming();
    if (!r.seguro || r.enPerdidas || r.lineas != kFichadasCaptura || !borrado) {
      state.SkipWithError("la captura no llego al archivo de fichadas");
      break;
    }
  }
  if (dichas != (grupos ? kSinDueno : 0)) state.SkipWithError("no se dijeron las perdidas sin dueno");
  const double n = static_cast<double>(state.iterations());
  state.counters["lineas"] = lineas;
  state.counters["captura_ms"] = captura / n;
  state.counters["aviso_ms"] = aviso / n;
  state.counters["total_ms"] = (captura + aviso) / n;
  state.counters["sin_dueno"] = dichas;
}

BENCHMARK(CapturaJuntoAPerdidas)
    ->ArgNames({"lineas", "grupos"})
    ->Args({80000, 0})
    ->Args({80000, 1})
    ->Args({400000, 0})
    ->Args({400000, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vw

BENCHMARK_MAIN();
