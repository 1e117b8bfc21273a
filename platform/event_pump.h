#pragma once
// A wait that keeps the windows alive calls the pump. The program's pump
// runs pending window events; a test's pump does nothing or runs a step the
// test gives it.
#include <functional>

namespace vw {

class BombaEventos {
 public:
  virtual ~BombaEventos() = default;
  // Runs the pending window events and returns.
  virtual void Procesar() = 0;
  // The same from a wait that a transfer goes through at every exchange: a
  // pump whose pass costs something may leave the events to a later call
  // when it ran them a moment ago (the program's runs them at most every
  // few milliseconds), so a fast line does not pay a pass per frame. This
  // one runs them at every call.
  virtual void ProcesarAlPaso() { Procesar(); }
  // Blocks until the descriptor `descriptor` reads ready (data, or the far
  // end hung up), a window event comes, or `milisegundos` pass, running the
  // window events that came (those of the first few milliseconds may be
  // left to the caller's next look when the descriptor was ready by then);
  // a descriptor below 0 is not waited on. True when the descriptor read
  // ready. A wait with nothing to do costs the processor nothing. Only for
  // waits on the machine's time: it blocks for real.
  virtual bool Esperar(int descriptor, int milisegundos) = 0;
  // The same on a line that waits for its bytes itself (Linea::
  // EsperarRecibir): where the wait would block on the descriptor alone it
  // calls `esperarLinea` with the milliseconds it may block (true: the
  // bytes came) and returns true when it does. This one waits on the
  // descriptor.
  virtual bool EsperarLinea(int descriptor, int milisegundos, const std::function<bool(int)>& esperarLinea) {
    (void)esperarLinea;
    return Esperar(descriptor, milisegundos);
  }
};

// No window events: a wait blocks on the descriptor alone (or sleeps), or
// in the line's own wait.
class BombaNula : public BombaEventos {
 public:
  void Procesar() override {}
  bool Esperar(int descriptor, int milisegundos) override;
  bool EsperarLinea(int descriptor, int milisegundos, const std::function<bool(int)>& esperarLinea) override;
};

// Runs a function at every pump; for tests that must act during a wait.
// Its waits run the function and then block for 5 ms at most (on the
// descriptor, or in the line's own wait), so the function runs as often as
// a window's events would be looked at.
class BombaGuionada : public BombaEventos {
 public:
  explicit BombaGuionada(std::function<void()> paso = {}) : paso_(std::move(paso)) {}
  void Procesar() override {
    if (paso_) paso_();
  }
  bool Esperar(int descriptor, int milisegundos) override;
  bool EsperarLinea(int descriptor, int milisegundos, const std::function<bool(int)>& esperarLinea) override;
  void Fijar(std::function<void()> paso) { paso_ = std::move(paso); }

 private:
  std::function<void()> paso_;
};

// The blocking part of a wait without window events: `milisegundos` at most
// on the descriptor (or asleep when below 0). True when it read ready.
bool EsperarDescriptor(int descriptor, int milisegundos);

}  // namespace vw
