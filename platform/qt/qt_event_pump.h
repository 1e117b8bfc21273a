#pragma once
// The program's event pump: a wait that keeps the windows alive runs the
// pending window events here (timer ticks, clicks, closing of windows).
#include "platform/event_pump.h"

namespace vw {

class BombaQt : public BombaEventos {
 public:
  void Procesar() override;
};

}  // namespace vw
