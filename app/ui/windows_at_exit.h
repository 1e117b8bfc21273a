#pragma once
// Windows that go while others stay: at the program's exit, or with the
// window they belong to. Each is asked to close as its own close box closes
// it, so an editor holding changes not applied asks its question (save,
// drop, or keep working) before it goes, and a window the operator keeps
// open keeps the program running, or the window it belongs to open.
class QWidget;

namespace vw {

// A window whose leave at the program's exit is not its close box (the
// report window's close box first folds its open panels away).
class SalidaPropia {
 public:
  // Lets the program end: what the window holds unsaved was saved or
  // dropped as the operator answered. False when the operator keeps it.
  virtual bool SoltarParaSalir() = 0;

 protected:
  ~SalidaPropia() = default;
};

// Every shown window of the program but `principal` (the main window), each
// through its own close: true when none stays. At the first that
// stays (the operator kept its changes, or it cannot close while it works)
// the rest are not asked and false is returned: the exit is given up.
// Windows closed before it stay closed.
bool CerrarVentanasParaSalir(const QWidget& principal);

// The shown windows that belong to `padre` and go with it (a window opened
// from it with it as parent), each through its own close before `padre`
// goes: true when none stays. At the first that stays the rest are not
// asked and false is returned: `padre` stays too. A box of `padre` itself
// that is waiting for its answer is not one of them. Once its windows are
// gone `padre` is the window worked in again, so a question of its own
// stands over it.
bool CerrarVentanasHijas(QWidget& padre);

// `ventana` brought to the front and made the window worked in, so that
// the question it may ask now stands over it: the operator sees what the
// question is about, and the box is that window's, not the one's the
// operator acted in.
void TraerParaPreguntar(QWidget& ventana);

}  // namespace vw
