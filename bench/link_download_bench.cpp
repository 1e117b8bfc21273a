// Punch downloads through the link layer from the clock simulator on a line
// paced at 9,600 and 115,200 bps, over a pseudo-terminal and over TCP on the
// loopback, the two ways a session reads punches:
//   - "registros": the record-by-record transfer of KORA clocks: "0", then
//     one 18-character record frame per punch, each acknowledged;
//   - "anillo": the punch ring of VORN clocks read from memory, 16-byte
//     block reads 12 bytes apart from the transmit pointer to the end
//     pointer, as the ring reader does.
// 1,000 punches come from one clock; 10,000 from four clocks of 2,500 on the
// same line (a clock's memory holds a few thousand records).
//
// What is timed is each clock's download proper, from the first command of
// the read to the last record (opening and identifying are the dialogue's
// fixed part, and on the network they include the pauses the protocol asks
// for). The floor is every byte that crossed the line meanwhile, both ways,
// at 10 bits a byte: "relacion" = measured time / floor, which is 1 for a
// program with no overhead of its own. "relacion_mediana" is the same for
// the typical exchange (one record, or one block read): the median of each
// exchange's time over its own floor, which leaves out the rare exchange
// that waited for a thread the machine woke milliseconds late (a virtual
// machine does that now and then, whatever the program). "cpu_us_fichada"
// is the link thread's processor time per punch, "despertares_fichada" how
// often per punch it slept and woke; "ms_fichada" for 1,000
// and 10,000 punches shows whether time grows in line with the punches.
// The simulator runs on its own thread without sleeping, so its clocks
// answer the moment a command has crossed the line.
//
// The 9,600 bps runs take minutes (10,000 punches are some 190,000 bytes):
// every benchmark runs one iteration.
//
// "EsperaOciosa" is the other side of a wait: what a wait on a line costs
// the processor while nothing comes. The link waits for a frame from a peer
// that never answers (a loopback socket that listens and says nothing), with
// the event pump of a run without windows ("nula") and with the program's
// Qt pump and a window shown ("qt", on Qt's offscreen platform unless
// another is chosen). "cpu_ms_por_s" is the thread's processor time per
// second of waiting, "despertares_por_s" how often it woke.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/settings_values.h"
#include "core/texts/tabla_textos.h"
#include "core/waits.h"
#include "config/clock_tables.h"
#include "link/link_support.h"
#include "link/command_engine.h"
#include "link/connection.h"
#include "link/line_control.h"
#include "link/link_context.h"
#include "link/memory.h"
#include "link/reception.h"
#include "platform/dialogs.h"
#include "platform/entorno.h"
#include "platform/event_pump.h"
#include "platform/lines/line_factory.h"
#include "platform/qt/qt_event_pump.h"
#include "platform/registry.h"
#include "platform/runtime.h"
#include "platform/testing/entorno_prueba.h"
#include "tools/clocksim/simulator.h"
#include "bench/counted_line.h"

namespace vw {
namespace {

// The thread's processor time and how often it slept and woke.
struct Uso {
  double cpuS = 0;
  long despertares = 0;
};

Uso UsoHilo() {
  rusage u{};
  ::getrusage(RUSAGE_THREAD, &u);
  return {static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
              static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6,
          u.ru_nvcsw};
}

int64_t CpuHiloNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

enum class Via { Pty, Tcp };
enum class Forma { Registros, Anillo };

// The TCP clock listens on port 3001 (what makes the link speak TCP) of a
// loopback address of its own.
std::string AnfitrionPropio(int intento) {
  const int pid = static_cast<int>(::getpid());
  return "127." + std::to_string(1 + (pid >> 8) % 250) + "." + std::to_string(pid % 256) + "." +
         std::to_string(2 + intento % 250);
}

struct Resultado {
  bool ok = false;
  std::string error;
  double segundos = 0;
  int64_t bytes = 0;
  int64_t cpuNs = 0;
  int64_t despertares = 0;
  int64_t fichadas = 0;
  std::vector<double> relaciones;  // each exchange's time over its floor
  double pisoIntercambio = 0;      // the floor of one exchange, in seconds
};

double Ahora() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The program's side of the link on the machine's time, over the pump and
// the lines given, in a folder of its own.
struct EnlaceBanco {
  EnlaceBanco(BombaEventos& bomba, FabricaLineas& fabrica)
      : entorno{carpeta.Ruta(), tiempo, bomba, dialogos, registro},
        e{entorno, textos, config, ajustes, estado, espera, fabrica, vista, interruptores} {
    CargarTextosFijos(textos);
    CargarEspanol(textos);
    ajustes.RTimerRS = 2;
    ajustes.RTimerIP = 3;
  }
  CarpetaTemporal carpeta;
  TiempoReal tiempo;
  DialogosGuionados dialogos;
  RegistroMemoria registro;
  Entorno entorno;
  TablaTextos textos;
  EstadoConfiguracion config;
  ValoresAjustes ajustes;
  EstadoEnlace estado;
  EstadoEspera espera;
  VistaEnlaceGrabada vista;
  Interruptores interruptores;
  Enlace e;
  Cancelacion cancelar;
};

enum class Bomba { Nula, Qt };

QApplication& AppQt() {
  static int argc = 1;
  static char nombre[] = "link_download_bench";
  static char* argv[] = {nombre, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// The pump of a run without windows, or the program's Qt pump with a
// window shown, as a session's waits run it.
struct BombaBanco {
  explicit BombaBanco(Bomba cual) : cual_(cual) {
    if (cual != Bomba::Qt) return;
    AppQt();
    ventana_ = std::make_unique<QWidget>();
    ventana_->resize(400, 300);
    ventana_->show();
    QCoreApplication::processEvents();
  }
  BombaEventos& Elegida() { return cual_ == Bomba::Qt ? static_cast<BombaEventos&>(qt_) : nula_; }

 private:
  Bomba cual_;
  std::unique_ptr<QWidget> ventana_;
  BombaNula nula_;
  BombaQt qt_;
};

// One session over the clocks of a line: each is connected (not timed) and
// its punches downloaded (timed).
class Descarga {
 public:
  Descarga(Via via, Forma forma, int bps, int relojes, int porReloj, bool monitor, BombaEventos& bomba)
      : forma_(forma), bps_(bps), relojes_(relojes), porReloj_(porReloj), l_(bomba, fabrica_) {
    l_.interruptores.MonitorComm = monitor;

    sim::ConfiguracionLinea c;
    c.transporte = via == Via::Pty ? sim::Transporte::Pty : sim::Transporte::Tcp;
    c.velocidad = bps;
    c.puerto = via == Via::Tcp ? 3001 : 0;
    for (int i = 0; i < relojes; ++i) {
      sim::ConfiguracionReloj r;
      r.modelo = forma == Forma::Registros ? sim::Modelo::Kora : sim::Modelo::Vorn;
      r.serie = std::to_string(123 + i);
      r.fichadas.cantidad = porReloj;
      r.fichadas.semilla = static_cast<uint32_t>(7 + i);
      c.relojes.push_back(r);
    }
    sim::LineaAbierta l;
    for (int intento = 0; intento < 20; ++intento) {
      if (via == Via::Tcp) c.anfitrion = AnfitrionPropio(intento);
      l = sim_.AgregarLinea(c);
      if (l.ok || via != Via::Tcp) break;
    }
    if (!l.ok) {
      error_ = l.error;
      return;
    }
    for (int i = 0; i < relojes; ++i) {
      auto d = sim_.Datos(std::to_string(123 + i));
      if (!d || static_cast<int>(d->fichadas.size()) != porReloj) {
        error_ = "el reloj no guarda tantas fichadas";
        return;
      }
    }
    for (int i = 1; i <= relojes; ++i) {
      ConfiguracionReloj r = ConfiguracionNueva();
      r[campo::NumeroSerie] = Cero(122 + i, 5);
      if (via == Via::Pty) {
        r[campo::Puerto] = "1";
        r[campo::Velocidad] = std::to_string(bps);
      } else {
        r[campo::Puerto] = "IP";
        r[campo::Telefono] = c.anfitrion + ":3001";
      }
      l_.config.ConfiguracionArchivo[i] = r;
    }
    l_.config.CantConfig = relojes;
    if (via == Via::Pty) fabrica_.sistema.Ajustes().dispositivos[1] = sim_.RutaPty(l.indice);
    // The clocks answer the moment a command has crossed: what is measured
    // beyond the line's time is the link's, not the simulator's waking.
    sim_.EsperaActiva(true);
    sim_.Iniciar();
  }

  ~Descarga() {
    if (l_.estado.RelojConectado) CerrarLinea(l_.e, l_.estado.RelojConectado);
    sim_.Detener();
  }

  Resultado Correr() {
    Resultado r;
    if (!error_.empty()) {
      r.error = error_;
      return r;
    }
    for (int i = 1; i <= relojes_; ++i) {
      l_.config.RelojActual = i;
      if (!ConectarEquipo(l_.e, i, l_.cancelar)) {
        r.error = "no se conecto el reloj " + std::to_string(i);
        return r;
      }
      const int64_t bytes0 = contador_.bytes;
      const int64_t cpu0 = CpuHiloNs();
      const long despertares0 = UsoHilo().despertares;
      const auto t0 = std::chrono::steady_clock::now();
      const int64_t leidas = forma_ == Forma::Registros ? PorRegistros(r) : PorAnillo(r);
      const auto t1 = std::chrono::steady_clock::now();
      r.cpuNs += CpuHiloNs() - cpu0;
      r.despertares += UsoHilo().despertares - despertares0;
      r.bytes += contador_.bytes - bytes0;
      r.segundos += std::chrono::duration<double>(t1 - t0).count();
      if (leidas != porReloj_) {
        r.error = "reloj " + std::to_string(i) + ": " + std::to_string(leidas) + " fichadas de " +
                  std::to_string(porReloj_);
        return r;
      }
      r.fichadas += leidas;
    }
    r.ok = true;
    return r;
  }

 private:
  // "0" and one record frame per announced punch (the count comes from the
  // status answer of the identification).
  int64_t PorRegistros(Resultado& r) {
    const int anunciadas = static_cast<int>(l_.estado.EstadoReloj.fichadas);
    const int largo = 13 + (l_.estado.DigitosTarjeta < 5 ? 5 : l_.estado.DigitosTarjeta);
    // One record and its ACK.
    const double piso = (largo + 1) * 10.0 / bps_;
    r.pisoIntercambio = piso;
    if (!EnviarComando(l_.e, l_.config.RelojActual, "0", l_.cancelar)) return -1;
    int64_t leidas = 0;
    double previo = Ahora();
    for (int i = 0; i < anunciadas; ++i) {
      if (!RecibirRespuesta(l_.e, l_.config.RelojActual, "0", largo, ReglaRespuesta::Reintentar, l_.cancelar))
        break;
      const double ahora = Ahora();
      if (i > 0) r.relaciones.push_back((ahora - previo) / piso);
      previo = ahora;
      ++leidas;
    }
    return leidas;
  }

  // The ring from the transmit pointer to the end pointer (fresh pointers
  // read first), 12 new bytes per 16-byte read; punches are the records
  // whose third byte is not a date, code or canteen mark.
  int64_t PorAnillo(Resultado& r) {
    // The read frame (14 bytes), ACK, the answer (35) and its ACK.
    const double piso = 51 * 10.0 / bps_;
    r.pisoIntercambio = piso;
    const LecturaMemoria punteros = LeerMemoria(l_.e, l_.config.RelojActual, 0x900C, 4, l_.cancelar);
    const std::string& texto = punteros.texto;
    if (!punteros.resultado || texto.size() != 4) return -1;
    auto palabra = [&](int k) {
      return static_cast<int64_t>(static_cast<unsigned char>(texto[k])) +
             256 * static_cast<int64_t>(static_cast<unsigned char>(texto[k + 1]));
    };
    const int64_t fin = palabra(0), transmision = palabra(2);
    if (fin <= transmision) return -1;  // a fresh clock's ring has not wrapped
    std::string dato;
    for (int64_t a = transmision; a <= fin - 4; a += 12) {
      const double antes = Ahora();
      const ResultadoEnlace leido = LeerBloque(l_.e, l_.config.RelojActual, a, l_.cancelar);
      if (!leido) return -1;
      const std::string& bloque = leido.datos;
      r.relaciones.push_back((Ahora() - antes) / piso);
      dato += BytesDeHex(bloque).substr(0, 12);
    }
    dato.resize(static_cast<std::size_t>(fin - transmision));
    int64_t fichadas = 0;
    for (std::size_t p = 0; p + 3 < dato.size(); p += 4) {
      const auto b2 = static_cast<unsigned char>(dato[p + 2]);
      if (b2 != 0xFF && b2 != 0xF2 && b2 != 0xF1) ++fichadas;
    }
    return fichadas;
  }

  Forma forma_;
  int bps_;
  int relojes_;
  int porReloj_;
  std::string error_;

  Contador contador_;
  FabricaContada fabrica_{contador_};
  sim::SimuladorRelojes sim_;
  EnlaceBanco l_;
};

void Descargar(benchmark::State& state, Via via, Forma forma, int bps, int fichadas, bool monitor,
               Bomba cual) {
  const int relojes = fichadas > 5000 ? 4 : 1;
  BombaBanco bomba(cual);
  double segundos = 0, piso = 0;
  int64_t bytes = 0, cpuNs = 0, total = 0, despertares = 0;
  std::vector<double> relaciones;
  double pisoIntercambio = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto d = std::make_unique<Descarga>(via, forma, bps, relojes, fichadas / relojes, monitor, bomba.Elegida());
    state.ResumeTiming();
    Resultado r = d->Correr();
    state.PauseTiming();
    d.reset();
    state.ResumeTiming();
    if (!r.ok) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    state.SetIterationTime(r.segundos);
    segundos += r.segundos;
    piso += static_cast<double>(r.bytes) * 10.0 / bps;
    bytes += r.bytes;
    cpuNs += r.cpuNs;
    despertares += r.despertares;
    total += r.fichadas;
    relaciones.insert(relaciones.end(), r.relaciones.begin(), r.relaciones.end());
    pisoIntercambio = r.pisoIntercambio;
  }
  std::sort(relaciones.begin(), relaciones.end());
  state.counters["fichadas"] = static_cast<double>(total);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["piso_s"] = piso;
  state.counters["relacion"] = segundos / piso;
  state.counters["relacion_mediana"] = relaciones.empty() ? 0.0 : relaciones[relaciones.size() / 2];
  // The slowest exchange, and the time the slowest 1% took beyond their
  // floor: a machine that wakes a thread late now and then shows here.
  state.counters["peor_ms"] = relaciones.empty() ? 0.0 : 1000.0 * relaciones.back() * pisoIntercambio;
  double demora = 0;
  for (std::size_t i = relaciones.size() - relaciones.size() / 100; i < relaciones.size(); ++i)
    demora += (relaciones[i] - 1.0) * pisoIntercambio;
  state.counters["demora_1pct_s"] = demora;
  state.counters["ms_fichada"] = 1000.0 * segundos / static_cast<double>(total);
  state.counters["cpu_us_fichada"] = static_cast<double>(cpuNs) / 1000.0 / static_cast<double>(total);
  state.counters["despertares_fichada"] = static_cast<double>(despertares) / static_cast<double>(total);
}

// How late this machine wakes a thread that sleeps a millisecond: what the
// machine itself adds to any wait, the program's or the simulator's (a
// virtual machine's processor may wake milliseconds late now and then).
void DespertarTarde(benchmark::State& state) {
  std::vector<double> tarde;
  for (auto _ : state) {
    for (int i = 0; i < 2000; ++i) {
      const double antes = Ahora();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      tarde.push_back((Ahora() - antes - 0.001) * 1e6);
    }
  }
  std::sort(tarde.begin(), tarde.end());
  double suma = 0;
  for (double t : tarde) suma += t;
  state.counters["tarde_us_media"] = suma / static_cast<double>(tarde.size());
  state.counters["tarde_us_mediana"] = tarde[tarde.size() / 2];
  state.counters["tarde_us_p99"] = tarde[tarde.size() * 99 / 100];
}

// A loopback peer that accepts a connection (the system does, from its
// listen queue) and never sends a byte.
class PeerMudo {
 public:
  PeerMudo() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in d{};
    d.sin_family = AF_INET;
    d.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t largo = sizeof d;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&d), sizeof d) != 0 || ::listen(fd_, 1) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&d), &largo) != 0)
      return;
    puerto_ = ntohs(d.sin_port);
  }
  ~PeerMudo() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Puerto() const { return puerto_; }

 private:
  int fd_ = -1;
  int puerto_ = 0;
};

void EsperaOciosa(benchmark::State& state, Bomba cual) {
  constexpr int64_t kEsperaMs = 3000;
  std::unique_ptr<QWidget> ventana;
  BombaNula nula;
  BombaQt qt;
  BombaEventos& bomba = cual == Bomba::Qt ? static_cast<BombaEventos&>(qt) : nula;
  if (cual == Bomba::Qt) {
    AppQt();
    ventana = std::make_unique<QWidget>();
    ventana->resize(400, 300);
    ventana->show();
    QCoreApplication::processEvents();
  }
  PeerMudo peer;
  FabricaLineasSistema fabrica;
  EnlaceBanco l(bomba, fabrica);
  Enlace& e = l.e;
  ErrorLinea error;
  auto linea = fabrica.ConectarTcp("127.0.0.1", peer.Puerto(), error);
  for (int i = 0; linea && linea->Estado() == EstadoLinea::Conectando && i < 1000; ++i) l.tiempo.Dormir(1);
  if (peer.Puerto() == 0 || !linea || !linea->Abierta()) {
    state.SkipWithError("no hay conexion con el peer mudo");
    return;
  }
  l.estado.lineas.Red1[kSocketTcp] = std::move(linea);
  l.estado.SocketActual = kSocketTcp;
  double segundos = 0, cpu = 0;
  long despertares = 0;
  for (auto _ : state) {
    const Uso antes = UsoHilo();
    const double t0 = Ahora();
    const Recepcion r = RecibirTrama(e, [&] { return LineaRed(e); }, TramaDeLargo(18), {kEsperaMs, kEsperaMs}, &l.cancelar);
    const double t1 = Ahora();
    const Uso despues = UsoHilo();
    if (r.fin != FinRecepcion::Silencio) {
      state.SkipWithError("el peer mudo contesto");
      return;
    }
    segundos += t1 - t0;
    cpu += despues.cpuS - antes.cpuS;
    despertares += despues.despertares - antes.despertares;
  }
  state.counters["cpu_ms_por_s"] = 1000.0 * cpu / segundos;
  state.counters["despertares_por_s"] = static_cast<double>(despertares) / segundos;
}

// What one wait through a pump costs when its descriptor is ready at once:
// the pump's own share of every wait that ends on the line.
void EsperaLista(benchmark::State& state, Bomba cual) {
  BombaNula nula;
  BombaQt qt;
  BombaEventos& bomba = cual == Bomba::Qt ? static_cast<BombaEventos&>(qt) : nula;
  if (cual == Bomba::Qt) AppQt();
  int par[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, par) != 0 || ::write(par[1], "x", 1) != 1) {
    state.SkipWithError("socketpair");
    return;
  }
  int listas = 0;
  for (auto _ : state) listas += bomba.Esperar(par[0], 1000) ? 1 : 0;
  if (listas != static_cast<int>(state.iterations())) state.SkipWithError("una espera no vio el descriptor listo");
  ::close(par[0]);
  ::close(par[1]);
}

void RegistrarDescargas() {
  benchmark::RegisterBenchmark("EsperaLista/nula", EsperaLista, Bomba::Nula);
  benchmark::RegisterBenchmark("EsperaLista/qt", EsperaLista, Bomba::Qt);
  benchmark::RegisterBenchmark("EsperaOciosa/nula", EsperaOciosa, Bomba::Nula)->Iterations(1)->Unit(benchmark::kSecond);
  benchmark::RegisterBenchmark("EsperaOciosa/qt", EsperaOciosa, Bomba::Qt)->Iterations(1)->Unit(benchmark::kSecond);
  benchmark::RegisterBenchmark("Referencia/despertar_1ms", DespertarTarde)
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
  for (Via via : {Via::Pty, Via::Tcp}) {
    for (int bps : {9600, 115200}) {
      for (Forma forma : {Forma::Registros, Forma::Anillo}) {
        for (int n : {1000, 10000}) {
          std::string nombre = std::string("Descarga/") + (via == Via::Pty ? "pty" : "tcp") + "/" +
                               std::to_string(bps) + "/" +
                               (forma == Forma::Registros ? "registros" : "anillo") + "/" +
                               std::to_string(n);
          benchmark::RegisterBenchmark(nombre.c_str(), Descargar, via, forma, bps, n, false, Bomba::Nula)
              ->Iterations(1)
              ->UseManualTime()
              ->Unit(benchmark::kSecond);
        }
      }
    }
  }
  // The same with the communication monitor on: four log lines per exchange.
  benchmark::RegisterBenchmark("Descarga/pty/9600/registros/1000/monitor", Descargar, Via::Pty,
                               Forma::Registros, 9600, 1000, true, Bomba::Nula)
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kSecond);
  // The program's waits: the Qt pump with a window shown, 2,000 punches
  // record by record over TCP, at 9,600 bps (a record takes some 20 ms to
  // come) and at 115,200 bps (within 2 ms). The wait costs the same per
  // record at both speeds: "despertares_fichada" and the calls to the
  // system per record are the same. What the processor time per punch
  // still shows beyond that is the machine's: a thread that slept 10 ms
  // while others ran finds its caches cold (the pump "nula" shows it too).
  for (int bps : {9600, 115200}) {
    const std::string nombre = "DescargaVentana/tcp/" + std::to_string(bps) + "/registros/2000";
    benchmark::RegisterBenchmark(nombre.c_str(), Descargar, Via::Tcp, Forma::Registros, bps, 2000, false,
                                 Bomba::Qt)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
  }
}

}  // namespace
}  // namespace vw

int main(int argc, char** argv) {
  vw::RegistrarDescargas();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
