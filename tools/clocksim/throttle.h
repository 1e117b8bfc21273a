#pragma once
// A line's pace. A byte on an asynchronous line takes 10 bits (start bit,
// 8 data bits, stop bit), so at `bps` bits per second it needs 10000 / bps
// milliseconds. Time is counted in "ticks" of 1 / bps milliseconds so the
// arithmetic stays exact: a byte lasts 10000 ticks at any speed.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace vw::sim {

inline constexpr int64_t kTicksPorByte = 10000;

// Milliseconds a run of bytes takes on the line (rounded up).
int64_t MilisegundosParaBytes(size_t bytes, int bps);
// Bytes that have fully crossed the line `milisegundos` after they began.
size_t BytesEnMilisegundos(int64_t milisegundos, int bps);

// What the clock side has to send, in order. An entry may wait for a moment
// (a late acknowledgement, a modem's dial result) and the bytes leave no
// faster than the line's speed (0 = as fast as the transport takes them).
class ColaSalida {
 public:
  explicit ColaSalida(int bps = 0) : bps_(bps) {}

  // `ajeno`: to leave through the other socket (a foreign UDP sender).
  void Agregar(std::string bytes, int64_t noAntesDeMs, bool ajeno = false);
  // Takes the bytes that may leave at `ahoraMs`, from one sender (all own or
  // all foreign, in order); empty when nothing may leave yet.
  std::string Tomar(int64_t ahoraMs, bool& ajeno);
  bool Vacia() const { return entradas_.empty(); }
  void Vaciar();

  // The same with moments in ticks (milliseconds x bps), for a paced line
  // whose moments fall between two milliseconds: an answer may start the
  // moment the command's last byte has crossed. On an unpaced line a tick
  // is a millisecond.
  int64_t Ticks(int64_t ms) const { return bps_ > 0 ? ms * bps_ : ms; }
  int64_t TicksDeMicrosegundos(int64_t us) const { return bps_ > 0 ? us * bps_ / 1000 : us / 1000; }
  void AgregarEnTick(std::string bytes, int64_t noAntesTicks, bool ajeno = false);
  std::string TomarEnTick(int64_t ahoraTicks, bool& ajeno);
  // Tick at which the next byte will have crossed; nothing when empty.
  std::optional<int64_t> ProximoTick() const;

 private:
  struct Entrada {
    std::string bytes;
    int64_t noAntesTicks = 0;
    bool ajeno = false;
  };
  int bps_;
  std::deque<Entrada> entradas_;
  // Tick at which the line is free for the next byte.
  int64_t lineaLibreTicks_ = INT64_MIN;
};

}  // namespace vw::sim
