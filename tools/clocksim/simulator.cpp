/*
 * Keeps a set of simulated lines and steps them on a background thread or, one step at a time, on
 * the caller's. Both ways go through ProcesarLineas. AgregarLinea checks and opens a line, which
 * is then known by its index; clocks are found by serial through Buscar. One mutex guards the
 * lines, their clocks and the log; the background loop holds it during a step and sleeps without
 * it, so outside calls run between steps. Callbacks run with the lock held and must not call the
 * simulator.
 */
#include "tools/clocksim/simulator.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <set>

#include "tools/clocksim/hex.h"
#include "tools/clocksim/loopback.h"

namespace vw::sim {

namespace {

// Sleeps up to `pausaUs`, less when one of the descriptors has input. A
// descriptor that reports a hang-up (a pseudo-terminal nobody holds open)
// would end every wait at once, so then the whole pause is slept.
void DormirHastaEntrada(std::vector<int>& descriptores, int64_t pausaUs) {
  std::vector<pollfd> p;
  p.reserve(descriptores.size());
  for (int fd : descriptores) p.push_back(pollfd{fd, POLLIN, 0});
  // poll counts whole milliseconds, too coarse for a paced byte, while ppoll takes nanoseconds.
  // ProcesarLineas never returns more than 1000 us, so the product stays far under the one second
  // that tv_nsec may hold.
  const timespec espera{0, static_cast<long>(pausaUs) * 1000};
  const int r = ::ppoll(p.data(), p.size(), &espera, nullptr);
  bool colgado = false;
  if (r > 0) {
    // These three are reported even though only POLLIN was asked for.
    for (const auto& x : p) colgado = colgado || (x.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  }
  if (colgado) std::this_thread::sleep_for(std::chrono::microseconds(pausaUs));
}

}  // namespace

// tiempo_ is bound to the object tiempoPropio_ owns, which works because tiempoPropio_ is declared
// first in the class and so is initialised first.
SimuladorRelojes::SimuladorRelojes()
    : tiempoPropio_(std::make_unique<TiempoReal>()), tiempo_(*tiempoPropio_), tiempoMaquina_(true) {}

// The source is held by reference and must outlive the simulator. If it says it is the machine's
// clock, MicrosegundosAhora reads the steady clock instead of asking it.
SimuladorRelojes::SimuladorRelojes(FuenteTiempo& tiempo)
    : tiempo_(tiempo), tiempoMaquina_(tiempo.EsRelojDeMaquina()) {}

// The thread uses the lines, so it is joined before any member goes; destroying a joinable
// std::thread would also end the process.
SimuladorRelojes::~SimuladorRelojes() { Detener(); }

LineaAbierta SimuladorRelojes::AgregarLinea(const ConfiguracionLinea& c) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Two clocks of one serial on one line would both answer its frames; on
  // two lines they are two clocks, as a site may have them.
  std::set<std::string> usadas;
  int modulos = 0;
  for (const auto& r : c.relojes) {
    // At most five digits, so the std::stoull below cannot overflow.
    if (r.serie.size() > 5 || !SoloDigitos(r.serie))
      return {false, -1, "serie de reloj invalida: \"" + r.serie + "\" (hasta cinco digitos)"};
    // Compared in padded form: "7" and "007" both become 00007 and count as repeated.
    const std::string serie = DecimalFijo(std::stoull(r.serie), 5);
    if (serie == kDireccionModulo)
      return {false, -1, "la serie 99999 es la direccion de los modulos Ethernet"};
    if (!usadas.insert(serie).second) return {false, -1, "serie de reloj repetida: " + serie};
    if (r.detrasDeModulo) ++modulos;
    if (!r.identificacion.empty() && r.identificacion.size() != 2)
      return {false, -1, "la identificacion lleva dos caracteres: \"" + r.identificacion + "\""};
    // A fault asked for that the clock could not honour is refused, not
    // left out.
    if (!r.fallasIniciales.ficharTras.empty()) {
      const std::string letras =
          r.identificacion.empty() ? std::string(IdentificacionPorDefecto(r.modelo)) : r.identificacion;
      const std::string porQue = FallaFicharInadmisible(r.modelo, letras, r.fallasIniciales.tarjetaFichada);
      if (!porQue.empty()) return {false, -1, "reloj " + serie + ": " + porQue};
    }
  }
  if (modulos > 1) return {false, -1, "dos relojes detras de modulos en una linea contestarian ambos a 99999"};

  std::string error;
  std::unique_ptr<Extremo> extremo;
  switch (c.transporte) {
    case Transporte::Memoria:
      extremo = std::make_unique<ExtremoMemoria>();
      break;
    case Transporte::Tcp:
      extremo = AbrirTcp(c.anfitrion.empty() ? std::string(kAnfitrionPorDefecto) : c.anfitrion, c.puerto, error);
      break;
    case Transporte::Udp:
      extremo = AbrirUdp(c.anfitrion.empty() ? std::string(kAnfitrionPorDefecto) : c.anfitrion, c.puerto, error);
      break;
    case Transporte::Pty:
      extremo = AbrirPty(error);
      break;
  }
  // A transport that failed to open leaves null here and its reason in `error`; nothing has been
  // added yet, so no index is used up.
  if (!extremo) return {false, -1, error};
  ConfiguracionLinea copia = c;
  // Buscar looks serials up in five digits, so the line is built with padded ones; the caller's
  // configuration keeps its own spelling.
  for (auto& r : copia.relojes) r.serie = DecimalFijo(std::stoull(r.serie), 5);
  lineas_.push_back(std::make_unique<LineaSimulada>(copia, std::move(extremo), tiempo_, &bitacora_));
  return {true, static_cast<int>(lineas_.size()) - 1, {}};
}

LineaAbierta SimuladorRelojes::AgregarLineaPropia(ConfiguracionLinea& c) {
  LineaAbierta abierta;
  // Any failure is retried, a bad serial as much as a taken port, so after 20 tries the last error
  // is returned and `c.anfitrion` holds the last address tried. AgregarLinea locks for itself, so
  // no lock is taken here.
  for (int vuelta = 0; vuelta < 20 && !abierta.ok; ++vuelta) {
    c.anfitrion = DireccionLoopbackPropia();
    abierta = AgregarLinea(c);
  }
  return abierta;
}

int SimuladorRelojes::Puerto(int linea) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (linea < 0 || static_cast<size_t>(linea) >= lineas_.size()) return 0;
  return lineas_[static_cast<size_t>(linea)]->ExtremoLinea().Puerto();
}

std::string SimuladorRelojes::RutaPty(int linea) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (linea < 0 || static_cast<size_t>(linea) >= lineas_.size()) return {};
  return lineas_[static_cast<size_t>(linea)]->ExtremoLinea().Ruta();
}

bool SimuladorRelojes::Iniciar() {
  // A second call while the thread runs returns true and starts nothing.
  if (seguir_.exchange(true)) return true;
  hilo_ = std::thread([this] {
    std::vector<int> descriptores;
    while (seguir_) {
      descriptores.clear();
      const int64_t pausaUs = ProcesarLineas(MicrosegundosAhora(), &descriptores);
      if (esperaActiva_) {
        // Never asleep, but the system's own work on this processor (the
        // loopback's and the terminal's delivery of the bytes) still runs.
        std::this_thread::yield();
        continue;
      }
      // With the machine's time the lines are served to the microsecond: a
      // command is taken up as soon as it arrives and a paced line's bytes
      // leave when they have crossed, not up to a millisecond later. A
      // caller's time source counts milliseconds only.
      if (tiempoMaquina_) {
        DormirHastaEntrada(descriptores, pausaUs);
      } else {
        tiempo_.Dormir(1);
      }
    }
  });
  return true;
}

int64_t SimuladorRelojes::MicrosegundosAhora() {
  // The machine's time counts milliseconds on the steady clock: the same
  // clock, read finer.
  if (tiempoMaquina_) {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
  }
  // This time advances in steps of 1000 us: 5 ms reads as 5000.
  return tiempo_.Milisegundos() * 1000;
}

// The flag goes down before the join, which waits for the current step and sleep to end. Repeating
// the call is harmless, as a joined thread is no longer joinable, but the background thread must
// not make it: it would wait for itself.
void SimuladorRelojes::Detener() {
  seguir_ = false;
  if (hilo_.joinable()) hilo_.join();
}

void SimuladorRelojes::Procesar() { ProcesarLineas(MicrosegundosAhora()); }

int64_t SimuladorRelojes::ProcesarLineas(int64_t ahoraUs, std::vector<int>* descriptores) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The ceiling is 1 ms, also with no lines. Lines that suggest 4000 and 250 us give 250.
  int64_t pausaUs = 1000;
  for (auto& l : lineas_) {
    l->ProcesarEn(ahoraUs);
    pausaUs = std::min(pausaUs, l->PausaSugeridaUs(ahoraUs));
    if (descriptores) {
      for (int fd : l->ExtremoLinea().Descriptores()) descriptores->push_back(fd);
    }
  }
  return pausaUs;
}

void SimuladorRelojes::EntregarDesdePc(int linea, std::string_view bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (linea < 0 || static_cast<size_t>(linea) >= lineas_.size()) return;
  // A line without an in-memory end drops the bytes silently.
  if (auto* m = lineas_[static_cast<size_t>(linea)]->Memoria()) m->EntregarDesdePc(bytes);
}

std::string SimuladorRelojes::TomarHaciaPc(int linea) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (linea < 0 || static_cast<size_t>(linea) >= lineas_.size()) return {};
  auto* m = lineas_[static_cast<size_t>(linea)]->Memoria();
  // Empty can mean nothing to take, a wrong index or a line without an in-memory end.
  return m ? m->TomarHaciaPc() : std::string();
}

void SimuladorRelojes::CerrarDesdePc(int linea) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (linea < 0 || static_cast<size_t>(linea) >= lineas_.size()) return;
  if (auto* m = lineas_[static_cast<size_t>(linea)]->Memoria()) m->Colgar();
}

void SimuladorRelojes::CortarConexion(int linea) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (linea < 0 || static_cast<size_t>(linea) >= lineas_.size()) return;
  lineas_[static_cast<size_t>(linea)]->CortarConexion();
}

bool SimuladorRelojes::ReiniciarReloj(std::string_view serie) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (size_t i = 0; i < lineas_.size(); ++i)
    if (RelojSimulado* r = Buscar(serie, static_cast<int>(i))) {
      lineas_[i]->ReiniciarReloj(*r);
      return true;
    }
  return false;
}

Trafico SimuladorRelojes::TraficoPc(int linea) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (linea < 0 || static_cast<size_t>(linea) >= lineas_.size()) return {};
  return lineas_[static_cast<size_t>(linea)]->ExtremoLinea().TraficoPc();
}

int SimuladorRelojes::LlamadasModem(int linea) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (linea < 0 || static_cast<size_t>(linea) >= lineas_.size()) return 0;
  const auto* m = lineas_[static_cast<size_t>(linea)]->Modem();
  return m ? m->Llamadas() : 0;
}

// The caller must hold the mutex, and use the pointer only while it does. A negative `linea`
// searches the lines in order and takes the first match. Serial "7" is padded to 00007; five or
// more characters are taken as given.
RelojSimulado* SimuladorRelojes::Buscar(std::string_view serie, int linea) {
  const std::string s = serie.size() < 5 ? std::string(5 - serie.size(), '0') + std::string(serie)
                                         : std::string(serie);
  for (size_t i = 0; i < lineas_.size(); ++i)
    if (linea < 0 || static_cast<size_t>(linea) == i)
      if (auto* r = lineas_[i]->Reloj(s)) return r;
  return nullptr;
}

std::optional<DatosReloj> SimuladorRelojes::Datos(std::string_view serie) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto* r = Buscar(serie);
  if (!r) return std::nullopt;
  // The copy is made under the lock, so the caller can study it while the thread goes on.
  return r->Datos();
}

std::optional<std::string> SimuladorRelojes::Memoria(std::string_view serie, uint32_t direccion, size_t largo) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto* r = Buscar(serie);
  if (!r) return std::nullopt;
  return r->LeerMemoria(direccion, largo);
}

bool SimuladorRelojes::EscribirMemoria(std::string_view serie, uint32_t direccion, std::string_view bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto* r = Buscar(serie);
  if (!r) return false;
  // True tells that the clock was found; the outcome of the write itself is not reported.
  r->EscribirMemoria(direccion, bytes);
  return true;
}

bool SimuladorRelojes::AgregarFichada(std::string_view serie, const Fichada& f) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto* r = Buscar(serie);
  return r && r->AgregarFichada(f);
}

bool SimuladorRelojes::CambiarFallas(std::string_view serie, const std::function<void(FallasReloj&)>& cambio) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto* r = Buscar(serie);
  if (!r) return false;
  // Runs between two steps, so several switches set in one call take effect together.
  cambio(r->Fallas());
  return true;
}

std::optional<DatosModulo> SimuladorRelojes::DatosDeModulo(std::string_view serie, size_t modulo) {
  std::optional<DatosModulo> d;
  // ConModulo takes the lock; taking it here too would deadlock, as std::mutex is not recursive.
  // `d` stays empty if there is no such module.
  ConModulo(serie, modulo, [&](ModuloSimulado& m) { d = m.Datos(); });
  return d;
}

bool SimuladorRelojes::ConModulo(std::string_view serie, size_t modulo,
                                 const std::function<void(ModuloSimulado&)>& accion) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto* r = Buscar(serie);
  ModuloSimulado* m = r ? r->Modulo(modulo) : nullptr;
  // Covers both an unknown clock and a clock without that module; `accion` has not run then.
  if (!m) return false;
  accion(*m);
  return true;
}

std::optional<DatosModulo> SimuladorRelojes::DatosDeModuloDirecto(int linea, size_t modulo) {
  std::optional<DatosModulo> d;
  ConModuloDirecto(linea, modulo, [&](ModuloSimulado& m) { d = m.Datos(); });
  return d;
}

bool SimuladorRelojes::ConModuloDirecto(int linea, size_t modulo,
                                        const std::function<void(ModuloSimulado&)>& accion) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (linea < 0 || static_cast<size_t>(linea) >= lineas_.size()) return false;
  ModuloSimulado* m = lineas_[static_cast<size_t>(linea)]->ModuloDirecto(modulo);
  if (!m) return false;
  accion(*m);
  return true;
}

bool SimuladorRelojes::ConModuloAnterior(std::string_view serie, size_t modulo,
                                         const std::function<void(ModuloAnteriorSimulado&)>& accion) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto* r = Buscar(serie);
  ModuloAnteriorSimulado* m = r ? r->ModuloAnterior(modulo) : nullptr;
  if (!m) return false;
  accion(*m);
  return true;
}

bool SimuladorRelojes::ConModuloAnteriorDirecto(int linea, size_t modulo,
                                                const std::function<void(ModuloAnteriorSimulado&)>& accion) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (linea < 0 || static_cast<size_t>(linea) >= lineas_.size()) return false;
  ModuloAnteriorSimulado* m = lineas_[static_cast<size_t>(linea)]->ModuloAnteriorDirecto(modulo);
  if (!m) return false;
  accion(*m);
  return true;
}

bool SimuladorRelojes::ConReloj(std::string_view serie, const std::function<void(RelojSimulado&)>& accion) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto* r = Buscar(serie);
  if (!r) return false;
  accion(*r);
  return true;
}

bool SimuladorRelojes::ConRelojEnLinea(int linea, std::string_view serie,
                                       const std::function<void(RelojSimulado&)>& accion) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Buscar takes a negative index as every line, so it is refused here. An index past the end
  // matches no line and needs no check of its own.
  auto* r = linea < 0 ? nullptr : Buscar(serie, linea);
  if (!r) return false;
  accion(*r);
  return true;
}

void SimuladorRelojes::FijarBitacora(Bitacora bitacora) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The lines were handed the address of this object in AgregarLinea, so it is assigned in place,
  // under the lock that each step also takes.
  bitacora_ = std::move(bitacora);
}

}  // namespace vw::sim
