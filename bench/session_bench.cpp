// A whole communication session as the session window runs it: the runner
// counts down, then the real clock dialogue works through 20 KORA clocks on
// the network (TCP to port 3001, each clock on a loopback address of its
// own, as each clock at a site has its own address), every clock holding
// 500 punches read record by record ("0", then one record frame per punch,
// each acknowledged), handed to the punch file, the history and the daily
// files, and erased. The simulator runs on its own thread with an
// unthrottled line, so what the line costs is what the loopback costs.
//
// The session's wall time is split into:
//   (a) the pauses the session itself prescribes: the countdown (the
//       window's timer, slept here in its place), the blocking pauses
//       between steps and the shared waits of the link (Esperar). Each of
//       them goes through the time source or the event pump, both wrapped
//       to account for the real time each sleep or wait took;
//   (b) the time on the line: blocked waiting for the simulator's bytes
//       (the link's waits on the socket, the millisecond naps a wait takes
//       when the line cannot be waited on, and a TCP connection in course);
//   (c) the program's own time: the rest (wall - a - b), checked against the
//       processor time of the program's thread.
// (c) should stay under 5% of the total.
// Besides, for each clock, the time from its last record's ACK to its
// erase command: the watch of the line after the last record and the
// saving of the punches ("tras_ultimo_ms", a clock's mean).
//
// Two sessions, one iteration each. The pauses make their length: the
// minimised one takes some 45 s; the scheduled one about 4.5 minutes, as the
// dialogue prescribes some 13.5 s of pauses for every clock. One alone:
// --benchmark_filter='minimizada$' (or programada). "minimizada_perdidas" is the
// minimised one beside a "Perdidas.txt" of 400,000 lines of other clocks
// (none of the 20 clocks' own), which every clock's download reads: its
// lines stay as they were.
//
// "SesionVentana" is the whole program instead, as main() builds it (the
// machine's time, Qt's event pump, the system's lines) on Qt's offscreen
// platform unless another is chosen: the operator opens the session window
// from the menu and starts it, and the window works through 2 KORA clocks of
// 2,500 punches each, every clock on a TCP line of its own paced at
// 115,200 bps, record by record. Once with the window shown, once with the
// program started minimised ("/MINI", which also skips the dialogue's
// blocking pauses). "cpu_us_fichada" is the program thread's processor time
// from the start to the window's close, per punch; "cpu_ms_por_s" the same
// per second of the session, pauses included, "despertares_fichada" how often
// per punch the thread slept and woke.
//
// "RegistroSinBorrar" is what a clock's save costs beside the other clocks'
// records of punches saved and not yet erased: 200 clocks of 500 punches
// each are saved one after the other on the capture's road (history, punch
// file, daily file, the record at each step) and erased, each keeping the
// record that stays after an erase, as a session leaves them. Twice: the
// first day from no record at all, the next day beside every clock's record
// of the day before. For each day: a save's mean time for the first 20 and
// the last 20 clocks ("primeros_ms", "ultimos_ms"), and the bytes the
// process read and wrote and the fsync calls it made over the 200 saves.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/settings_values.h"
#include "core/subsystem_hooks.h"
#include "bench/session_settings.h"
#include "core/shell_state.h"
#include "core/texts/tabla_textos.h"
#include "core/waits.h"
#include "config/clock_record.h"
#include "config/clock_tables.h"
#include "config/clocks_file.h"
#include "link/link_context.h"
#include "link/link_state.h"
#include "link/link_view.h"
#include "platform/dialogs.h"
#include "platform/entorno.h"
#include "platform/event_pump.h"
#include "platform/lines/line_factory.h"
#include "platform/qt/qt_event_pump.h"
#include "platform/registry.h"
#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"
#include "platform/time_source.h"
#include "punches/capture_safekeeping.h"
#include "punches/first_last_filter.h"
#include "session/clock_dialogue_context.h"
#include "session/failures_log.h"
#include "session/runner.h"
#include "session/runner_communicator.h"
#include "session/session_window_state.h"
#include "session/ui/session_service.h"
#include "session/ui/session_window.h"
#include "program/application.h"
#include "tools/clocksim/simulator.h"

// Every fsync the process makes is counted on its way to the system's.
namespace {
std::atomic<long> gSincronizaciones{0};
}
extern "C" int fsync(int fd) {
  using Funcion = int (*)(int);
  static const Funcion sistema = reinterpret_cast<Funcion>(::dlsym(RTLD_NEXT, "fsync"));
  ++gSincronizaciones;
  return sistema(fd);
}

namespace vw {
namespace {

constexpr int kRelojes = 20;
constexpr int kFichadasPorReloj = 500;
constexpr int kMaximoTicks = 100000;

// How the session window was opened.
enum class Modo {
  // By the scheduler: the main window is maximised for it, the countdown is
  // 1 s, and the dialogue makes every pause it prescribes.
  Programada,
  // By the automatic communication of a "/MINI" start: the window opens
  // minimised, the countdown is the command's 11 s, and the dialogue's
  // blocking pauses are skipped (only the link's shared waits remain).
  Minimizada,
};

int64_t AhoraNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int64_t CpuNs(clockid_t reloj) {
  timespec t{};
  clock_gettime(reloj, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Where the session's real time went, in nanoseconds.
struct Cuentas {
  int64_t cuenta = 0;     // (a) the window's timer
  int64_t pausas = 0;     // (a) sleeps of 100 ms or more: the blocking pauses
  int64_t esperas = 0;    // (a) the shared waits (and shorter sleeps)
  int64_t linea = 0;      // (b)
  int64_t siestasLinea = 0;  // of (b): naps instead of a wait on the line
  int64_t conexion = 0;      // of (b): naps while a TCP connection is in course
  // From the last write on a clock's line before its erase command (the
  // ACK of its last record) to that command, summed over the clocks.
  int64_t trasUltimo = 0;
  int borrados = 0;
  // Sleeps of (a) by the length asked for, in ms: how many and their time.
  std::map<int64_t, std::pair<int64_t, int64_t>> porLargo;
  // Set by the line: the next nap is the link's wait on a line it could not
  // wait on; or a connection is in course.
  bool siestaDeLinea = false;
  bool conectando = false;

  int64_t Prescritas() const { return cuenta + pausas + esperas; }
};

// The machine's clock, accounting for every sleep. It stays a TiempoReal,
// as the link waits on the line itself only with the machine's clock.
class TiempoContado : public TiempoReal {
 public:
  explicit TiempoContado(Cuentas& c) : c_(c) {}

  void Dormir(int64_t milisegundos) override {
    const int64_t inicio = AhoraNs();
    TiempoReal::Dormir(milisegundos);
    const int64_t ns = AhoraNs() - inicio;
    if (c_.siestaDeLinea || c_.conectando) {
      c_.siestaDeLinea = false;
      c_.linea += ns;
      (c_.conectando ? c_.conexion : c_.siestasLinea) += ns;
      return;
    }
    (milisegundos >= 100 ? c_.pausas : c_.esperas) += ns;
    auto& l = c_.porLargo[milisegundos];
    ++l.first;
    l.second += ns;
  }

  // The window's timer, between two ticks of the runner.
  void DormirTemporizador(int64_t milisegundos) {
    const int64_t inicio = AhoraNs();
    TiempoReal::Dormir(milisegundos);
    c_.cuenta += AhoraNs() - inicio;
  }

 private:
  Cuentas& c_;
};

// A pump without windows that accounts for its waits: on a line's
// descriptor they are the link's time on the line (b); without one they are
// the steps of the shared waits (a).
class BombaContada : public BombaNula {
 public:
  explicit BombaContada(Cuentas& c) : c_(c) {}
  bool Esperar(int descriptor, int milisegundos) override {
    const int64_t inicio = AhoraNs();
    const bool listo = BombaNula::Esperar(descriptor, milisegundos);
    (descriptor >= 0 ? c_.linea : c_.esperas) += AhoraNs() - inicio;
    return listo;
  }

 private:
  Cuentas& c_;
};

// A system line that tells whether the link could wait on it.
class LineaMedida : public Linea {
 public:
  LineaMedida(std::unique_ptr<Linea> l, Cuentas& c) : l_(std::move(l)), c_(c) {}
  ~LineaMedida() override { c_.conectando = false; }
  EstadoLinea Estado() override {
    const EstadoLinea e = l_->Estado();
    c_.conectando = e == EstadoLinea::Conectando;
    return e;
  }
  void Cerrar() override {
    c_.conectando = false;
    l_->Cerrar();
  }
  bool Escribir(std::string_view b) override {
    const int64_t ahora = AhoraNs();
    // The erase "2": STX, "S", the address, "2", ETX and the check byte.
    if (b.size() == 10 && b[7] == '2' && ultimaEscritura_ > 0) {
      c_.trasUltimo += ahora - ultimaEscritura_;
      ++c_.borrados;
    }
    ultimaEscritura_ = ahora;
    return l_->Escribir(b);
  }
  std::size_t BytesEsperando() override { return l_->BytesEsperando(); }
  std::size_t BytesYaRecibidos() override { return l_->BytesYaRecibidos(); }
  bool EsperaPorCuenta() const override { return l_->EsperaPorCuenta(); }
  bool EsperarRecibir(std::size_t minimo, int ms) override { return l_->EsperarRecibir(minimo, ms); }
  std::string Leer(std::size_t n) override { return l_->Leer(n); }
  std::string Mirar(std::size_t n) override { return l_->Mirar(n); }
  void Vaciar() override { l_->Vaciar(); }
  bool FijarDtr(bool a) override { return l_->FijarDtr(a); }
  int DescriptorParaEsperar(std::size_t minimo) override {
    const int descriptor = l_->DescriptorParaEsperar(minimo);
    // Not waited on: the link naps on the time source instead.
    c_.siestaDeLinea = descriptor < 0;
    return descriptor;
  }
  ErrorLinea UltimoError() const override { return l_->UltimoError(); }

 private:
  std::unique_ptr<Linea> l_;
  Cuentas& c_;
  int64_t ultimaEscritura_ = 0;
};

class FabricaMedida : public FabricaLineas {
 public:
  explicit FabricaMedida(Cuentas& c) : c_(c) {}
  std::unique_ptr<Linea> AbrirSerie(int p, int v, ErrorLinea& e) override {
    return Envolver(sistema_.AbrirSerie(p, v, e));
  }
  std::unique_ptr<Linea> ConectarTcp(const std::string& h, int p, ErrorLinea& e) override {
    return Envolver(sistema_.ConectarTcp(h, p, e));
  }
  std::unique_ptr<Linea> AbrirUdp(const std::string& h, int p, AvisoDescarte a, ErrorLinea& e) override {
    return Envolver(sistema_.AbrirUdp(h, p, std::move(a), e));
  }

 private:
  std::unique_ptr<Linea> Envolver(std::unique_ptr<Linea> l) {
    if (!l) return l;
    return std::make_unique<LineaMedida>(std::move(l), c_);
  }
  FabricaLineasSistema sistema_;
  Cuentas& c_;
};

// A loopback address for clock `i`, its second number taken from the process
// id so that runs side by side do not meet; `vuelta` moves it on when taken.
std::string DireccionReloj(int i, int vuelta) {
  const int pid = static_cast<int>(::getpid());
  return "127." + std::to_string(1 + (pid + vuelta) % 250) + "." + std::to_string(200 + vuelta % 50) +
         "." + std::to_string(10 + i);
}

std::string Serie(int i) { return std::to_string(10001 + i); }

// KORA clock `i` holding `fichadas` punches in the simulator, on a TCP line
// of its own (port 3001 of its own loopback address) paced at `bps` (0: as
// fast as the loopback takes it). Its address; "" with `error` said.
std::string AgregarRelojKora(sim::SimuladorRelojes& simulador, int i, int fichadas, int bps, std::string& error) {
  sim::ConfiguracionLinea c;
  c.transporte = sim::Transporte::Tcp;
  c.puerto = 3001;
  c.velocidad = bps;
  sim::ConfiguracionReloj r;
  r.modelo = sim::Modelo::Kora;
  r.serie = Serie(i);
  r.fichadas.cantidad = fichadas;
  r.fichadas.semilla = static_cast<uint32_t>(i + 1);
  c.relojes.push_back(r);
  sim::LineaAbierta abierta;
  for (int vuelta = 0; vuelta < 20 && !abierta.ok; ++vuelta) {
    c.anfitrion = DireccionReloj(i, vuelta);
    abierta = simulador.AgregarLinea(c);
  }
  if (!abierta.ok) {
    error = "simulador: " + abierta.error;
    return {};
  }
  return c.anfitrion;
}

// The clocks-file record of clock `i` at `anfitrion`: one punch file for the
// site's outside system, as many sites have.
ConfiguracionReloj RegistroReloj(int i, const std::string& anfitrion) {
  ConfiguracionReloj reg = ConfiguracionNueva();
  reg[campo::NumeroSerie] = Serie(i);
  reg[campo::Puerto] = "IP";
  reg[campo::Telefono] = anfitrion + ":3001";
  reg[campo::ArchivoRegistraciones] = "FICHADAS.TXT";
  reg[campo::Ubicacion] = "Planta " + std::to_string(i + 1);
  return reg;
}

// The program's side of one session: its folder and state as the program
// holds them, the link, the dialogue and the runner.
struct Sesion {
  Cuentas cuentas;
  CarpetaTemporal carpeta;
  TiempoContado tiempo{cuentas};
  BombaContada bomba{cuentas};
  DialogosGuionados dialogos;
  RegistroMemoria registro;
  Entorno entorno{carpeta.Ruta(), tiempo, bomba, dialogos, registro};

  EstadoShell shell;
  EstadoConfiguracion config;
  EstadoComunicaciones comunicaciones;
  EstadoEnlace estado;
  Interruptores interruptores;
  EstadoEspera espera;
  FabricaMedida fabrica{cuentas};
  VistaEnlaceGrabada vistaEnlace;
  std::unique_ptr<Enlace> enlace;
  std::unique_ptr<EstadoSesion> sesion = std::make_unique<EstadoSesion>();
  VistaSesion vista;
  EstadoEscritor escritor;
  ServiciosSesion servicios;
  RegistroFallas fallas{entorno.Archivo(kArchivoRegistroFallas)};
  ProgramasDependientesNinguno dependientes;
  PlanificadorNinguno planificador;
  struct VistaCorridaMinimizable : VistaCorrida {
    bool minimizada = false;
    bool Minimizada() override { return minimizada; }
  } vistaCorrida;

  sim::SimuladorRelojes simulador;
  std::vector<std::string> direcciones;
  std::string error;

  Sesion() {
    AjustarShellSesion(shell);
    config.ArchivoConfiguracion = RutaArchivoConfiguracion(entorno);
    servicios.escritor.DejarPrimeraYUltima = DejarPrimeraYUltima;
    servicios.AgregarFalla = [this](const std::string& l) { fallas.AgregarFalla(l); };
    enlace = std::make_unique<Enlace>(
        Enlace{entorno, shell.textos, config, shell.ajustes, estado, espera, fabrica, vistaEnlace, interruptores});
  }

  ~Sesion() {
    estado.lineas.Comm1.reset();
    for (auto& l : estado.lineas.Red1) l.reset();
    simulador.Detener();
  }

  // The clocks, in the simulator and in the clocks file; beside them,
  // `perdidas` lines of other clocks in "Perdidas.txt".
  bool Preparar(int perdidas) {
    if (perdidas > 0 && !EscribirLineas(entorno.Archivo("Perdidas.txt"), PerdidasDeOtros(perdidas))) {
      error = "no se pudo escribir Perdidas.txt";
      return false;
    }
    lineasPerdidas = perdidas;
    for (int i = 0; i < kRelojes; ++i) {
      const std::string anfitrion = AgregarRelojKora(simulador, i, kFichadasPorReloj, 0, error);
      if (anfitrion.empty()) return false;
      direcciones.push_back(anfitrion);
      config.ConfiguracionArchivo[i + 1] = RegistroReloj(i, anfitrion);
    }
    config.CantConfig = kRelojes;
    const ResultadoGrabacion g = GrabarConfiguracionesGuardadas(config);
    if (!g.Ok()) {
      error = "archivo de relojes: " + g.mensaje;
      return false;
    }
    if (!simulador.Iniciar()) {
      error = "el simulador no arranca";
      return false;
    }
    return true;
  }

  // The session from the window's load to its close. Empty when it ran as
  // it should; otherwise what went wrong.
  std::string Correr(Modo modo) {
    const bool minimizada = modo == Modo::Minimizada;
    interruptores.Minimizado = minimizada;
    sesion->VentanaMinimizada = minimizada;
    sesion->HayCapturasProgramadas = modo == Modo::Programada;
    vistaCorrida.minimizada = minimizada;
    ComunicadorDialogo comunicador(*enlace, *sesion, vista, escritor, servicios);
    CorridaSesion corrida(ContextoCorrida{entorno, shell, config, comunicaciones, *sesion, dependientes,
                                          planificador, comunicador,
                                          [this](const std::string& l) { fallas.AgregarFalla(l); },
                                          vistaCorrida});
    if (corrida.Cargar(minimizada ? 11 : 1) != CorridaSesion::Carga::Lista) return "la sesion no cargo";
    corrida.PrimeraActivacion(1);
    int ticks = 0;
    while (corrida.Temporizador1().activo && ticks < kMaximoTicks) {
      tiempo.DormirTemporizador(corrida.Temporizador1().intervaloMs);
      corrida.Tick();
      ++ticks;
    }
    if (corrida.Fase() != FaseCorrida::Cerrada) return "la sesion no termino";
    if (corrida.IntentoActual() != 1) return "hubo relojes que fallaron y se reintentaron";
    return {};
  }

  // Every punch left the clocks, each is in the history file, and the punch
  // file got those its layout keeps (some codes are not for the outside
  // system).
  std::string Verificar() {
    for (int i = 0; i < kRelojes; ++i) {
      auto d = simulador.Datos(Serie(i));
      if (!d || !d->fichadas.empty()) return "el reloj " + Serie(i) + " conserva fichadas";
    }
    auto historico = LeerLineas(entorno.Archivo("ACU/Historic.txt"));
    const size_t esperadas = static_cast<size_t>(kRelojes) * kFichadasPorReloj;
    if (!historico || historico->size() != esperadas)
      return "el historico tiene " + std::to_string(historico ? historico->size() : 0) + " lineas, no " +
             std::to_string(esperadas);
    auto archivo = LeerLineas(entorno.Archivo("FICHADAS.TXT"));
    lineasArchivo = archivo ? archivo->size() : 0;
    if (lineasArchivo == 0) return "el archivo de fichadas quedo vacio";
    if (lineasPerdidas > 0 && LeerLineas(entorno.Archivo("Perdidas.txt")) != PerdidasDeOtros(lineasPerdidas))
      return "Perdidas.txt cambio";
    return {};
  }
  size_t lineasArchivo = 0;
  int lineasPerdidas = 0;

  // Lost lines of 8 clocks that are not in the session, taken in turn.
  static std::vector<std::string> PerdidasDeOtros(int lineas) {
    std::vector<std::string> r;
    r.reserve(static_cast<size_t>(lineas));
    char b[64];
    for (int i = 0; i < lineas; ++i) {
      const int k = i / 8;
      std::snprintf(b, sizeof b, "%05d %02d/06/24 %02d:%02d %05d 20", 1 + (k * 37) % 99991, 1 + (k / 1440) % 28,
                    (k / 60) % 24, k % 60, 101 + i % 8);
      r.emplace_back(b);
    }
    return r;
  }
};

double Segundos(int64_t ns) { return static_cast<double>(ns) / 1e9; }

void Tabla(const Sesion& s, Modo modo, int64_t totalNs, int64_t propioNs, int64_t cpuProgramaNs, int64_t cpuSimuladorNs) {
  const Cuentas& c = s.cuentas;
  auto fila = [&](const char* que, int64_t ns) {
    std::printf("  %-44s %9.3f s %6.2f%%\n", que, Segundos(ns),
                totalNs > 0 ? 100.0 * static_cast<double>(ns) / static_cast<double>(totalNs) : 0.0);
  };
  std::printf("\nSesion %s: %d relojes KORA por TCP (%s .. %s, puerto 3001), %d fichadas cada uno,\n"
              "registro por registro; %zu lineas en el archivo de fichadas\n",
              modo == Modo::Programada ? "programada (ventana visible)" : "minimizada (/MINI)", kRelojes,
              s.direcciones.front().c_str(), s.direcciones.back().c_str(), kFichadasPorReloj, s.lineasArchivo);
  if (s.lineasPerdidas > 0) std::printf("junto a %d lineas de otros relojes en Perdidas.txt\n", s.lineasPerdidas);
  fila("(a) pausas prescritas", c.Prescritas());
  fila("    cuenta regresiva (temporizador)", c.cuenta);
  fila("    pausas bloqueantes (>= 100 ms)", c.pausas);
  fila("    esperas vivas", c.esperas);
  fila("(b) en la linea", c.linea);
  fila("    de ello, siestas sin espera en la linea", c.siestasLinea);
  fila("    de ello, conexion TCP en curso", c.conexion);
  fila("(c) propio del programa (total - a - b)", propioNs);
  fila("total", totalNs);
  std::printf("  Del ultimo registro al borrado: %.1f ms por reloj (%d relojes)\n",
              c.borrados > 0 ? static_cast<double>(c.trasUltimo) / 1e6 / c.borrados : 0.0, c.borrados);
  std::printf("  CPU del hilo del programa %.3f s, del simulador %.3f s\n", Segundos(cpuProgramaNs),
              Segundos(cpuSimuladorNs));
  std::printf("  Pausas por largo pedido (ms: veces, segundos):");
  for (const auto& [ms, v] : c.porLargo) std::printf(" %lld: %lld, %.3f;", static_cast<long long>(ms),
                                                     static_cast<long long>(v.first), Segundos(v.second));
  std::printf("\n\n");
  std::fflush(stdout);
}

void SesionVeinteRelojes(benchmark::State& state, Modo modo, int perdidas = 0) {
  for (auto _ : state) {
    state.PauseTiming();
    auto sesion = std::make_unique<Sesion>();
    Sesion& s = *sesion;
    if (!s.Preparar(perdidas)) {
      state.SkipWithError(s.error.c_str());
      break;
    }
    state.ResumeTiming();

    const int64_t cpuProcesoAntes = CpuNs(CLOCK_PROCESS_CPUTIME_ID);
    const int64_t cpuHiloAntes = CpuNs(CLOCK_THREAD_CPUTIME_ID);
    const int64_t inicio = AhoraNs();
    const std::string fallo = s.Correr(modo);
    const int64_t totalNs = AhoraNs() - inicio;
    const int64_t cpuHilo = CpuNs(CLOCK_THREAD_CPUTIME_ID) - cpuHiloAntes;
    const int64_t cpuProceso = CpuNs(CLOCK_PROCESS_CPUTIME_ID) - cpuProcesoAntes;

    state.PauseTiming();
    const std::string verificacion = fallo.empty() ? s.Verificar() : fallo;
    if (!verificacion.empty()) {
      state.SkipWithError(verificacion.c_str());
      break;
    }
    const Cuentas& c = s.cuentas;
    const int64_t propio = totalNs - c.Prescritas() - c.linea;
    state.counters["a_pausas_s"] = Segundos(c.Prescritas());
    state.counters["b_linea_s"] = Segundos(c.linea);
    state.counters["c_propio_s"] = Segundos(propio);
    state.counters["total_s"] = Segundos(totalNs);
    state.counters["propio_pct"] = 100.0 * static_cast<double>(propio) / static_cast<double>(totalNs);
    state.counters["cpu_programa_s"] = Segundos(cpuHilo);
    state.counters["cpu_simulador_s"] = Segundos(cpuProceso - cpuHilo);
    state.counters["fichadas"] = static_cast<double>(kRelojes) * kFichadasPorReloj;
    state.counters["lineas_perdidas"] = perdidas;
    state.counters["tras_ultimo_ms"] =
        c.borrados > 0 ? static_cast<double>(c.trasUltimo) / 1e6 / c.borrados : 0.0;
    Tabla(s, modo, totalNs, propio, cpuHilo, cpuProceso - cpuHilo);
    sesion.reset();
    state.ResumeTiming();
  }
}

QApplication& AppQt() {
  static int argc = 1;
  static char nombre[] = "session_bench";
  static char* argv[] = {nombre, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// How often the thread slept and woke.
long DespertaresHilo() {
  rusage u{};
  ::getrusage(RUSAGE_THREAD, &u);
  return u.ru_nvcsw;
}

constexpr int kRelojesVentana = 2;
constexpr int kFichadasVentana = 2500;
constexpr int kBpsVentana = 115200;

// The program over the machine's services in a folder of its own, with the
// clocks of the simulator in its clocks file.
struct ProgramaConVentana {
  CarpetaTemporal carpeta;
  TiempoReal tiempo;
  BombaQt bomba;
  DialogosGuionados dialogos;
  RegistroMemoria registro;
  Entorno entorno{carpeta.Ruta(), tiempo, bomba, dialogos, registro};
  std::unique_ptr<AplicacionVornWin> aplicacion;
  sim::SimuladorRelojes simulador;
  std::string error;

  ProgramaConVentana() {
    AppQt();
    aplicacion = std::make_unique<AplicacionVornWin>(entorno, [] {});
  }
  ~ProgramaConVentana() {
    aplicacion.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    simulador.Detener();
  }

  bool Preparar() {
    EstadoConfiguracion relojes;
    relojes.ArchivoConfiguracion = RutaArchivoConfiguracion(entorno);
    for (int i = 0; i < kRelojesVentana; ++i) {
      const std::string anfitrion = AgregarRelojKora(simulador, i, kFichadasVentana, kBpsVentana, error);
      if (anfitrion.empty()) return false;
      relojes.ConfiguracionArchivo[i + 1] = RegistroReloj(i, anfitrion);
    }
    relojes.CantConfig = kRelojesVentana;
    if (!ReemplazarArchivo(entorno.Archivo("VornWin.ini"), "[Idioma]\r\nSP\r\n\r\n") ||
        !GrabarConfiguracionesGuardadas(relojes).Ok()) {
      error = "no se escribieron los archivos del programa";
      return false;
    }
    if (!simulador.Iniciar()) {
      error = "el simulador no arranca";
      return false;
    }
    return true;
  }

  VentanaComunica* Comunica() { return aplicacion->comunicaciones().Comunica(); }
};

void SesionVentana(benchmark::State& state, bool minimizada) {
  for (auto _ : state) {
    state.PauseTiming();
    auto programa = std::make_unique<ProgramaConVentana>();
    ProgramaConVentana& p = *programa;
    if (!p.Preparar()) {
      state.SkipWithError(p.error.c_str());
      break;
    }
    const std::vector<std::string> argumentos =
        minimizada ? std::vector<std::string>{"/MINI"} : std::vector<std::string>{};
    if (p.aplicacion->Iniciar(argumentos).fin != FinArranque::Iniciado) {
      state.SkipWithError("el programa no arranco");
      break;
    }
    p.aplicacion->menus().MenuComunicar();
    QPointer<VentanaComunica> ventana = p.Comunica();
    if (ventana.isNull()) {
      state.SkipWithError("no se abrio la ventana de la sesion");
      break;
    }
    const bool vistaMinimizada = ventana->isMinimized();
    state.ResumeTiming();

    const int64_t cpuAntes = CpuNs(CLOCK_THREAD_CPUTIME_ID);
    const long despertaresAntes = DespertaresHilo();
    const int64_t inicio = AhoraNs();
    QEventLoop bucle;
    QObject::connect(ventana.data(), &QObject::destroyed, &bucle, &QEventLoop::quit);
    QTimer::singleShot(30 * 60 * 1000, &bucle, &QEventLoop::quit);
    ventana->BotonAccionar()->click();  // "Comenzar"
    if (!ventana.isNull()) bucle.exec();
    const int64_t totalNs = AhoraNs() - inicio;
    const int64_t cpu = CpuNs(CLOCK_THREAD_CPUTIME_ID) - cpuAntes;
    const long despertares = DespertaresHilo() - despertaresAntes;

    state.PauseTiming();
    for (int i = 0; i < kRelojesVentana; ++i) {
      auto d = p.simulador.Datos(Serie(i));
      if (!d || !d->fichadas.empty()) {
        state.SkipWithError(("el reloj " + Serie(i) + " conserva fichadas").c_str());
        return;
      }
    }
    auto historico = LeerLineas(p.entorno.Archivo("ACU/Historic.txt"));
    const double fichadas = static_cast<double>(kRelojesVentana) * kFichadasVentana;
    if (!historico || static_cast<double>(historico->size()) != fichadas) {
      state.SkipWithError("el historico no tiene todas las fichadas");
      return;
    }
    state.counters["minimizada"] = vistaMinimizada ? 1 : 0;
    state.counters["fichadas"] = fichadas;
    state.counters["total_s"] = Segundos(totalNs);
    state.counters["cpu_s"] = Segundos(cpu);
    state.counters["cpu_us_fichada"] = static_cast<double>(cpu) / 1000.0 / fichadas;
    state.counters["cpu_ms_por_s"] = 1000.0 * Segundos(cpu) / Segundos(totalNs);
    state.counters["despertares_fichada"] = static_cast<double>(despertares) / fichadas;
    programa.reset();
    state.ResumeTiming();
  }
}

constexpr int kRelojesRegistro = 200;
constexpr int kFichadasRegistro = 500;
constexpr int kGrupoRegistro = 20;

// What the process read and wrote through the system, in bytes.
struct BytesProceso {
  int64_t leidos = 0;
  int64_t escritos = 0;
};
BytesProceso LeerBytesProceso() {
  BytesProceso b;
  std::ifstream io("/proc/self/io");
  std::string clave;
  int64_t valor = 0;
  while (io >> clave >> valor) {
    if (clave == "rchar:") b.leidos = valor;
    if (clave == "wchar:") b.escritos = valor;
  }
  return b;
}

// Punch `i` of clock `reloj` on day `dia` (0: the 14th).
std::string LineaRegistro(int reloj, int dia, int i) {
  char b[64];
  std::snprintf(b, sizeof b, "%05d %02d/06/24 %02d:%02d %5d 20", (reloj * 131 + i) % 100000, 14 + dia,
                (i / 60) % 24, i % 60, reloj % 1000 + 1);
  return b;
}

struct DiaRegistro {
  double primerosMs = 0;
  double ultimosMs = 0;
  BytesProceso bytes;
  long sincronizaciones = 0;
};

// Every clock's capture saved, the erase about to go and then done kept in
// the record, one clock after the other.
DiaRegistro GuardarDia(EntornoPrueba& ep, int dia, std::string& error) {
  EstadoEspera espera;
  EstadoEscritor escritor;
  TablaDeCambios tabla;
  ContextoCaptura cx{ep.entorno, espera, escritor, tabla, "", "ACU\\", {}, {}};
  std::vector<double> ms;
  const BytesProceso antes = LeerBytesProceso();
  const long sincronizacionesAntes = gSincronizaciones.load();
  for (int reloj = 0; reloj < kRelojesRegistro && error.empty(); ++reloj) {
    ConfiguracionReloj registro = ConfiguracionNueva();
    registro[campo::NumeroSerie] = Serie(reloj);
    registro[campo::ArchivoRegistraciones] = "FICHADAS.TXT";
    CapturaReloj c{registro};
    c.SerieReloj = Serie(reloj);
    // As a clock's dialogue hands it to each of its steps, which share what
    // they read and wrote of its record's file.
    c.sinBorrar = RelojSinBorrar(c.SerieReloj);
    c.sinBorrar.conocido = std::make_shared<ConocidoSinBorrar>();
    c.modelo = Modelo::Kora;
    c.completa = true;
    for (int i = 0; i < kFichadasRegistro; ++i) {
      const std::string l = LineaRegistro(reloj, dia, i);
      c.leidas.push_back({l, l, l, "", ""});
    }
    c.anteriores.assign(c.leidas.size(), true);
    const int64_t inicio = AhoraNs();
    const ResultadoCaptura r = AsegurarCaptura(cx, c);
    const bool anotado = BorradoPorEnviar(ep.entorno, c.sinBorrar);
    const bool guardado = anotado && TrasBorrado(ep.entorno, c.sinBorrar, c.leidas, c.anteriores, 0, "medida");
    ms.push_back(static_cast<double>(AhoraNs() - inicio) / 1e6);
    if (!r.seguro || r.registroNoGrabado || !guardado) error = "el reloj " + Serie(reloj) + " no se guardo";
  }
  DiaRegistro d;
  const BytesProceso despues = LeerBytesProceso();
  d.bytes = {despues.leidos - antes.leidos, despues.escritos - antes.escritos};
  d.sincronizaciones = gSincronizaciones.load() - sincronizacionesAntes;
  if (ms.size() == static_cast<size_t>(kRelojesRegistro)) {
    for (int i = 0; i < kGrupoRegistro; ++i) {
      d.primerosMs += ms[static_cast<size_t>(i)] / kGrupoRegistro;
      d.ultimosMs += ms[ms.size() - 1 - static_cast<size_t>(i)] / kGrupoRegistro;
    }
  }
  return d;
}

void RegistroSinBorrar(benchmark::State& state) {
  for (auto _ : state) {
    EntornoPrueba ep;
    ep.tiempo.FijarFechaHora(FechaHora{2024, 6, 16, 10, 0, 0});
    std::string error;
    std::printf("\nRegistro de fichadas sin borrar: %d relojes de %d fichadas, guardados uno tras otro\n",
                kRelojesRegistro, kFichadasRegistro);
    for (int dia = 0; dia < 2 && error.empty(); ++dia) {
      const DiaRegistro d = GuardarDia(ep, dia, error);
      const std::string prefijo = dia == 0 ? "dia1_" : "dia2_";
      state.counters[prefijo + "primeros_ms"] = d.primerosMs;
      state.counters[prefijo + "ultimos_ms"] = d.ultimosMs;
      state.counters[prefijo + "leidos_MB"] = static_cast<double>(d.bytes.leidos) / 1e6;
      state.counters[prefijo + "escritos_MB"] = static_cast<double>(d.bytes.escritos) / 1e6;
      state.counters[prefijo + "fsync"] = static_cast<double>(d.sincronizaciones);
      std::printf("  %s: guardar un reloj %.2f ms (primeros %d), %.2f ms (ultimos %d); leidos %.1f MB, "
                  "escritos %.1f MB, %ld fsync\n",
                  dia == 0 ? "primer dia, sin registros" : "dia siguiente, junto a los del dia anterior",
                  d.primerosMs, kGrupoRegistro, d.ultimosMs, kGrupoRegistro,
                  static_cast<double>(d.bytes.leidos) / 1e6, static_cast<double>(d.bytes.escritos) / 1e6,
                  d.sincronizaciones);
    }
    std::fflush(stdout);
    if (!error.empty()) state.SkipWithError(error.c_str());
  }
}

BENCHMARK(RegistroSinBorrar)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_CAPTURE(SesionVentana, minimizada, true)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(SesionVentana, visible, false)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The short one first: its figures are out within a minute.
BENCHMARK_CAPTURE(SesionVeinteRelojes, minimizada, Modo::Minimizada)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(SesionVeinteRelojes, minimizada_perdidas, Modo::Minimizada, 400000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(SesionVeinteRelojes, programada, Modo::Programada)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace vw

BENCHMARK_MAIN();
