#pragma once
// A wait that keeps the windows alive calls the pump. The program's pump
// runs pending window events; a test's pump does nothing or runs a step the
// test gives it.
#include <functional>

namespace vw {

class BombaEventos {
 public:
  virtual ~BombaEventos() = default;
  virtual void Procesar() = 0;
};

class BombaNula : public BombaEventos {
 public:
  void Procesar() override {}
};

// Runs a function at every pump; for tests that must act during a wait.
class BombaGuionada : public BombaEventos {
 public:
  explicit BombaGuionada(std::function<void()> paso = {}) : paso_(std::move(paso)) {}
  void Procesar() override {
    if (paso_) paso_();
  }
  void Fijar(std::function<void()> paso) { paso_ = std::move(paso); }

 private:
  std::function<void()> paso_;
};

}  // namespace vw
