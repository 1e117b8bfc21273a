/*
 * Carries bytes between the program's link and one line of the simulator: writes are handed over
 * at once, while whatever is read passes through entrada_, which the reading calls first top up
 * from the simulator.
 */
#include "tools/clocksim/pc_line.h"

#include <cerrno>

namespace vw::sim {

void LineaHaciaSimulador::Cerrar() {
  if (abierta_) sim_.CerrarDesdePc(linea_);
  abierta_ = false;
}

bool LineaHaciaSimulador::Escribir(std::string_view bytes) {
  if (!abierta_) return false;
  sim_.EntregarDesdePc(linea_, bytes);
  return true;
}

// Bytes fetched earlier stay countable and readable after Cerrar; only the fetching stops.
std::size_t LineaHaciaSimulador::BytesEsperando() {
  if (abierta_) entrada_ += sim_.TomarHaciaPc(linea_);
  return entrada_.size();
}

std::string LineaHaciaSimulador::Leer(std::size_t maximo) {
  BytesEsperando();
  std::string r = entrada_.substr(0, maximo);
  entrada_.erase(0, r.size());
  return r;
}

std::string LineaHaciaSimulador::Mirar(std::size_t maximo) {
  BytesEsperando();
  return entrada_.substr(0, maximo);
}

void LineaHaciaSimulador::Vaciar() {
  BytesEsperando();
  entrada_.clear();
}

ErrorLinea LineaHaciaSimulador::UltimoError() const {
  return abierta_ ? ErrorLinea{} : ErrorLinea{EBADF, "cerrada"};
}

}  // namespace vw::sim
