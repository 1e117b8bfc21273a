#pragma once
// The program's event pump: a wait that keeps the windows alive runs the
// pending window events here (timer ticks, clicks, closing of windows).
#include <memory>
#include "platform/event_pump.h"

namespace vw {

class BombaQt : public BombaEventos {
 public:
  BombaQt();
  ~BombaQt() override;
  BombaQt(const BombaQt&) = delete;
  BombaQt& operator=(const BombaQt&) = delete;

  void Procesar() override;
  // Qt's event loop waits on the descriptor (a socket notifier), the window
  // system and a timer at once, so the wait sleeps until one of them has
  // something; a pass of that loop costs several times a wait on the
  // descriptor alone. During a transfer a line's frames come one after
  // another, each about as long after the wait began as the one before, so
  // the wait first blocks on the descriptor alone for about that long (at
  // least 2 ms, at most 50 ms): a frame then costs one wake-up whatever the
  // line's speed, and a window event that comes meanwhile runs at the
  // caller's next look, at most that much later. A wait whose frame did
  // not come in that time (the line went quiet) goes on in the event loop,
  // and the next one looks 2 ms only, so a silent line costs nothing.
  // The notifier and the timer are made once per descriptor waited on and
  // kept for the next wait; a wait that runs inside another's window events
  // has its own.
  bool Esperar(int descriptor, int milisegundos) override;

 private:
  struct Vigia;
  std::unique_ptr<Vigia> vigia_;
  int profundidad_ = 0;  // waits in the event loop, one inside another's events
};

}  // namespace vw
