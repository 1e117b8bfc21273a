#pragma once
// The calls of a fingerprint window that are on the stack (an operation,
// the keep-alive, the close's own release of the clock), and a close asked
// meanwhile. Those calls wait on the line while window events run, and a
// close that went through in such a wait would delete the window under
// them, or release the clock under a transfer: the close waits instead,
// and is asked again once the last of them has ended. The window's
// "Cerrar" and its close box both close through here.
#include <QCloseEvent>
#include <QTimer>
#include <QWidget>
#include <functional>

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

  // The window's close (its "Cerrar", its close box): while a call is on
  // the stack it waits for it; otherwise, unless the window may already
  // go, `soltar` releases the clock first, and false from it keeps the
  // window open. True when the window goes.
  bool Cerrar(QCloseEvent& e, bool& puedeCerrar, const std::function<bool()>& soltar) {
    if (AplazarCierre()) {
      e.ignore();
      return false;
    }
    if (!puedeCerrar) {
      const Llamada llamada(*this);
      if (!soltar()) {
        e.ignore();
        return false;
      }
      puedeCerrar = true;
    }
    e.accept();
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
