// vornwin-kill-suite: the program against simulated clocks, stopped at
// random moments, many times, and every punch counted at the end.
//
// Four clocks on one loopback TCP address (KORA, KORAXL, VORN read from its
// punch ring, PX) get new punches before every trial. Each trial starts
// "vornwin /SOLOHACER=6" (download and erase) in a program folder of its
// own and stops it with SIGKILL or SIGTERM, either at a random moment of
// the session or at a random moment of the 1.6 s after the history file
// grew (the window between saving and erasing). A last session runs to its
// end. Then every punch must be exactly once in the daily files, the
// history file and the punch files, and no clock may hold any.
//
//   vornwin-kill-suite [--pruebas N] [--semilla N] [--senal kill|term|ambas]
//                      [--minimizado] [--perdidas] [--vornwin PATH] [--conservar]
//
// --minimizado runs the program minimised (no blocking pauses): faster, but
// the window between saving and erasing is then only the writes'.
//
// --perdidas: the punch files cannot be written (a folder stands in each
// one's place), so every capture's lines go to the lost-punch file
// Perdidas.txt; two clocks more report one serial, each on an address of its
// own. Each trial stops the program at a chosen capture's save, with a
// library loaded into it (stop_at_rename.cpp): right after Perdidas.txt took
// the capture's lines, or right before the record of punches saved learnt
// it, before the clock is erased. The last session runs with the punch files
// writable, and Perdidas.txt must be gone.
// Exit status 0 when no punch was lost or duplicated.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/date_time.h"
#include "platform/time_source.h"
#include "tools/clocksim/simulator.h"

namespace {

namespace fs = std::filesystem;
using namespace vw::sim;
using Reloj = std::chrono::steady_clock;

struct Opciones {
  int pruebas = 40;
  unsigned semilla = 1;
  bool kill = true;
  bool term = true;
  bool minimizado = false;
  bool perdidas = false;
  bool conservar = false;
  std::string vornwin = VORNWIN_EJECUTABLE;
};

std::optional<Opciones> LeerOpciones(int argc, char** argv) {
  Opciones o;
  o.semilla = static_cast<unsigned>(std::random_device{}());
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hayValor = i + 1 < argc;
    if (a == "--pruebas" && hayValor) {
      o.pruebas = std::atoi(argv[++i]);
    } else if (a == "--semilla" && hayValor) {
      o.semilla = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else if (a == "--senal" && hayValor) {
      const std::string s = argv[++i];
      o.kill = s == "kill" || s == "ambas";
      o.term = s == "term" || s == "ambas";
      if (!o.kill && !o.term) return std::nullopt;
    } else if (a == "--minimizado") {
      o.minimizado = true;
    } else if (a == "--perdidas") {
      o.perdidas = true;
    } else if (a == "--conservar") {
      o.conservar = true;
    } else if (a == "--vornwin" && hayValor) {
      o.vornwin = argv[++i];
    } else {
      return std::nullopt;
    }
  }
  if (o.pruebas < 0) return std::nullopt;
  return o;
}

uintmax_t Tamano(const fs::path& p) {
  std::error_code ec;
  const auto n = fs::file_size(p, ec);
  return ec ? 0 : n;
}

std::vector<std::string> Lineas(const fs::path& p) {
  std::vector<std::string> l;
  std::ifstream f(p, std::ios::binary);
  std::string s;
  while (std::getline(f, s)) {
    if (!s.empty() && s.back() == '\r') s.pop_back();
    if (!s.empty()) l.push_back(s);
  }
  return l;
}

void Escribir(const fs::path& p, const std::string& contenido) {
  std::ofstream f(p, std::ios::binary);
  f << contenido;
}

// The program, started as a scheduled task starts it, in its own process;
// with a `parada`, stopped at that point (stop_at_rename.cpp).
class Programa {
 public:
  Programa(const Opciones& o, const fs::path& carpeta, const std::string& parada = "") {
    pid_ = ::fork();
    if (pid_ != 0) return;
    if (!parada.empty()) {
      ::setenv("LD_PRELOAD", VORNWIN_PARADA, 1);
      ::setenv("VORNWIN_PARAR_EN", parada.c_str(), 1);
    }
    const int nulo = ::open("/dev/null", O_RDWR);
    ::dup2(nulo, STDIN_FILENO);
    ::dup2(nulo, STDOUT_FILENO);
    ::dup2(nulo, STDERR_FILENO);
    ::setenv("VORNWIN_HOME", carpeta.c_str(), 1);
    ::setenv("HOME", carpeta.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", carpeta.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", carpeta.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string solo = o.minimizado ? "/SOLOHACER=6/MINI" : "/SOLOHACER=6";
    ::execl(o.vornwin.c_str(), o.vornwin.c_str(), solo.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ~Programa() {
    if (!terminado_) {
      ::kill(pid_, SIGKILL);
      Esperar(10000);
    }
  }
  void Senal(int s) { ::kill(pid_, s); }
  // True when it ended within `ms`.
  bool Esperar(int ms) {
    const auto limite = Reloj::now() + std::chrono::milliseconds(ms);
    while (!terminado_) {
      int estado = 0;
      if (::waitpid(pid_, &estado, WNOHANG) == pid_) {
        terminado_ = true;
        matado_ = WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL;
        break;
      }
      if (Reloj::now() > limite) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // It ended by SIGKILL.
  bool Matado() const { return matado_; }

 private:
  pid_t pid_ = -1;
  bool terminado_ = false;
  bool matado_ = false;
};

// A punch as every file writes it: card (as a number), date, time, clock.
std::string Clave(uint64_t tarjeta, const std::string& fechaHora, int reloj) {
  return std::to_string(tarjeta) + " " + fechaHora + " " + std::to_string(reloj);
}

// The key of a written line ("card dd/mm/yy hh:mm clock code..."); none
// when the line has not that shape.
std::optional<std::string> ClaveDeLinea(const std::string& linea) {
  std::istringstream in(linea);
  std::string tarjeta, fecha, hora, reloj;
  if (!(in >> tarjeta >> fecha >> hora >> reloj)) return std::nullopt;
  try {
    return Clave(std::stoull(tarjeta), fecha + " " + hora, std::stoi(reloj));
  } catch (...) {
    return std::nullopt;
  }
}

struct Cuenta {
  int perdidas = 0;
  int duplicadas = 0;    // punches written more than once
  int lineasDeMas = 0;   // lines beyond the first of each punch
  int ajenas = 0;        // lines of no punch the clocks made
};

Cuenta Contar(const std::map<std::string, int>& esperadas, const std::vector<std::string>& lineas) {
  std::map<std::string, int> vistas;
  Cuenta c;
  for (const std::string& l : lineas) {
    const auto k = ClaveDeLinea(l);
    if (!k || !esperadas.count(*k)) {
      ++c.ajenas;
      continue;
    }
    ++vistas[*k];
  }
  for (const auto& [k, n] : esperadas) {
    const auto it = vistas.find(k);
    if (it == vistas.end()) {
      ++c.perdidas;
    } else if (it->second > 1) {
      ++c.duplicadas;
      c.lineasDeMas += it->second - 1;
    }
  }
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  const auto opciones = LeerOpciones(argc, argv);
  if (!opciones) {
    std::fprintf(stderr,
                 "uso: vornwin-kill-suite [--pruebas N] [--semilla N] [--senal kill|term|ambas] [--minimizado]"
                 " [--vornwin RUTA] [--conservar]\n");
    return 2;
  }
  const Opciones& o = *opciones;
  std::mt19937 azar(o.semilla);
  char plantilla[] = "/tmp/vornwin-kill-suite-XXXXXX";
  if (::mkdtemp(plantilla) == nullptr) return 1;
  const fs::path carpeta = plantilla;

  // The clocks.
  vw::TiempoReal tiempo;
  SimuladorRelojes sim(tiempo);
  ConfiguracionLinea linea;
  linea.transporte = Transporte::Tcp;
  linea.puerto = 3001;
  const std::vector<std::pair<Modelo, std::string>> relojes{
      {Modelo::Kora, "00401"}, {Modelo::KoraXl, "00402"}, {Modelo::Vorn, "00403"}, {Modelo::Px, "00404"}};
  for (const auto& [modelo, serie] : relojes) {
    ConfiguracionReloj r;
    r.modelo = modelo;
    r.serie = serie;
    linea.relojes.push_back(r);
  }
  const LineaAbierta abierta = sim.AgregarLineaPropia(linea);
  if (!abierta.ok) {
    std::fprintf(stderr, "simulador: %s\n", abierta.error.c_str());
    return 1;
  }
  // Two clocks that report one serial, each on an address of its own (by
  // the simulator's line and the address of it).
  struct Compartido {
    int linea;
    std::string anfitrion;
    std::string archivo;
  };
  const std::string serieCompartida = "00405";
  std::vector<Compartido> compartidos;
  for (const char* archivo : {"REGIS00405A.TXT", "REGIS00405B.TXT"}) {
    if (!o.perdidas) break;
    ConfiguracionLinea l;
    l.transporte = Transporte::Tcp;
    l.puerto = 3001;
    ConfiguracionReloj r;
    r.modelo = Modelo::Kora;
    r.serie = serieCompartida;
    l.relojes.push_back(r);
    const LineaAbierta a = sim.AgregarLineaPropia(l);
    if (!a.ok) {
      std::fprintf(stderr, "simulador: %s\n", a.error.c_str());
      return 1;
    }
    compartidos.push_back({a.indice, l.anfitrion, archivo});
  }
  sim.Iniciar();

  // The program folder: its settings, and the clocks on the simulator's address.
  Escribir(carpeta / "VornWin.ini",
           "[Autom\xE1tico]\r\nSimpleEXE: 0\r\nIntentos=1\r\n\r\n[Procesos]\r\nOptiIPMem\r\n\r\n[Idioma]\r\nSP\r\n\r\n");
  // The two clocks of one serial first: the trials stop at one of the
  // first saves of a session.
  std::string cfg;
  for (const Compartido& c : compartidos)
    cfg += serieCompartida + "^IP^9600^" + c.anfitrion + ":3001^" + c.archivo + "^^^0^0^Reloj " + c.archivo +
           "^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n";
  for (const auto& [modelo, serie] : relojes)
    cfg += serie + "^IP^9600^" + linea.anfitrion + ":3001^REGIS" + serie + ".TXT^^^0^0^Reloj " + serie +
           "^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n";
  Escribir(carpeta / "VornW.cfg", cfg);
  std::vector<fs::path> archivosDeFichadas;
  for (const auto& [modelo, serie] : relojes) archivosDeFichadas.push_back(carpeta / ("REGIS" + serie + ".TXT"));
  for (const Compartido& c : compartidos) archivosDeFichadas.push_back(carpeta / c.archivo);
  // The punch files cannot be written while a folder stands in their place.
  if (o.perdidas)
    for (const fs::path& a : archivosDeFichadas) fs::create_directory(a);

  // Punches over the last days, one minute apart per clock, each with its own card.
  std::map<std::string, int> esperadas;
  const vw::FechaHora hoy = tiempo.Ahora();
  int siguiente = 0;
  const size_t cuantosRelojes = relojes.size() + compartidos.size();
  // A punch on clock `cual` (the single ones, then the two of one serial).
  auto agregarEn = [&](size_t cual) {
    {
      const bool compartido = cual >= relojes.size();
      const std::string serie = compartido ? serieCompartida : relojes[cual].second;
      const vw::FechaHora dia = vw::SumarDias(hoy, -1 - (siguiente / 600) % 20);
      Fichada f;
      f.tarjeta = 1000 + static_cast<uint64_t>(siguiente);
      f.anio = dia.anio;
      f.mes = dia.mes;
      f.dia = dia.dia;
      f.hora = (siguiente / 60) % 10 + 6;
      f.minuto = siguiente % 60;
      f.codigo = "20";
      const bool agregada =
          compartido ? sim.ConRelojEnLinea(compartidos[cual - relojes.size()].linea, serie,
                                           [&f](RelojSimulado& r) { r.AgregarFichadas({f}); })
                     : sim.AgregarFichada(serie, f);
      if (!agregada) return;
      char fh[16];
      std::snprintf(fh, sizeof fh, "%02d/%02d/%02d %02d:%02d", f.dia, f.mes, f.anio % 100, f.hora, f.minuto);
      esperadas[Clave(f.tarjeta, fh, std::stoi(serie))] = 1;
    }
  };
  auto agregar = [&](int cuantas) {
    for (int i = 0; i < cuantas; ++i, ++siguiente) agregarEn(static_cast<size_t>(azar() % cuantosRelojes));
  };

  const fs::path historico = carpeta / "ACU" / "Historic.txt";
  const fs::path reportes = carpeta / "Reportes.his";
  // The first session runs to its end: it measures how long one lasts.
  // (Stopped at a chosen save, the trials need no measure.)
  agregar(40);
  double duracion = 0;
  if (!o.perdidas) {
    const uintmax_t antes = Tamano(reportes);
    const auto inicio = Reloj::now();
    Programa p(o, carpeta);
    while (Tamano(reportes) == antes && Reloj::now() - inicio < std::chrono::seconds(180))
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    duracion = std::chrono::duration<double>(Reloj::now() - inicio).count();
    p.Senal(SIGTERM);
    p.Esperar(60000);
  }

  int kills = 0, terms = 0, alAzar = 0, enVentana = 0, sinVentana = 0, termTardios = 0, enElPunto = 0;
  double termMaximo = 0;
  for (int prueba = 0; prueba < o.pruebas; ++prueba) {
    agregar(1 + static_cast<int>(azar() % 8));
    if (o.perdidas) {
      // Stopped at the save of one of the clocks whose capture goes to
      // Perdidas.txt, right after that file took it or right before the
      // record learnt it; a session that has fewer such saves ends.
      const int vez = 1 + static_cast<int>(azar() % 3);
      const uintmax_t antes = Tamano(reportes);
      const auto inicio = Reloj::now();
      Programa p(o, carpeta, "Perdidas.txt:" + std::to_string(vez) + (prueba % 2 == 1 ? ":siguiente" : ""));
      while (!p.Esperar(5) && Tamano(reportes) == antes && Reloj::now() - inicio < std::chrono::seconds(300)) {
      }
      if (!p.Esperar(0)) {
        // The session ended without reaching that save.
        p.Senal(SIGTERM);
        if (!p.Esperar(120000)) {
          ++termTardios;
          p.Senal(SIGKILL);
          p.Esperar(10000);
        }
      }
      if (p.Matado()) ++enElPunto;
      continue;
    }
    const bool kill = o.kill && (!o.term || prueba % 2 == 0);
    const bool ventana = (prueba / 2) % 2 == 1;
    const uintmax_t antes = Tamano(historico);
    Programa p(o, carpeta);
    if (ventana) {
      const auto inicio = Reloj::now();
      while (Tamano(historico) == antes && Reloj::now() - inicio < std::chrono::duration<double>(duracion * 2))
        std::this_thread::sleep_for(std::chrono::microseconds(500));
      if (Tamano(historico) == antes) ++sinVentana;
      std::this_thread::sleep_for(std::chrono::milliseconds(azar() % 1600));
      ++enVentana;
    } else {
      std::uniform_real_distribution<double> momento(0.0, duracion);
      std::this_thread::sleep_for(std::chrono::duration<double>(momento(azar)));
      ++alAzar;
    }
    const auto senal = Reloj::now();
    p.Senal(kill ? SIGKILL : SIGTERM);
    (kill ? kills : terms)++;
    if (!p.Esperar(120000)) {
      ++termTardios;
      p.Senal(SIGKILL);
      p.Esperar(10000);
    }
    if (!kill) termMaximo = std::max(termMaximo, std::chrono::duration<double>(Reloj::now() - senal).count());
  }

  // The last session, to its end, with the punch files writable. Each clock
  // has a punch more, so that each takes back its lines kept in
  // Perdidas.txt.
  if (o.perdidas)
    for (size_t cual = 0; cual < cuantosRelojes; ++cual, ++siguiente) agregarEn(cual);
  for (const fs::path& a : archivosDeFichadas) {
    std::error_code ec;
    if (fs::is_directory(a, ec)) fs::remove(a, ec);
  }
  {
    const uintmax_t antes = Tamano(reportes);
    const auto inicio = Reloj::now();
    Programa p(o, carpeta);
    while (Tamano(reportes) == antes && Reloj::now() - inicio < std::chrono::seconds(300))
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    p.Senal(SIGTERM);
    p.Esperar(60000);
  }
  sim.Detener();

  size_t enRelojes = 0;
  for (const auto& [modelo, serie] : relojes) enRelojes += sim.Datos(serie)->fichadas.size();
  for (const Compartido& c : compartidos)
    sim.ConRelojEnLinea(c.linea, serieCompartida, [&](RelojSimulado& r) { enRelojes += r.Datos().fichadas.size(); });
  std::vector<std::string> diarios, archivos;
  for (const auto& e : fs::directory_iterator(carpeta / "ACU"))
    if (e.path().extension() == ".ACU")
      for (std::string& l : Lineas(e.path())) diarios.push_back(std::move(l));
  for (const fs::path& a : archivosDeFichadas)
    for (std::string& l : Lineas(a)) archivos.push_back(std::move(l));
  const Cuenta d = Contar(esperadas, diarios);
  const Cuenta h = Contar(esperadas, Lineas(historico));
  const Cuenta a = Contar(esperadas, archivos);
  const bool perdidasPendientes = fs::exists(carpeta / "Perdidas.txt");

  if (o.perdidas)
    std::printf("semilla %u, %s\n", o.semilla, o.minimizado ? "minimizado" : "con pausas");
  else
    std::printf("semilla %u, %s, sesion completa %.1f s\n", o.semilla, o.minimizado ? "minimizado" : "con pausas",
                duracion);
  if (o.perdidas)
    std::printf("pruebas: %d, archivos de fichadas sin escribir; detenidas al guardar en Perdidas.txt: %d\n",
                o.pruebas, enElPunto);
  else
    std::printf("pruebas: %d (SIGKILL %d, SIGTERM %d; al azar %d, en la ventana tras crecer el historico %d%s)\n",
                o.pruebas, kills, terms, alAzar, enVentana,
                sinVentana ? (", " + std::to_string(sinVentana) + " sin que creciera").c_str() : "");
  if (terms) std::printf("SIGTERM: el programa termino en %.1f s como mucho; %d no termino en 120 s\n", termMaximo, termTardios);
  std::printf("fichadas hechas: %zu; quedan en los relojes: %zu%s\n", esperadas.size(), enRelojes,
              perdidasPendientes ? "; Perdidas.txt existe" : "");
  auto linea_ = [](const char* nombre, const Cuenta& c) {
    std::printf("%-22s perdidas %d, duplicadas %d (%d lineas de mas), lineas ajenas %d\n", nombre, c.perdidas,
                c.duplicadas, c.lineasDeMas, c.ajenas);
  };
  linea_("archivos diarios:", d);
  linea_("historico:", h);
  linea_("archivos de fichadas:", a);
  std::printf("carpeta: %s\n", carpeta.c_str());
  if (!o.conservar) {
    std::error_code ec;
    fs::remove_all(carpeta, ec);
  }
  // Stopped at the save it was to be stopped at at least once; every line
  // kept in Perdidas.txt went to its punch file at the last session.
  const bool perdidasBien = !o.perdidas || (enElPunto > 0 && !perdidasPendientes);
  const bool bien = perdidasBien && enRelojes == 0 && termTardios == 0 &&
                    d.perdidas + d.duplicadas + h.perdidas + h.duplicadas + a.perdidas + a.duplicadas == 0;
  return bien ? 0 : 1;
}
