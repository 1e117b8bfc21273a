// The parametrization's traffic with a clock on a serial line (the
// simulator's pseudo-terminal) paced at 9,600 and 115,200 bps:
//   - "bloque": a VORN clock's 128-byte parameter block read (8 block
//     reads) and written back as "Aplicar" writes it (17 commands);
//   - "configuracion24": an R57 clock's 1024-byte configuration block read
//     (64 reads of 6-digit addresses) and its 871 configuration bytes
//     written back from 0xFFF020 (55 long writes).
// "relacion" = measured time / the wire floor (every byte that crossed the
// line, both ways, at 10 bits a byte); 1 is a program with no overhead of
// its own. The simulator answers the moment a command has crossed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/counted_line.h"
#include "core/settings_values.h"
#include "core/texts/tabla_textos.h"
#include "core/waits.h"
#include "link/command_engine.h"
#include "link/connection.h"
#include "link/line_control.h"
#include "link/memory.h"
#include "parameters/console24.h"
#include "parameters/parameter_encoding.h"
#include "platform/testing/entorno_prueba.h"
#include "tools/clocksim/simulator.h"

namespace vw {
namespace {

struct Banco {
  Banco(sim::Modelo modelo, int bps) : fabrica(contador) {
    CargarTextosFijos(textos);
    CargarEspanol(textos);
    sim::ConfiguracionLinea c;
    c.transporte = sim::Transporte::Pty;
    c.velocidad = bps;
    sim::ConfiguracionReloj r;
    r.modelo = modelo;
    r.serie = "00123";
    c.relojes.push_back(r);
    const sim::LineaAbierta l = sim.AgregarLinea(c);
    if (!l.ok) {
      error = l.error;
      return;
    }
    ConfiguracionReloj reg = ConfiguracionNueva();
    reg[campo::NumeroSerie] = "00123";
    reg[campo::Velocidad] = std::to_string(bps);
    config.ConfiguracionArchivo[1] = reg;
    config.CantConfig = 1;
    fabrica.sistema.Ajustes().dispositivos[1] = sim.RutaPty(l.indice);
    sim.EsperaActiva(true);
    sim.Iniciar();
    config.RelojActual = 1;
    if (!ConectarEquipo(e, 1, cancelar)) error = "no se conecto el reloj";
  }
  ~Banco() {
    if (estado.RelojConectado) CerrarLinea(e, 1);
    sim.Detener();
  }
  Contador contador;
  FabricaContada fabrica;
  sim::SimuladorRelojes sim;
  CarpetaTemporal carpeta;
  TiempoReal tiempo;
  BombaNula bomba;
  DialogosGuionados dialogos;
  RegistroMemoria registro;
  Entorno entorno{carpeta.Ruta(), tiempo, bomba, dialogos, registro};
  TablaTextos textos;
  EstadoConfiguracion config;
  ValoresAjustes ajustes;
  EstadoEnlace estado;
  EstadoEspera espera;
  VistaEnlaceGrabada vista;
  Interruptores interruptores;
  Enlace e{entorno, textos, config, ajustes, estado, espera, fabrica, vista, interruptores};
  Cancelacion cancelar;
  std::string error;
};

bool Bloque(Banco& b) {
  const LecturaMemoria l = LeerMemoria(b.e, 1, 0x9000, 128, b.cancelar);
  if (!l.resultado) return false;
  VariablesParametros v;
  v.TipoLector = "2";
  v.FormatoTarjeta = "AB*****";
  v.TextoDisplay = "BUEN DIA";
  v.TarjetaAltasBajas = v.TarjetaSupervisor = v.TarjetaEnrolador = "4660";
  for (const std::string& c : ArmarComandosAplicar(v, "17", Modelo::Vorn).comandos)
    if (!EnviarComando(b.e, 1, c, b.cancelar)) return false;
  return true;
}

bool Configuracion24(Banco& b) {
  const LecturaMemoria l = LeerMemoria24(b.e, 1, kBloqueConfiguracion24, 1024, b.cancelar);
  if (!l.resultado) return false;
  return static_cast<bool>(EscribirMemoriaLarga(b.e, 1, kInicioEscritura24, l.hex.substr(64, 1742), b.cancelar));
}

void Medir(benchmark::State& state, sim::Modelo modelo, bool (*trabajo)(Banco&)) {
  const int bps = static_cast<int>(state.range(0));
  Banco b(modelo, bps);
  if (!b.error.empty()) {
    state.SkipWithError(b.error.c_str());
    return;
  }
  double segundos = 0;
  int64_t bytes = 0;
  for (auto _ : state) {
    const int64_t bytes0 = b.contador.bytes;
    const auto t0 = std::chrono::steady_clock::now();
    if (!trabajo(b)) {
      state.SkipWithError("el reloj no contesto");
      return;
    }
    segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    bytes += b.contador.bytes - bytes0;
  }
  state.counters["relacion"] = segundos / (static_cast<double>(bytes) * 10.0 / bps);
  state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}

void BM_Bloque(benchmark::State& state) { Medir(state, sim::Modelo::Vorn, Bloque); }
void BM_Configuracion24(benchmark::State& state) { Medir(state, sim::Modelo::R57, Configuracion24); }

BENCHMARK(BM_Bloque)->Arg(9600)->Arg(115200)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Configuracion24)->Arg(9600)->Arg(115200)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vw

BENCHMARK_MAIN();
