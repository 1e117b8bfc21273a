// Person files uploaded to an older fingerprint module, against the
// simulator on a TCP line paced at 9,600 and 115,200 bps: 100 person files
// (two fingerprints each) read from "FPPerson" and sent one by one, as
// "Todas las huella del archivo" does: each the store command with the
// person's record, the module's acknowledge, its result and the PC's
// acknowledge of it.
// The floor is every byte of those four packets at 10 bits a byte:
// "relacion" = measured time / floor, 1 for a program with no overhead of
// its own. The simulator runs on its own thread without sleeping, so the
// module answers the moment a packet has crossed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "config/clock_record.h"
#include "config/clock_tables.h"
#include "core/settings_values.h"
#include "core/texts/tabla_textos.h"
#include "core/waits.h"
#include "fingerprint/older_commands.h"
#include "fingerprint/person_files.h"
#include "link/line_control.h"
#include "link/link_context.h"
#include "platform/lines/line_factory.h"
#include "platform/testing/entorno_prueba.h"
#include "tools/clocksim/simulator.h"

namespace vw {
namespace {

using namespace huella::anterior;

constexpr int kPersonas = 100;

struct Banco {
  explicit Banco(int bps) {
    CargarTextosFijos(textos);
    sim.EsperaActiva(true);
    sim::ConfiguracionLinea c = sim::LineaTcp("127.0.53.11");
    c.velocidad = bps;
    c.modulosAnteriores.emplace_back();
    ok = sim.AgregarLinea(c).ok;
    sim.Iniciar();
    ConfiguracionReloj r = ConfiguracionNueva();
    r[campo::NumeroSerie] = "00123";
    r[campo::Puerto] = "IP";
    r[campo::Telefono] = "127.0.53.11:3001";
    config.ConfiguracionArchivo[1] = r;
    config.CantConfig = 1;
    config.RelojActual = 1;
    ok = ok && AbrirLinea(e, 1, cancelar).RespuestaOk;
    for (int i = 1; i <= kPersonas; ++i) {
      const auto id = static_cast<uint16_t>(i);
      CamposPersona campos;
      campos[0] = "NOMBRE" + std::to_string(i);
      campos[1] = "APELLIDO" + std::to_string(i);
      std::string bio = std::string("\x02\x00", 2);
      for (uint16_t dedo : {5, 6})
        bio += std::string{static_cast<char>(sim::kLargoTemplateAnterior + 2), static_cast<char>((sim::kLargoTemplateAnterior + 2) >> 8),
                           static_cast<char>(dedo), 0} +
               sim::TemplateAnterior(id * 2u + dedo);
      ok = ok && GrabarArchivoPersona(carpeta.Ruta(), id, ArmarRegistroPersona(ArmarDatosPersona(id, campos), bio));
    }
  }
  ~Banco() {
    CerrarLinea(e, 1);
    sim.Detener();
  }
  TiempoReal tiempo;
  BombaNula bomba;
  DialogosGuionados dialogos;
  RegistroMemoria registro;
  CarpetaTemporal carpeta;
  Entorno entorno{carpeta.Ruta(), tiempo, bomba, dialogos, registro};
  sim::SimuladorRelojes sim;
  TablaTextos textos;
  EstadoConfiguracion config;
  ValoresAjustes ajustes;
  FabricaLineasSistema fabrica;
  EstadoEnlace estado;
  EstadoEspera espera;
  VistaEnlaceGrabada vista;
  Interruptores interruptores;
  Enlace e{entorno, textos, config, ajustes, estado, espera, fabrica, vista, interruptores};
  Cancelacion cancelar;
  bool ok = false;
};

void Subida(benchmark::State& st) {
  const int bps = static_cast<int>(st.range(0));
  for (auto _ : st) {
    Banco b(bps);
    if (!b.ok) {
      st.SkipWithError("no se pudo preparar la linea o los archivos");
      return;
    }
    ModuloAnterior m(b.e, b.cancelar);
    m.Conversacion().indice = 1;
    int64_t bytes = 0;
    int enviadas = 0;
    const auto inicio = std::chrono::steady_clock::now();
    for (const FilaPersona& f : LeerPersonasDeDisco(b.carpeta.Ruta())) {
      // The store command, the module's acknowledge, its result (four
      // data bytes) and the PC's acknowledge.
      bytes += static_cast<int64_t>(kLargoCabecera + f.registro.size() + 2) + 20 + 22 + 20;
      if (m.Enviar(PedidoGuardarPersona(f.registro))) ++enviadas;
    }
    const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    if (enviadas != kPersonas) st.SkipWithError("subida incompleta");
    const double piso = static_cast<double>(bytes) * 10.0 / bps;
    st.counters["segundos"] = segundos;
    st.counters["piso_s"] = piso;
    st.counters["relacion"] = segundos / piso;
  }
}

BENCHMARK(Subida)->ArgNames({"bps"})->Args({9600})->Args({115200})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace vw

BENCHMARK_MAIN();
