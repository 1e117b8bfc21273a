#pragma once
// The program's event pump: a wait that keeps the windows alive runs the
// pending window events here (timer ticks, clicks, closing of windows).
#include "platform/event_pump.h"

namespace vw {

class BombaQt : public BombaEventos {
 public:
  void Procesar() override;
  // Qt's event loop waits on the descriptor (a socket notifier), the window
  // system and a timer at once, so the wait sleeps until one of them has
  // something. Its first 2 ms are spent on the descriptor alone, which is
  // when a transfer's bytes come.
  bool Esperar(int descriptor, int milisegundos) override;
};

}  // namespace vw
