// Time per capture line of the punch-file writer, with a full translation
// table (10,000 pairs) and a 5,000-card employee map, for captures of 1,000,
// 10,000 and 100,000 lines. The map and the table are indexed once per
// write, so the time per line should stay flat as the capture grows.
//
// Then a write of 1,000 lines to an enciphered punch file, empty or of
// 1,000,000 lines (some 33 MB). The format re-chains the whole file at
// every write, so the write costs at least a copy of the file: it is set
// against two plain copies of the same file, the system's (`cp`, no flush)
// and a durable one (read in pieces, written to a temporary file, fsync,
// rename), as every rewrite of the program is.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "config/clock_record.h"
#include "platform/runtime.h"
#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"
#include "punches/punch_cipher.h"
#include "punches/punch_writer.h"
#include "punches/writer_services.h"
#include "core/settings_values.h"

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


constexpr int kLineasCifradas = 1000000;
constexpr int kLineasPorEscritura = 1000;
constexpr char kArchivoCifrado[] = "CIFRADO.TXT";

// Capture lines of the layout below, numbered from `desde`.
std::string Capturas(int desde, int cantidad) {
  std::string s;
  s.reserve(static_cast<size_t>(cantidad) * 31);
  for (int i = desde; i < desde + cantidad; ++i)
    s += Cero(1 + i % 99991, 5) + " 05/03/24 " + Cero((i / 60) % 24, 2) + ":" + Cero(i % 60, 2) + " 12345 20\r\n";
  return s;
}

// The enciphered punch file `kArchivoCifrado` of `lineas` lines in the
// folder of `ep`. False when it could not be written.
bool PrepararCifrado(const EntornoPrueba& ep, int lineas) {
  std::error_code ec;
  std::filesystem::remove(ep.entorno.Archivo(kArchivoCifrado), ec);
  if (lineas == 0) return true;
  return ReemplazarArchivo(ep.entorno.Archivo(kArchivoCifrado),
                           CifrarAgregando("", Capturas(0, lineas), {}, AzarDelSistema()));
}

// Argument: the lines the punch file holds before the write. The empty file
// is made again before each write; the large one grows by 1,000 lines a
// write (0.1 %).
void EscribirCifrado(benchmark::State& state) {
  const int previas = static_cast<int>(state.range(0));
  auto ep = std::make_unique<EntornoPrueba>();
  if (!PrepararCifrado(*ep, previas)) {
    state.SkipWithError("no se pudo preparar el archivo cifrado");
    return;
  }
  ConfiguracionReloj reloj;
  reloj[campo::NumeroSerie] = "12345";
  reloj[campo::FormatoRegistro] = "131 0\\ttttt dd/mm/yy hh:mm rrrrr cc";
  TablaDeCambios tabla;
  EstadoEspera espera;
  EstadoEscritor estado;
  ContextoEscritor cx{ep->entorno, espera, estado, reloj, tabla, "", {}};
  cx.servicios = ServiciosEscritorPrograma(ep->entorno, kConstantesCifradoPorDefecto);
  int desde = previas;
  for (auto _ : state) {
    state.PauseTiming();
    if (previas == 0) PrepararCifrado(*ep, 0);
    ep->Escribir("RelojTmp.txt", Capturas(desde, kLineasPorEscritura));
    desde += kLineasPorEscritura;
    state.ResumeTiming();
    std::string nombre = kArchivoCifrado;
    const auto r = Pasar_A_Archivo_De_Proceso(cx, "RelojTmp.txt", nombre, Modelo::Kora, "", "");
    if (!r.ok || r.lineasEscritas != kLineasPorEscritura) {
      state.SkipWithError("the write failed");
      break;
    }
  }
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(ep->entorno.Archivo(kArchivoCifrado))) / 1e6;
}

void CopiaPlana(benchmark::State& state, bool durable) {
  auto ep = std::make_unique<EntornoPrueba>();
  if (!PrepararCifrado(*ep, kLineasCifradas)) {
    state.SkipWithError("no se pudo preparar el archivo");
    return;
  }
  const auto origen = ep->entorno.Archivo(kArchivoCifrado);
  const auto copia = ep->entorno.Archivo("COPIA.TXT");
  for (auto _ : state) {
    bool ok = false;
    if (durable) {
      // Read in pieces and written to a temporary file, as the enciphered
      // write does, without the cipher.
      std::ifstream entrada(origen, std::ios::binary);
      ReemplazoArchivo salida(copia);
      std::string pieza(1 << 20, '\0');
      ok = static_cast<bool>(entrada);
      while (ok) {
        entrada.read(pieza.data(), static_cast<std::streamsize>(pieza.size()));
        ok = !entrada.bad() && salida.Escribir(std::string_view(pieza.data(), static_cast<size_t>(entrada.gcount())));
        if (entrada.eof()) break;
      }
      ok = ok && salida.Confirmar();
    } else {
      std::error_code ec;
      ok = std::filesystem::copy_file(origen, copia, std::filesystem::copy_options::overwrite_existing, ec);
    }
    if (!ok) {
      state.SkipWithError("the copy failed");
      break;
    }
  }
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(origen)) / 1e6;
}

BENCHMARK(EscribirFichadas)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(EscribirCifrado)
    ->Name("Cifrado/escribir_1000_lineas")
    ->ArgName("previas")
    ->Arg(0)
    ->Arg(kLineasCifradas)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CopiaPlana, cp, false)->Name("Cifrado/copia_cp")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CopiaPlana, durable, true)->Name("Cifrado/copia_durable")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vw

BENCHMARK_MAIN();
