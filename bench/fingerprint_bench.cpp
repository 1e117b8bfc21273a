// The fingerprint module's traffic through the link, against the simulator
// on a TCP line paced at 9,600 and 115,200 bps:
//   - "eventos": 5,000 events of an MH terminal read one by one (the
//     request, its 15-byte reply and the 17-byte record), as the session
//     reads them;
//   - "bajada": 100 templates downloaded (request, reply, 403-byte packet,
//     acknowledgement), as "Guardar selección en disco" does;
//   - "subida": the same 100 templates uploaded (a 401-byte packet and its
//     reply each);
//   - "Envio": "Enviar huellas seleccionadas al sensor" of 50 persons of two
//     templates each, on time, through a VORN clock relaying its line to
//     its sensor: each person deleted, uploaded, checked and committed.
//     "preguntas" counts the template requests the send made (what the
//     module holds read back, or asked about once per person).
// The floor is every byte that crossed the line, both ways, at 10 bits a
// byte; "relacion" = measured time / floor, 1 for a program with no
// overhead of its own. The simulator runs on its own thread without
// sleeping, so the module answers the moment a packet has crossed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "config/clock_record.h"
#include "config/clock_tables.h"
#include "core/settings_values.h"
#include "core/texts/tabla_textos.h"
#include "core/waits.h"
#include "fingerprint/administration.h"
#include "fingerprint/commands.h"
#include "fingerprint/mh_terminal.h"
#include "fingerprint/module_operations.h"
#include "link/line_control.h"
#include "link/link_context.h"
#include "platform/lines/line_factory.h"
#include "platform/testing/entorno_prueba.h"
#include "tools/clocksim/simulator.h"
#include "tools/fingersim/module_options.h"
#include "bench/counted_line.h"

namespace vw {
namespace {


// A simulated line on loopback with clock `serie`, and the program's link
// to it as clock record 1, on the machine's time.
struct Banco {
  Banco(sim::ConfiguracionLinea c, const std::string& serie) {
    CargarTextosFijos(textos);
    sim.EsperaActiva(true);
    ok = sim.AgregarLinea(c).ok;
    sim.Iniciar();
    ConfiguracionReloj r = ConfiguracionNueva();
    r[campo::NumeroSerie] = serie;
    r[campo::Puerto] = "IP";
    r[campo::Telefono] = c.anfitrion + ":3001";
    config.ConfiguracionArchivo[1] = r;
    config.CantConfig = 1;
    config.RelojActual = 1;
    estado.SerieReloj = serie;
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
  Contador contador;
  FabricaContada fabrica{contador};
  EstadoEnlace estado;
  EstadoEspera espera;
  VistaEnlaceGrabada vista;
  Interruptores interruptores;
  Enlace e{entorno, textos, config, ajustes, estado, espera, fabrica, vista, interruptores};
  Cancelacion cancelar;
  bool ok = false;
};

// A TCP line at `anfitrion`, paced at `bps`, with one clock and its module.
sim::ConfiguracionLinea LineaConModulo(const std::string& anfitrion, int bps, sim::Modelo modelo,
                                       const std::string& serie) {
  sim::ConfiguracionLinea c = sim::LineaTcp(anfitrion);
  c.velocidad = bps;
  sim::ConfiguracionReloj r;
  r.modelo = modelo;
  r.serie = serie;
  r.modulos.resize(1);
  c.relojes.push_back(r);
  return c;
}

// A line paced at `bps` with an MH terminal and a module of its own whose
// users 1..usuarios hold two templates each.
sim::ConfiguracionLinea LineaMH(int bps, int eventos, int usuarios) {
  sim::ConfiguracionLinea c = LineaConModulo("127.0.53.9", bps, sim::Modelo::Mh, "00042");
  for (int i = 0; i < eventos; ++i)
    c.relojes[0].modulos[0].eventos.push_back({39, {2024, 3, 14, 8, i % 60, 0}, static_cast<uint32_t>(i)});
  sim::ConfiguracionModulo m;
  m.terminal = 1;
  for (int u = 1; u <= usuarios; ++u)
    for (uint32_t k = 0; k < 2; ++k)
      m.usuarios[static_cast<uint32_t>(u)].push_back(sim::TemplateDePrueba(static_cast<uint32_t>(u) * 4 + k));
  c.modulos.push_back(m);
  return c;
}

// That line, open.
struct BancoMH : Banco {
  BancoMH(int bps, int eventos, int usuarios) : Banco(LineaMH(bps, eventos, usuarios), "00042") {
    ok = ok && AbrirLinea(e, 1, cancelar).RespuestaOk;
  }
};


void Informar(benchmark::State& st, double segundos, int64_t bytes, int bps) {
  const double piso = static_cast<double>(bytes) * 10.0 / bps;
  st.counters["segundos"] = segundos;
  st.counters["piso_s"] = piso;
  st.counters["relacion"] = piso > 0 ? segundos / piso : 0;
}

double Segundos(std::chrono::steady_clock::time_point desde) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

void Eventos(benchmark::State& st) {
  const int bps = static_cast<int>(st.range(0));
  const int n = static_cast<int>(st.range(1));
  for (auto _ : st) {
    BancoMH b(bps, n, 0);
    if (!b.ok) {
      st.SkipWithError("no se pudo abrir la linea");
      return;
    }
    huella::TerminalesMH t;
    b.contador.bytes = 0;
    const auto inicio = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i)
      if (!t.GetEventos(b.e, 1, i, "   42", RespuestaEvento::Nombrada, b.cancelar).resultado) {
        st.SkipWithError("evento sin respuesta");
        return;
      }
    Informar(st, Segundos(inicio), b.contador.bytes, bps);
  }
}

void Templates(benchmark::State& st) {
  const int bps = static_cast<int>(st.range(0));
  const bool subida = st.range(1) != 0;
  for (auto _ : st) {
    BancoMH b(bps, 0, 50);  // users 1..50 hold two templates each
    if (!b.ok) {
      st.SkipWithError("no se pudo abrir la linea");
      return;
    }
    huella::OperacionesModulo o(b.e, b.cancelar);
    o.Equipo(1);
    o.Terminal(1);
    std::string todos;
    for (uint32_t id = 1; id <= 50; ++id) todos += o.BajarTemplate(id).value_or("");
    b.contador.bytes = 0;
    const auto inicio = std::chrono::steady_clock::now();
    if (subida) {
      if (o.EnrolarIde(100, todos).guardados != 100) st.SkipWithError("subida incompleta");
    } else {
      std::size_t bajados = 0;
      for (uint32_t id = 1; id <= 50; ++id) bajados += o.BajarTemplate(id).value_or("").size();
      if (bajados != 100 * huella::kLargoRegistroTemplate) st.SkipWithError("bajada incompleta");
    }
    Informar(st, Segundos(inicio), b.contador.bytes, bps);
  }
}

void Envio(benchmark::State& st) {
  const int bps = static_cast<int>(st.range(0));
  const int personas = static_cast<int>(st.range(1));
  for (auto _ : st) {
    // A VORN clock that relays the line to the module on its sensor 1.
    Banco b(LineaConModulo("127.0.53.10", bps, sim::Modelo::Vorn, "00123"), "00123");
    huella::VistaHuellas vista;
    huella::AdministracionHuellas a(b.e, vista, b.cancelar);
    if (!b.ok || a.ElegirEquipo(1) != huella::FinEleccion::Elegido) {
      st.SkipWithError("no se pudo elegir el reloj");
      return;
    }
    std::vector<int64_t> ids;
    for (int id = 1; id <= personas; ++id) {
      huella::IdeEnMemoria p;
      p.Nombre = huella::NombreDeArchivo("PERSONA");
      p.Cantidad = "02";
      p.LargoRegistro = "385";
      p.Calidades = "0000";
      p.Dedos = "01";
      for (uint32_t k = 0; k < 2; ++k) p.Templates += sim::TemplateDePrueba(static_cast<uint32_t>(id) * 4 + k) + "\n";
      if (!a.Archivos().GuardarIdeEnDisco(id, p)) {
        st.SkipWithError("no se pudo escribir un archivo");
        return;
      }
      ids.push_back(id);
    }
    const std::size_t antes = b.sim.DatosDeModulo("00123", 0)->paquetes.size();
    b.contador.bytes = 0;
    const auto inicio = std::chrono::steady_clock::now();
    if (a.EnviarAlSensor(ids) != personas) st.SkipWithError("envio incompleto");
    Informar(st, Segundos(inicio), b.contador.bytes, bps);
    const auto d = b.sim.DatosDeModulo("00123", 0);
    int64_t preguntas = 0;
    for (std::size_t i = antes; i < d->paquetes.size(); ++i)
      preguntas += d->paquetes[i].comando == huella::comando::BajarTemplate &&
                   d->paquetes[i].flag == huella::bandera::PedirTemplate;
    st.counters["preguntas"] = static_cast<double>(preguntas);
  }
}

BENCHMARK(Eventos)->ArgNames({"bps", "eventos"})->Args({9600, 5000})->Args({115200, 5000})
    ->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(Templates)->ArgNames({"bps", "subida"})->Args({9600, 0})->Args({9600, 1})->Args({115200, 0})
    ->Args({115200, 1})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(Envio)->ArgNames({"bps", "personas"})->Args({9600, 50})->Iterations(1)->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace vw

BENCHMARK_MAIN();
