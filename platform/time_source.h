#pragma once
// Every "now", wait and sleep of the program goes through a time source, so
// tests run timeouts and schedules on a fake clock without waiting, and
// never change the machine's clock.
#include <cstdint>
#include <string>
#include "platform/date_time.h"

namespace vw {

class FuenteTiempo {
 public:
  virtual ~FuenteTiempo() = default;
  // Local date and time of day.
  virtual FechaHora Ahora() = 0;
  // Monotonic milliseconds, for elapsed-time measures; never goes back.
  virtual int64_t Milisegundos() = 0;
  // Sleeps (or, in a fake, advances) the given milliseconds.
  virtual void Dormir(int64_t milisegundos) = 0;
  // Sets the system's date and time. False when not allowed.
  virtual bool FijarFechaHora(const FechaHora& f) = 0;
  // Why the last FijarFechaHora failed ("" when it did not).
  virtual std::string ErrorAlFijar() const { return {}; }
  // True when time is the machine's own, so a wait may block on a line
  // instead of sleeping on this source (a fake clock only moves by Dormir).
  virtual bool EsRelojDeMaquina() const { return false; }
};

// The machine's clock.
class TiempoReal : public FuenteTiempo {
 public:
  FechaHora Ahora() override;
  int64_t Milisegundos() override;
  void Dormir(int64_t milisegundos) override;
  // Through clock_settime; needs the right to do it (CAP_SYS_TIME).
  bool FijarFechaHora(const FechaHora& f) override;
  std::string ErrorAlFijar() const override { return error_; }
  bool EsRelojDeMaquina() const override { return true; }

 private:
  std::string error_;
};

// A clock that tests move by hand. Dormir advances it; FijarFechaHora moves
// the wall time without touching the monotonic count.
class TiempoFalso : public FuenteTiempo {
 public:
  explicit TiempoFalso(FechaHora inicio = FechaHora{2024, 1, 1, 8, 0, 0});
  FechaHora Ahora() override;
  int64_t Milisegundos() override;
  void Dormir(int64_t milisegundos) override;
  bool FijarFechaHora(const FechaHora& f) override;
  std::string ErrorAlFijar() const override { return error_; }

  // Moves wall and monotonic time on without counting it as sleep.
  void Avanzar(int64_t milisegundos);
  int64_t TotalDormido() const { return dormido_; }
  // The system refuses to set the time, as it does to a program without
  // the right to: FijarFechaHora answers false and moves nothing.
  bool rechazarFijar = false;

 private:
  int64_t monotono_ = 0;
  int64_t paredMs_;  // wall time in ms since the serial-day origin
  int64_t dormido_ = 0;
  std::string error_;
};

}  // namespace vw
