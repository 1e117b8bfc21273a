#pragma once
// A line's pace. A byte on an asynchronous line takes 10 bits (start bit,
// 8 data bits, stop bit), so at `bps` bits per second it needs 10000 / bps
// milliseconds. Time is counted in "ticks" of 1 / bps milliseconds so the
// arithmetic stays exact: a byte lasts 10000 ticks at any speed.
#include <cstddef>
#include <cstdint>
#include <deque>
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

 private:
  struct Entrada {
    std::string bytes;
    int64_t noAntesDeMs = 0;
    bool ajeno = false;
  };
  int bps_;
  std::deque<Entrada> entradas_;
  // Tick at which the line is free for the next byte.
  int64_t lineaLibreTicks_ = INT64_MIN;
};

}  // namespace vw::sim
