#pragma once
// The calls of a fingerprint window that are on the stack (an operation,
// the keep-alive, the close's own release of the clock), and a close asked
// meanwhile. Those calls wait on the line while window events run, and a
// close that went through in such a wait would delete the window under
// them: the close waits instead, and is asked again once the last of them
// has ended.
#include <QTimer>
#include <QWidget>

namespace vw {

class LlamadasVentana {
 public:
  explicit LlamadasVentana(QWidget& ventana) : ventana_(ventana) {}
  LlamadasVentana(const LlamadasVentana&) = delete;
  LlamadasVentana& operator=(const LlamadasVentana&) = delete;

  bool EnCurso() const { return llamadas_ > 0; }
  // For the window's close handling: true when a call is on the stack, the
  // close then to be refused now; it comes again once the last call ended.
  bool AplazarCierre() {
    if (llamadas_ == 0) return false;
    cierrePendiente_ = true;
    return true;
  }

  // One call, for as long as it lives.
  class Llamada {
   public:
    explicit Llamada(LlamadasVentana& l) : l_(l) { ++l_.llamadas_; }
    ~Llamada() { l_.Salir(); }
    Llamada(const Llamada&) = delete;
    Llamada& operator=(const Llamada&) = delete;

   private:
    LlamadasVentana& l_;
  };

 private:
  void Salir() {
    if (--llamadas_ > 0 || !cierrePendiente_) return;
    cierrePendiente_ = false;
    // From the event loop, once the call has returned: nothing of it is
    // on the stack when the window goes.
    QTimer::singleShot(0, &ventana_, [v = &ventana_] { v->close(); });
  }

  QWidget& ventana_;
  int llamadas_ = 0;
  bool cierrePendiente_ = false;
};

}  // namespace vw
