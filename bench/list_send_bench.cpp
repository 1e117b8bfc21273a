// A single-table list of 10,000 suspended cards sent by the session's
// card-list step (EnvioEcepciones) to the clock simulator on a
// pseudo-terminal paced at 9,600 and 115,200 bps.
//
// What is timed is the send proper, from the status line of the transfer to
// the step's end: the clear command and one command per card, each framed
// and acknowledged. The dialogue's fixed part (connection, identification)
// is not timed, and the session window counts as minimised, so the step's
// deliberate pauses (one second before the clear command) are not taken.
// The floor is every byte the exchanges need, both ways, at 10 bits a byte:
// each command's frame (STX, "S", five-character address, the command, ETX,
// check character) and its acknowledgement. "relacion" = measured time /
// floor, 1 for a program with no overhead of its own; a frame the clock
// had to be sent again counts against it. "ms_tarjeta" is the time per card.
//
// At 9,600 bps the run takes some three minutes: every benchmark runs one
// iteration.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "config/clock_tables.h"
#include "core/settings_values.h"
#include "core/texts/tabla_textos.h"
#include "core/waits.h"
#include "link/line_control.h"
#include "link/link_context.h"
#include "platform/event_pump.h"
#include "platform/lines/line_factory.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "platform/testing/entorno_prueba.h"
#include "session/clock_dialogue.h"
#include "tools/clocksim/simulator.h"

namespace vw {
namespace {

constexpr int kTarjetas = 10000;

// The step's status line starts the clock, its end stops it.
class VistaCronometro : public VistaSesion {
 public:
  explicit VistaCronometro(std::string inicio) : inicio_(std::move(inicio)) {}
  void Estado(const std::string& t) override {
    if (t == inicio_ && !corriendo_) {
      corriendo_ = true;
      t0_ = std::chrono::steady_clock::now();
    } else if (t.empty() && corriendo_) {
      corriendo_ = false;
      segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0_).count();
    }
  }
  double segundos = 0;

 private:
  std::string inicio_;
  bool corriendo_ = false;
  std::chrono::steady_clock::time_point t0_;
};

void EnvioTarjetas(benchmark::State& state) {
  const int bps = static_cast<int>(state.range(0));
  CarpetaTemporal carpeta;
  TiempoReal tiempo;
  BombaNula bomba;
  DialogosGuionados dialogos;
  RegistroMemoria registro;
  Entorno entorno{carpeta.Ruta(), tiempo, bomba, dialogos, registro};
  TablaTextos textos;
  CargarTextosFijos(textos);
  CargarEspanol(textos);
  EstadoConfiguracion config;
  ValoresAjustes ajustes;
  ajustes.RTimerRS = 2;
  ajustes.RTimerIP = 3;
  EstadoEnlace estado;
  EstadoEspera espera;
  VistaEnlaceGrabada vistaEnlace;
  Interruptores interruptores;
  interruptores.SoloHacer = 8;  // the card list alone
  FabricaLineasSistema fabrica;

  sim::SimuladorRelojes simulador;
  sim::ConfiguracionLinea c;
  c.transporte = sim::Transporte::Pty;
  c.velocidad = bps;
  sim::ConfiguracionReloj r;
  r.modelo = sim::Modelo::Kora;
  r.serie = "00123";
  c.relojes.push_back(r);
  const sim::LineaAbierta l = simulador.AgregarLinea(c);
  if (!l.ok) {
    state.SkipWithError(l.error.c_str());
    return;
  }
  fabrica.Ajustes().dispositivos[1] = simulador.RutaPty(l.indice);
  simulador.EsperaActiva(true);
  simulador.Iniciar();

  ConfiguracionReloj reg = ConfiguracionNueva();
  reg[campo::NumeroSerie] = "00123";
  reg[campo::Puerto] = "1";
  reg[campo::Velocidad] = std::to_string(bps);
  reg[campo::ArchivoExcepcionesCfg] = "TODAS.SUS";
  config.ConfiguracionArchivo[1] = reg;
  config.CantConfig = 1;
  std::string lista;
  for (int i = 1; i <= kTarjetas; ++i) lista += Cero(100000 + i, 12) + "\r\n";

  Enlace e{entorno, textos, config, ajustes, estado, espera, fabrica, vistaEnlace, interruptores};
  EstadoSesion sesion;
  sesion.VentanaMinimizada = true;
  EstadoEscritor escritor;
  Cancelacion cancelar;
  double segundos = 0, piso = 0;
  for (auto _ : state) {
    EscribirLineas(entorno.Archivo("TODAS.SUS"), PartirLineas(lista));
    VistaCronometro vista(textos[545]);
    ContextoSesion cx{e, sesion, vista, escritor, {}, cancelar};
    const size_t antes = simulador.Datos("00123")->comandosTotales;
    const ResultadoEquipo res = ComunicarConEquipo(cx, 1);
    if (!res.ok) {
      state.SkipWithError("el envio fallo");
      break;
    }
    const auto d = simulador.Datos("00123");
    // The clear command and the cards: frame (9 bytes around the command)
    // and acknowledgement each.
    int64_t bytes = 0;
    const size_t nuevos = d->comandosTotales - antes;
    for (size_t i = d->comandos.size() - std::min(nuevos, d->comandos.size()); i < d->comandos.size(); ++i) {
      const std::string& t = d->comandos[i].texto;
      if (t == "3" || (t.size() > 1 && t[0] == '4')) bytes += static_cast<int64_t>(t.size()) + 10;
    }
    segundos = vista.segundos;
    piso = static_cast<double>(bytes) * 10.0 / bps;
    state.SetIterationTime(segundos);
  }
  simulador.Detener();
  state.counters["relacion"] = piso > 0 ? segundos / piso : 0;
  state.counters["ms_tarjeta"] = segundos * 1000.0 / kTarjetas;
  state.counters["segundos"] = segundos;
  state.counters["piso_s"] = piso;
}

BENCHMARK(EnvioTarjetas)->Arg(115200)->Arg(9600)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace vw

BENCHMARK_MAIN();
