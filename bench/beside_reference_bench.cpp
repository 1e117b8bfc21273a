// The program's punch download and card-list send beside a minimal client
// of this benchmark's own, in the same run, against the clock simulator on
// a line paced at 9,600 or 115,200 bps (10 bits a byte each way), over TCP
// on the loopback and over a pseudo-terminal:
//   - "descarga": 2,000 punches of a KORA clock record by record ("0", then
//     one 18-byte record frame per punch, each acknowledged);
//   - "tarjetas": a list of 2,000 suspended cards ("3" clears the list,
//     then one command per card, each acknowledged).
// The program runs as an operator sees it: the session window opened with
// only that step chosen (/SOLOHACER=), shown, over the program's Qt event
// pump, the machine's lines and the real clock dialogue. The minimal client
// writes the very frames the program wrote and blocks until the known
// length of the answer has come (recv with MSG_WAITALL; read with VMIN on
// the pseudo-terminal): the least a program can do on that line.
//
// What is timed is the transfer proper, as the program's line sees it: a
// download from the acknowledgement of its first record to that of its
// last (the session pauses half a second after "0", as it prescribes); a
// card list from its first frame ("3") to the clock's acknowledgement of
// the last card; the client is timed alike. The opening and the
// identification are not timed. Each round runs the program, then the
// client, each against a simulator of its own (same clock, same punches);
// the rounds alternate so both meet the machine alike. Printed, per punch or card:
//   "tiempo_prog_ref": the program's time / the client's (aim: at most 1.01);
//   "cpu_prog_ref":    the program's processor time / the client's (aim: at
//                      most 1.5), the program's counting every thread of the
//                      process but the simulator's (the window's drawing
//                      may run on Qt's own threads);
//   the times over the wire floor, the processor time in µs (and the
//   program's and client's thread's, split into user and system time) and how often
//   the program's thread slept and woke ("despertares").
// One round by default; VW_RONDAS=N runs N and adds them up. At 9,600 bps
// a round of one kind takes a minute and a half.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <dirent.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/ui_context.h"
#include "bench/counted_line.h"
#include "bench/session_settings.h"
#include "config/clock_record.h"
#include "config/clock_tables.h"
#include "config/clocks_file.h"
#include "core/texts/tabla_textos.h"
#include "link/link_context.h"
#include "link/ui/link_view_qt.h"
#include "platform/dialogs.h"
#include "platform/entorno.h"
#include "platform/qt/qt_event_pump.h"
#include "platform/registry.h"
#include "platform/runtime.h"
#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"
#include "program/program.h"
#include "program/window_contexts.h"
#include "punches/writer_services.h"
#include "session/clock_dialogue_context.h"
#include "session/ui/session_service.h"
#include "session/ui/session_window.h"
#include "tools/clocksim/simulator.h"

namespace vw {
namespace {

constexpr int kUnidades = 2000;  // punches, or cards
constexpr char kStx = 0x02, kEtx = 0x03, kAck = 0x06;

enum class Via { Pty, Tcp };
enum class Trabajo { Descarga, Tarjetas };

QApplication& AppQt() {
  static int argc = 1;
  static char nombre[] = "beside_reference_bench";
  static char* argv[] = {nombre, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

int64_t Reloj(clockid_t reloj) {
  timespec t{};
  clock_gettime(reloj, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

int64_t AhoraNs() { return Reloj(CLOCK_MONOTONIC); }

long Despertares() {
  rusage u{};
  ::getrusage(RUSAGE_THREAD, &u);
  return u.ru_nvcsw;
}

// The calling thread's processor time in user space and in the system, in
// ns: what the program does itself against what the line costs it.
std::pair<int64_t, int64_t> UsuarioSistema() {
  rusage u{};
  ::getrusage(RUSAGE_THREAD, &u);
  const auto ns = [](const timeval& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_usec * 1000; };
  return {ns(u.ru_utime), ns(u.ru_stime)};
}

// The threads of this process, by id.
std::set<pid_t> Hilos() {
  std::set<pid_t> hilos;
  if (DIR* d = ::opendir("/proc/self/task")) {
    while (dirent* e = ::readdir(d)) {
      if (e->d_name[0] != '.') hilos.insert(static_cast<pid_t>(std::atoi(e->d_name)));
    }
    ::closedir(d);
  }
  return hilos;
}

// The processor-time clock of a thread of this process (what
// pthread_getcpuclockid gives, from the thread's id).
clockid_t RelojDeHilo(pid_t hilo) { return static_cast<clockid_t>((~static_cast<unsigned>(hilo) << 3) | 6); }

// A moment of a run: the time, the processor time of the process and of
// the simulator's thread, and the wake-ups of the calling thread.
struct Instante {
  int64_t ns = 0;
  int64_t cpuProceso = 0;
  int64_t cpuSimulador = 0;
  long despertares = 0;
  int64_t usuario = 0, sistema = 0;  // the calling thread's
};

// One transfer, measured.
struct Medida {
  bool ok = false;
  std::string error;
  double segundos = 0;
  double cpuS = 0;  // the process's minus the simulator's
  long despertares = 0;
  double usuarioS = 0, sistemaS = 0;  // the program's (or client's) thread
  int64_t bytes = 0;  // that crossed, both ways
};

Medida Entre(const Instante& a, const Instante& b, int64_t bytes) {
  Medida m;
  m.ok = true;
  m.segundos = static_cast<double>(b.ns - a.ns) / 1e9;
  m.cpuS = static_cast<double>((b.cpuProceso - a.cpuProceso) - (b.cpuSimulador - a.cpuSimulador)) / 1e9;
  m.despertares = b.despertares - a.despertares;
  m.usuarioS = static_cast<double>(b.usuario - a.usuario) / 1e9;
  m.sistemaS = static_cast<double>(b.sistema - a.sistema) / 1e9;
  m.bytes = bytes;
  return m;
}

// The TCP clock listens on port 3001 (what makes the program speak TCP) of
// a loopback address of its own.
std::string Anfitrion(int vuelta) {
  const int pid = static_cast<int>(::getpid());
  return "127." + std::to_string(1 + (pid >> 8) % 250) + "." + std::to_string(pid % 256) + "." +
         std::to_string(20 + vuelta % 200);
}

// The simulator with one KORA clock "00123" holding the punches, on a line
// of its own; its thread is known, so its processor time can be left out.
struct Simulador {
  Simulador(Via via, int bps) {
    sim::ConfiguracionLinea c;
    c.transporte = via == Via::Pty ? sim::Transporte::Pty : sim::Transporte::Tcp;
    c.velocidad = bps;
    c.puerto = via == Via::Tcp ? 3001 : 0;
    sim::ConfiguracionReloj r;
    r.modelo = sim::Modelo::Kora;
    r.serie = "00123";
    r.fichadas.cantidad = kUnidades;
    r.fichadas.semilla = 7;
    c.relojes.push_back(r);
    sim::LineaAbierta l;
    static int vuelta = 0;
    for (int intento = 0; intento < 50; ++intento) {
      if (via == Via::Tcp) c.anfitrion = Anfitrion(vuelta++);
      l = sim.AgregarLinea(c);
      if (l.ok || via != Via::Tcp) break;
    }
    if (!l.ok) {
      error = "simulador: " + l.error;
      return;
    }
    anfitrion = c.anfitrion;
    if (via == Via::Pty) pty = sim.RutaPty(l.indice);
    auto d = sim.Datos("00123");
    if (!d || static_cast<int>(d->fichadas.size()) != kUnidades) {
      error = "el reloj no guarda tantas fichadas";
      return;
    }
    // The clock answers the moment a command has crossed the line.
    sim.EsperaActiva(true);
    const std::set<pid_t> antes = Hilos();
    if (!sim.Iniciar()) {
      error = "el simulador no arranca";
      return;
    }
    for (pid_t h : Hilos())
      if (!antes.count(h)) hilo = h;
  }
  ~Simulador() { sim.Detener(); }

  Instante Ahora() const {
    const auto [usuario, sistema] = UsuarioSistema();
    return {AhoraNs(), Reloj(CLOCK_PROCESS_CPUTIME_ID), hilo ? Reloj(RelojDeHilo(hilo)) : 0, Despertares(), usuario,
            sistema};
  }

  sim::SimuladorRelojes sim;
  std::string anfitrion;
  std::string pty;
  pid_t hilo = 0;
  std::string error;
};

// The frames of a transfer as they cross the program's line: the clock
// starts when the first frame goes out and stops at the last
// acknowledgement; the frames written meanwhile are kept for the client.
class Cronometro {
 public:
  Cronometro(Trabajo t, const Simulador& s, Contador& c) : trabajo_(t), sim_(s), contador_(c) {}

  void Cruzan(std::string_view bytes, bool escritos) {
    if (fin_) return;
    if (!primera_) {
      if (!escritos || bytes.empty() || bytes[0] != kStx || Comando(bytes) != Primero()) return;
      primera_ = true;
    }
    if (escritos && !bytes.empty() && bytes[0] == kStx) tramas.emplace_back(bytes);
    // Each punch is acknowledged by the program; each command by the clock.
    const bool descarga = trabajo_ == Trabajo::Descarga;
    const bool acuse = bytes == std::string_view(&kAck, 1);
    if (!inicio_ && (!descarga || (escritos && acuse))) {
      inicio_ = sim_.Ahora();
      bytesInicio_ = contador_.bytes - (descarga ? 0 : static_cast<int64_t>(bytes.size()));
      if (descarga) return;
    }
    if (acuse && escritos == descarga && ++acuses_ == Acuses()) {
      fin_ = sim_.Ahora();
      bytesFin_ = contador_.bytes;
    }
  }

  std::optional<Medida> Resultado() const {
    if (!inicio_ || !fin_) return std::nullopt;
    return Entre(*inicio_, *fin_, bytesFin_ - bytesInicio_);
  }

  std::vector<std::string> tramas;  // written from the first frame on

 private:
  std::string_view Primero() const { return trabajo_ == Trabajo::Descarga ? "0" : "3"; }
  // After the first punch's; or the clear command's and every card's.
  int64_t Acuses() const { return trabajo_ == Trabajo::Descarga ? kUnidades - 1 : kUnidades + 1; }
  // STX, "S", five address characters, the command, ETX, BCC.
  static std::string_view Comando(std::string_view trama) {
    return trama.size() < 10 ? std::string_view() : trama.substr(7, trama.size() - 9);
  }

  Trabajo trabajo_;
  const Simulador& sim_;
  Contador& contador_;
  bool primera_ = false;  // the first frame went out
  std::optional<Instante> inicio_, fin_;
  int64_t bytesInicio_ = 0, bytesFin_ = 0;
  int64_t acuses_ = 0;
};

// The program as main() builds it, reduced to what a session needs: its
// state over the machine's services in a folder of its own, the session
// windows, and the clock dialogue over a link whose lines are the
// machine's, watched.
struct Programa1 {
  CarpetaTemporal carpeta;
  TiempoReal tiempo;
  BombaQt bomba;
  DialogosGuionados dialogos;
  RegistroMemoria registro;
  Entorno entorno{carpeta.Ruta(), tiempo, bomba, dialogos, registro};
  Programa programa{entorno};
  Subsistemas subsistemas;
  RegistroTitulos titulos;
  ManejadoresMenu menus;
  ContextosVentanas contextos{programa, subsistemas, titulos, menus};
  Contador contador;
  FabricaContada fabrica{contador};
  VistaEnlaceQt vistaEnlace{contextos.ui, enlace};
  Enlace enlace{entorno, programa.shell.textos, programa.relojes, programa.shell.ajustes, programa.enlace,
                programa.espera, fabrica, vistaEnlace, programa.arranque};
  std::unique_ptr<ServicioComunicaciones> servicio;

  Programa1() {
    AppQt();
    contador.contarVaciados = false;
    auto& shell = programa.shell;
    AjustarShellSesion(shell);
    programa.arranque.ConfiguracionElegida = 1;
    programa.relojes.ArchivoConfiguracion = RutaArchivoConfiguracion(entorno);
    servicio = std::make_unique<ServicioComunicaciones>(contextos.sesion);
    servicio->UsarDialogo(enlace, programa.escritor, [this] {
      return ServiciosEscritorPrograma(entorno, programa.shell.ajustes.ConstantesCifrado);
    });
  }
  ~Programa1() {
    servicio.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  // The clock in the clocks file, and what the step needs.
  std::string Preparar(Trabajo t, Via via, int bps, const Simulador& s) {
    ConfiguracionReloj r = ConfiguracionNueva();
    r[campo::NumeroSerie] = "00123";
    if (via == Via::Pty) {
      r[campo::Puerto] = "1";
      r[campo::Velocidad] = std::to_string(bps);
      fabrica.sistema.Ajustes().dispositivos[1] = s.pty;
    } else {
      r[campo::Puerto] = "IP";
      r[campo::Telefono] = s.anfitrion + ":3001";
    }
    r[campo::ArchivoRegistraciones] = "FICHADAS.TXT";
    if (t == Trabajo::Tarjetas) {
      r[campo::ArchivoExcepcionesCfg] = "TODAS.SUS";
      std::vector<std::string> lista;
      for (int i = 1; i <= kUnidades; ++i) lista.push_back(Cero(100000 + i, 12));
      if (!EscribirLineas(entorno.Archivo("TODAS.SUS"), lista)) return "no se escribio la lista";
    }
    auto& relojes = programa.relojes;
    relojes.ConfiguracionArchivo[1] = r;
    relojes.CantConfig = 1;
    if (!GrabarConfiguracionesGuardadas(relojes).Ok()) return "no se escribio el archivo de relojes";
    programa.arranque.HacerTodo = false;
    programa.arranque.SoloHacer = t == Trabajo::Descarga ? paso::Descarga : paso::Tarjetas;
    return {};
  }

  // The session from the window's opening to its end.
  std::string Sesion() {
    servicio->AbrirComunica(1);
    QPointer<VentanaComunica> v = servicio->Comunica();
    if (v.isNull()) return "no se abrio la ventana de la sesion";
    QEventLoop bucle;
    QTimer mira;
    QObject::connect(&mira, &QTimer::timeout, [&] {
      if (v.isNull() || v->Terminada()) bucle.quit();
    });
    mira.start(20);
    QTimer::singleShot(30 * 60 * 1000, &bucle, &QEventLoop::quit);
    bucle.exec();
    if (!v.isNull() && !v->Terminada()) return "la sesion no termino";
    return {};
  }
};

Medida CorrerPrograma(Trabajo t, Via via, int bps, std::vector<std::string>& tramas) {
  Medida m;
  Simulador s(via, bps);
  if (!s.error.empty()) {
    m.error = s.error;
    return m;
  }
  auto p = std::make_unique<Programa1>();
  m.error = p->Preparar(t, via, bps, s);
  if (!m.error.empty()) return m;
  Cronometro c(t, s, p->contador);
  p->contador.alCruzar = [&c](std::string_view b, bool escritos) { c.Cruzan(b, escritos); };
  m.error = p->Sesion();
  p->contador.alCruzar = nullptr;
  if (!m.error.empty()) return m;
  const auto r = c.Resultado();
  if (!r) {
    m.error = "la transferencia no llego a su fin";
    return m;
  }
  tramas = c.tramas;
  return *r;
}

// The minimal client: a blocking descriptor, each frame written whole and
// each answer read until its known length has come.
class Cliente {
 public:
  Cliente(Via via, const Simulador& s) : via_(via) {
    if (via == Via::Tcp) {
      addrinfo pista{};
      pista.ai_family = AF_INET;
      pista.ai_socktype = SOCK_STREAM;
      addrinfo* dir = nullptr;
      if (::getaddrinfo(s.anfitrion.c_str(), "3001", &pista, &dir) != 0) return;
      fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (fd_ >= 0 && ::connect(fd_, dir->ai_addr, dir->ai_addrlen) != 0) {
        ::close(fd_);
        fd_ = -1;
      }
      ::freeaddrinfo(dir);
      const int uno = 1;
      if (fd_ >= 0) ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &uno, sizeof uno);
      return;
    }
    fd_ = ::open(s.pty.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0 || ::tcgetattr(fd_, &t_) != 0) return;
    ::cfmakeraw(&t_);
    t_.c_cc[VTIME] = 0;
    t_.c_cc[VMIN] = 1;
    ::tcsetattr(fd_, TCSANOW, &t_);
  }
  ~Cliente() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Abierto() const { return fd_ >= 0; }

  bool Escribir(std::string_view b) {
    while (!b.empty()) {
      const ssize_t n = via_ == Via::Tcp ? ::send(fd_, b.data(), b.size(), MSG_NOSIGNAL) : ::write(fd_, b.data(), b.size());
      if (n <= 0) return false;
      b.remove_prefix(static_cast<size_t>(n));
    }
    return true;
  }

  // `n` bytes, blocked until they are all there.
  bool Leer(std::size_t n, char* destino) {
    if (via_ == Via::Pty && t_.c_cc[VMIN] != n) {
      t_.c_cc[VMIN] = static_cast<cc_t>(n);
      ::tcsetattr(fd_, TCSANOW, &t_);
    }
    std::size_t hecho = 0;
    while (hecho < n) {
      const ssize_t r = via_ == Via::Tcp ? ::recv(fd_, destino + hecho, n - hecho, MSG_WAITALL)
                                         : ::read(fd_, destino + hecho, n - hecho);
      if (r <= 0) return false;
      hecho += static_cast<std::size_t>(r);
    }
    return true;
  }

 private:
  Via via_;
  int fd_ = -1;
  termios t_{};
};

// The client writes the program's frames (the first one, "0", for a
// download; every one for a card list) and reads what the protocol says
// comes back.
Medida CorrerCliente(Trabajo t, Via via, int bps, const std::vector<std::string>& tramas) {
  Medida m;
  Simulador s(via, bps);
  if (!s.error.empty()) {
    m.error = s.error;
    return m;
  }
  Cliente c(via, s);
  if (!c.Abierto()) {
    m.error = "el cliente no abre su linea";
    return m;
  }
  char r[64];
  int64_t bytes = 0;
  Instante inicio = s.Ahora();
  if (t == Trabajo::Descarga) {
    constexpr std::size_t kLargo = 18;
    if (!c.Escribir(tramas.front()) || !c.Leer(1, r) || r[0] != kAck) {
      m.error = "el reloj no acepto la descarga";
      return m;
    }
    for (int i = 0; i < kUnidades; ++i) {
      if (!c.Leer(kLargo, r)) {
        m.error = "se corto la descarga";
        return m;
      }
      char bcc = 0;
      for (std::size_t k = 0; k < kLargo; ++k) bcc = static_cast<char>(bcc ^ r[k]);
      if (r[0] != kStx || r[kLargo - 2] != kEtx || bcc != 0 || !c.Escribir(std::string_view(&kAck, 1))) {
        m.error = "registro mal formado";
        return m;
      }
      if (i == 0) inicio = s.Ahora();
      else bytes += kLargo + 1;
    }
  } else {
    for (const std::string& trama : tramas) {
      if (!c.Escribir(trama) || !c.Leer(1, r) || r[0] != kAck) {
        m.error = "el reloj no acepto una tarjeta";
        return m;
      }
      bytes += static_cast<int64_t>(trama.size()) + 1;
    }
  }
  return Entre(inicio, s.Ahora(), bytes);
}

int Rondas() {
  const char* v = std::getenv("VW_RONDAS");
  const int n = v ? std::atoi(v) : 1;
  return n > 0 ? n : 1;
}

void Comparar(benchmark::State& state, Trabajo t, Via via, int bps) {
  Medida prog, ref;
  for (auto _ : state) {
    for (int ronda = 0; ronda < Rondas(); ++ronda) {
      std::vector<std::string> tramas;
      const Medida p = CorrerPrograma(t, via, bps, tramas);
      if (!p.ok) {
        state.SkipWithError(("programa: " + p.error).c_str());
        return;
      }
      if (t == Trabajo::Descarga) tramas.resize(1);  // "0"
      else if (static_cast<int>(tramas.size()) != kUnidades + 1) {
        state.SkipWithError("el programa no envio una trama por tarjeta");
        return;
      }
      const Medida r = CorrerCliente(t, via, bps, tramas);
      if (!r.ok) {
        state.SkipWithError(("cliente: " + r.error).c_str());
        return;
      }
      std::printf("  ronda %d: programa %.3f s, CPU %.3f s; cliente %.3f s, CPU %.3f s\n", ronda + 1, p.segundos,
                  p.cpuS, r.segundos, r.cpuS);
      std::fflush(stdout);
      prog.segundos += p.segundos;
      prog.cpuS += p.cpuS;
      prog.despertares += p.despertares;
      prog.usuarioS += p.usuarioS;
      prog.sistemaS += p.sistemaS;
      prog.bytes += p.bytes;
      ref.segundos += r.segundos;
      ref.cpuS += r.cpuS;
      ref.despertares += r.despertares;
      ref.usuarioS += r.usuarioS;
      ref.sistemaS += r.sistemaS;
      ref.bytes += r.bytes;
    }
    state.SetIterationTime(prog.segundos);
  }
  const double unidades = static_cast<double>(t == Trabajo::Descarga ? kUnidades - 1 : kUnidades) * Rondas();
  const double piso = static_cast<double>(ref.bytes) * 10.0 / bps;
  state.counters["tiempo_prog_ref"] = prog.segundos / ref.segundos;
  state.counters["cpu_prog_ref"] = prog.cpuS / ref.cpuS;
  state.counters["prog_piso"] = prog.segundos / piso;
  state.counters["ref_piso"] = ref.segundos / piso;
  state.counters["prog_cpu_us"] = 1e6 * prog.cpuS / unidades;
  state.counters["ref_cpu_us"] = 1e6 * ref.cpuS / unidades;
  state.counters["prog_usuario_us"] = 1e6 * prog.usuarioS / unidades;
  state.counters["prog_sistema_us"] = 1e6 * prog.sistemaS / unidades;
  state.counters["ref_usuario_us"] = 1e6 * ref.usuarioS / unidades;
  state.counters["ref_sistema_us"] = 1e6 * ref.sistemaS / unidades;
  state.counters["prog_despertares"] = static_cast<double>(prog.despertares) / unidades;
  state.counters["ref_despertares"] = static_cast<double>(ref.despertares) / unidades;
  state.counters["bytes_prog_ref"] = static_cast<double>(prog.bytes) / static_cast<double>(ref.bytes);
}

void Registrar() {
  for (Trabajo t : {Trabajo::Descarga, Trabajo::Tarjetas}) {
    for (Via via : {Via::Tcp, Via::Pty}) {
      for (int bps : {115200, 9600}) {
        const std::string nombre = std::string(t == Trabajo::Descarga ? "descarga" : "tarjetas") + "/" +
                                   (via == Via::Tcp ? "tcp" : "pty") + "/" + std::to_string(bps);
        benchmark::RegisterBenchmark(nombre.c_str(), Comparar, t, via, bps)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
      }
    }
  }
}

}  // namespace
}  // namespace vw

int main(int argc, char** argv) {
  vw::Registrar();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
