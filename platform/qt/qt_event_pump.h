#pragma once
// The program's event pump: a wait that keeps the windows alive runs the
// pending window events here (timer ticks, clicks, closing of windows).
#include <memory>
#include "platform/event_pump.h"

class QElapsedTimer;

namespace vw {

// During a transfer the window events run at most this often through
// ProcesarAlPaso: a pass costs tens of microseconds of processor time, as
// much as a record's whole exchange; at 9,600 bps (a record every 20 ms) it
// runs every other record, and a wait on the line still has more than a
// record's time left of the 50 ms a click may wait.
inline constexpr int kPasoVentanaMs = 25;

class BombaQt : public BombaEventos {
 public:
  BombaQt();
  ~BombaQt() override;
  BombaQt(const BombaQt&) = delete;
  BombaQt& operator=(const BombaQt&) = delete;

  void Procesar() override;
  // Runs the window events when they last ran kPasoVentanaMs or more ago
  // (here or in a wait), and otherwise leaves them for a later call: a
  // click still runs well within the longest look on a descriptor alone.
  void ProcesarAlPaso() override;
  // Qt's event loop waits on the descriptor (a socket notifier), the window
  // system and a timer at once, so the wait sleeps until one of them has
  // something; a pass of that loop costs several times a wait on the
  // descriptor alone. So the wait first blocks on the descriptor alone, for
  // as long as the window events may still wait: up to 50 ms from when they
  // last ran (here or in ProcesarAlPaso, which a transfer calls every few
  // milliseconds), so a frame costs one return whatever the line's speed
  // and a click runs within 50 ms. A wait that goes on past that (a quiet
  // line) goes on in the event loop, which a silent line leaves asleep.
  // The notifier and the timer are made once per descriptor waited on and
  // kept for the next wait; a wait that runs inside another's window events
  // has its own.
  bool Esperar(int descriptor, int milisegundos) override;
  // The same, the first part blocking in the line's own wait.
  bool EsperarLinea(int descriptor, int milisegundos, const std::function<bool(int)>& esperarLinea) override;
  // The window events run now from inside a wait (this pump's): a handler
  // running now runs inside that wait, and holds it until it returns.
  bool DentroDeEspera() const { return enEventos_ > 0; }
  // How many of this pump's passes over the window events run now, one
  // inside another's.
  int PasadasEnCurso() const { return enEventos_; }

 private:
  // Runs the window events as `flags` says, counted in enEventos_.
  void Correr(int flags);
  int enEventos_ = 0;
  struct Vigia;
  std::unique_ptr<Vigia> vigia_;
  int profundidad_ = 0;  // waits in the event loop, one inside another's events
  // Since the window events last ran.
  std::unique_ptr<QElapsedTimer> desdePasada_;
};

}  // namespace vw
