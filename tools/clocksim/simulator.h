#pragma once
// The clock simulator: lines with clocks on them, run in the background or
// stepped by hand, and looked at from the outside while they run.
//
// A test builds it, adds a line with its clocks, starts it and points the
// program's line at it (a TCP or UDP port on 127.0.0.1, or the path of a
// pseudo-terminal); or it uses an in-memory line and steps the simulator
// itself from the event pump, with the same fake time source as the code
// under test. Every public call is thread-safe.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/time_source.h"
#include "tools/clocksim/clock.h"
#include "tools/clocksim/line.h"

namespace vw::sim {

struct LineaAbierta {
  bool ok = false;
  int indice = -1;
  std::string error;
};

class SimuladorRelojes {
 public:
  // With the machine's time: for the program and for tests that run it in
  // the background.
  SimuladorRelojes();
  // With a time source of the caller's: the clocks' time, delays and the
  // line's pace follow it. A fake source is not thread-safe: step the
  // simulator with Procesar from the test's own thread then, never Iniciar.
  explicit SimuladorRelojes(FuenteTiempo& tiempo);
  ~SimuladorRelojes();
  SimuladorRelojes(const SimuladorRelojes&) = delete;
  SimuladorRelojes& operator=(const SimuladorRelojes&) = delete;

  // Opens the line's transport and builds its clocks. Fails on a port in
  // use, a serial that is not five digits, a serial already used by another
  // clock, or two clocks behind modules on one line (both would answer 99999).
  LineaAbierta AgregarLinea(const ConfiguracionLinea& c);
  // A TCP or UDP line on a loopback address of this process's own (written
  // into `c.anfitrion`), another one while the port is taken there: tests
  // and runs side by side never compete for a port (a TCP clock listens on
  // 3001, the port that makes VornWin speak TCP).
  LineaAbierta AgregarLineaPropia(ConfiguracionLinea& c);
  int Puerto(int linea) const;          // TCP and UDP
  std::string RutaPty(int linea) const;  // pseudo-terminal lines

  // Runs the lines on a background thread: with the machine's time it wakes
  // when the PC sends and when a paced byte is due, with another time source
  // once a millisecond of that source.
  bool Iniciar();
  // The background thread never sleeps: it looks at its lines all the
  // time, so the clocks answer the moment a command has crossed the line
  // even where a sleeping thread wakes milliseconds late now and then (a
  // virtual machine). For measuring the program's own time; it keeps a
  // processor busy. Set before Iniciar.
  void EsperaActiva(bool activa) { esperaActiva_ = activa; }
  void Detener();
  // One step of every line, on the caller's thread.
  void Procesar();

  // In-memory lines: the PC's bytes in, the clocks' bytes out, and the PC
  // closing the line (DTR dropped).
  void EntregarDesdePc(int linea, std::string_view bytes);
  std::string TomarHaciaPc(int linea);
  void CerrarDesdePc(int linea);
  // Drops the line's TCP connection now.
  void CortarConexion(int linea);
  // The clock restarts now (RelojSimulado::Reiniciar): on a TCP line its
  // connection drops. False when no line holds it.
  bool ReiniciarReloj(std::string_view serie);
  // What crossed the line with the PC's current end (Trafico).
  Trafico TraficoPc(int linea) const;
  // Dial attempts the line's modem has seen (0 without a modem).
  int LlamadasModem(int linea) const;

  // A copy of what a clock holds and was told. These calls that name a
  // clock by its serial take the first line's that holds one of it.
  std::optional<DatosReloj> Datos(std::string_view serie);
  // Clock memory as a read command would return it now.
  std::optional<std::string> Memoria(std::string_view serie, uint32_t direccion, size_t largo);
  bool EscribirMemoria(std::string_view serie, uint32_t direccion, std::string_view bytes);
  // A card read at the clock. False when the clock is unknown or full.
  bool AgregarFichada(std::string_view serie, const Fichada& f);
  // Switches faults on or off.
  bool CambiarFallas(std::string_view serie, const std::function<void(FallasReloj&)>& cambio);
  // Anything else, under the simulator's lock.
  bool ConReloj(std::string_view serie, const std::function<void(RelojSimulado&)>& accion);
  // The same for the clock of that serial on line `linea` alone: two lines
  // may each hold a clock that reports one serial.
  bool ConRelojEnLinea(int linea, std::string_view serie, const std::function<void(RelojSimulado&)>& accion);

  // Fingerprint modules: a clock's (0: sensor 1 or the MH terminal's own,
  // 1: sensor 2), or one wired to a line itself. What it holds and was sent,
  // and anything else under the lock (scripted placements, faults).
  std::optional<DatosModulo> DatosDeModulo(std::string_view serie, size_t modulo = 0);
  bool ConModulo(std::string_view serie, size_t modulo, const std::function<void(ModuloSimulado&)>& accion);
  std::optional<DatosModulo> DatosDeModuloDirecto(int linea, size_t modulo = 0);
  bool ConModuloDirecto(int linea, size_t modulo, const std::function<void(ModuloSimulado&)>& accion);
  // The same for modules of the older generation.
  bool ConModuloAnterior(std::string_view serie, size_t modulo,
                         const std::function<void(ModuloAnteriorSimulado&)>& accion);
  bool ConModuloAnteriorDirecto(int linea, size_t modulo, const std::function<void(ModuloAnteriorSimulado&)>& accion);

  // Receives one line of text per event (commands, modem, hang-ups). It is
  // called with the simulator's lock held: it must not call the simulator.
  void FijarBitacora(Bitacora bitacora);

 private:
  RelojSimulado* Buscar(std::string_view serie, int linea = -1);
  // One step of every line at `ahoraUs`; how long the lines may sleep, and
  // the descriptors whose input ends that sleep early.
  int64_t ProcesarLineas(int64_t ahoraUs, std::vector<int>* descriptores = nullptr);
  int64_t MicrosegundosAhora();

  std::unique_ptr<TiempoReal> tiempoPropio_;
  FuenteTiempo& tiempo_;
  bool tiempoMaquina_ = false;  // the machine's steady clock, readable finer than milliseconds
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<LineaSimulada>> lineas_;
  Bitacora bitacora_;
  std::thread hilo_;
  std::atomic<bool> seguir_{false};
  bool esperaActiva_ = false;
};

}  // namespace vw::sim
