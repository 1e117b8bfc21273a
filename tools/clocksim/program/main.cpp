// vornwin-clocksim: simulated clocks a person starts beside VornWin.
// It opens the lines the command line asks for, says where VornWin finds
// them, logs what the clocks are told and runs until Ctrl+C.
#include <signal.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/date_time.h"
#include "platform/time_source.h"
#include "tools/clocksim/options.h"
#include "tools/clocksim/received_lists.h"
#include "tools/clocksim/simulator.h"

namespace {

using namespace vw::sim;

std::string Anfitrion(const ConfiguracionLinea& c) { return c.anfitrion.empty() ? "127.0.0.1" : c.anfitrion; }

// Asks the simulator for the port or the pty path, so `linea` must be the index of a line that
// AgregarLinea has already opened.
std::string Donde(SimuladorRelojes& sim, int linea, const ConfiguracionLinea& c) {
  switch (c.transporte) {
    case Transporte::Tcp:
      return "TCP " + Anfitrion(c) + ":" + std::to_string(sim.Puerto(linea));
    case Transporte::Udp:
      return "UDP " + Anfitrion(c) + ":" + std::to_string(sim.Puerto(linea));
    case Transporte::Pty:
      return "puerto serie " + sim.RutaPty(linea) + (c.modem ? " (con modem)" : "");
    case Transporte::Memoria:
      break;
  }
  return "memoria";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> argumentos(argv + 1, argv + argc);
  std::string error;
  const auto opciones = LeerOpciones(argumentos, error);
  // Exit status 2 means a wrong command line and 1 a line that would not open; help and a normal
  // end both give 0.
  if (!opciones) {
    std::fprintf(stderr, "vornwin-clocksim: %s\n\n%s", error.c_str(), TextoAyuda().c_str());
    return 2;
  }
  if (opciones->ayuda) {
    std::fputs(TextoAyuda().c_str(), stdout);
    return 0;
  }

  // Ctrl+C and kill are taken by sigwait below, on this thread; the
  // simulator's thread inherits the mask and never sees them.
  sigset_t senales;
  sigemptyset(&senales);
  sigaddset(&senales, SIGINT);
  sigaddset(&senales, SIGTERM);
  // Has to come before any thread is created: a thread copies its creator's mask at birth, and one
  // started earlier could still take SIGINT and end the process before the final summary.
  pthread_sigmask(SIG_BLOCK, &senales, nullptr);

  // Declared ahead of `sim` so that it is destroyed after it: the log callback below holds a
  // reference to this clock.
  vw::TiempoReal reloj;
  SimuladorRelojes sim(reloj);
  if (!opciones->silencioso) {
    sim.FijarBitacora([&reloj](const std::string& texto) {
      const auto ahora = reloj.Ahora();
      std::printf("%s  %s\n", vw::Format(ahora, "HH:nn:ss").c_str(), texto.c_str());
      // Output to a pipe or a file is buffered in blocks; the flush makes each command show up as
      // it happens.
      std::fflush(stdout);
    });
  }
  for (const auto& c : opciones->lineas) {
    const LineaAbierta abierta = sim.AgregarLinea(c);
    // One line that fails ends the whole program, even when earlier ones have opened.
    if (!abierta.ok) {
      std::fprintf(stderr, "vornwin-clocksim: %s\n", abierta.error.c_str());
      return 1;
    }
    // Indices count from 0 inside the simulator and from 1 on screen.
    std::printf("linea %d: %s\n", abierta.indice + 1, Donde(sim, abierta.indice, c).c_str());
    for (const auto& r : c.relojes) {
      const auto datos = sim.Datos(r.serie);
      if (!datos) continue;
      std::printf("  %s %s%s: identificacion %s, %zu fichadas\n", std::string(NombreModelo(r.modelo)).c_str(),
                  datos->serie.c_str(), r.detrasDeModulo ? " (modulo, 99999)" : "",
                  datos->identificacion.c_str(), datos->fichadas.size());
    }
  }
  std::fflush(stdout);
  sim.Iniciar();
  int senal = 0;
  sigwait(&senales, &senal);
  sim.Detener();

  std::printf("\nfin; lo que quedo en los relojes:\n");
  for (const auto& c : opciones->lineas) {
    for (const auto& r : c.relojes) {
      const auto d = sim.Datos(r.serie);
      if (!d) continue;
      std::printf("  %s: %zu fichadas, %d borrados, %zu comandos\n", d->serie.c_str(), d->fichadas.size(),
                  d->borrados, d->comandosTotales);
      // 5 * 65 asks for 325 bytes, room for 65 event records of five bytes. For other models, or
      // when the memory cannot be had, the empty list makes ResumenListas fall back on the clock's
      // own events.
      const auto tabla = EsNw(r.modelo) ? sim.Memoria(r.serie, 0x1A00, 5 * 65) : std::nullopt;
      for (const auto& l : ResumenListas(*d, tabla ? EventosNwEnMemoria(*tabla) : std::vector<std::string>{}))
        std::printf("%s\n", l.c_str());
    }
  }
  return 0;
}
