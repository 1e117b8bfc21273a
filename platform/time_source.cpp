/*
 * Implements the machine's clock over library and system calls, and a fake one over counters in
 * memory. In the fake, Dormir adds to the slept total and hands on to Avanzar, which moves wall
 * and monotonic time together, while FijarFechaHora replaces the wall time alone. Both setters
 * clear error_ first, so it tells only of the latest attempt.
 */
#include "platform/time_source.h"

#include "platform/cp1252.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>

namespace vw {

FechaHora TiempoReal::Ahora() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // tm counts years from 1900 and months from 0; a leap second (60) is reported as 59.
  return FechaHora{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                   local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
}

int64_t TiempoReal::Milisegundos() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void TiempoReal::Dormir(int64_t milisegundos) {
  if (milisegundos > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milisegundos));
}

bool TiempoReal::FijarFechaHora(const FechaHora& f) {
  error_.clear();
  // Must come before mktime, which would turn 30 February 2024 into 1 March instead of failing.
  if (!EsValida(f)) {
    error_ = "fecha u hora inv\xE1lida";
    return false;
  }
  std::tm local{};
  local.tm_year = f.anio - 1900;
  local.tm_mon = f.mes - 1;
  local.tm_mday = f.dia;
  local.tm_hour = f.hora;
  local.tm_min = f.minuto;
  local.tm_sec = f.segundo;
  local.tm_isdst = -1;  // let the zone rules say whether summer time applies
  const std::time_t t = std::mktime(&local);
  if (t == static_cast<std::time_t>(-1)) {
    error_ = "fecha u hora fuera de rango";
    return false;
  }
  timespec ts{};
  ts.tv_sec = t;
  if (clock_settime(CLOCK_REALTIME, &ts) == 0) return true;
  error_ = Win1252DeUtf8(std::strerror(errno));
  return false;
}

TiempoFalso::TiempoFalso(FechaHora inicio) : paredMs_(SegundosDesdeOrigen(inicio) * 1000) {}

FechaHora TiempoFalso::Ahora() {
  // Floor so a wall time before the origin still rounds towards the past.
  int64_t s = paredMs_ / 1000;
  // Division truncates towards zero: -1500 ms gives -1 with remainder -500, so s becomes -2.
  if (paredMs_ % 1000 < 0) --s;
  return FechaHoraDeSegundos(s);
}

int64_t TiempoFalso::Milisegundos() { return monotono_; }

void TiempoFalso::Dormir(int64_t milisegundos) {
  // Returning here keeps a negative wait from lowering the slept total.
  if (milisegundos <= 0) return;
  dormido_ += milisegundos;
  Avanzar(milisegundos);
}

bool TiempoFalso::FijarFechaHora(const FechaHora& f) {
  error_.clear();
  if (rechazarFijar) {
    error_ = "Operation not permitted";
    return false;
  }
  if (!EsValida(f)) {
    error_ = "fecha u hora inv\xE1lida";
    return false;
  }
  // The wall time restarts on a whole second; milliseconds gathered before are dropped.
  paredMs_ = SegundosDesdeOrigen(f) * 1000;
  return true;
}

void TiempoFalso::Avanzar(int64_t milisegundos) {
  if (milisegundos <= 0) return;
  monotono_ += milisegundos;
  paredMs_ += milisegundos;
}

}  // namespace vw
