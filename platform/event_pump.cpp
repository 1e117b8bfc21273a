/*
 * Waits on a descriptor or through the caller's function; the scripted pump processes first and
 * then waits only a short slice.
 */
#include "platform/event_pump.h"

#include <poll.h>

#include <algorithm>

namespace vw {

namespace {
// A scripted step runs at least this often during a wait.
constexpr int kPasoGuionMs = 5;
}  // namespace

bool EsperarDescriptor(int descriptor, int milisegundos) {
  pollfd p{descriptor, POLLIN, 0};
  // Without a descriptor poll just sleeps. A negative time becomes 0, since poll would take it as
  // no limit.
  const int r = ::poll(descriptor >= 0 ? &p : nullptr, descriptor >= 0 ? 1 : 0, std::max(0, milisegundos));
  return r > 0 && p.revents != 0;
}

bool BombaNula::Esperar(int descriptor, int milisegundos) { return EsperarDescriptor(descriptor, milisegundos); }

bool BombaNula::EsperarLinea(int, int milisegundos, const std::function<bool(int)>& esperarLinea) {
  return esperarLinea(milisegundos);
}

bool BombaGuionada::Esperar(int descriptor, int milisegundos) {
  Procesar();
  // Asked for 1000, it waits at most 5, so a longer wait needs repeated calls.
  return EsperarDescriptor(descriptor, std::min(milisegundos, kPasoGuionMs));
}

bool BombaGuionada::EsperarLinea(int, int milisegundos, const std::function<bool(int)>& esperarLinea) {
  Procesar();
  return esperarLinea(std::min(milisegundos, kPasoGuionMs));
}

}  // namespace vw
