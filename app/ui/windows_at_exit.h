#pragma once
// Leaving the program with other windows open: each is asked to close as
// its own close box closes it, so an editor holding changes not applied
// asks its question (save, drop, or keep working) before the program ends,
// and a window the operator keeps open keeps the program running.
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
// through its own close: true when none stays open. At the first that
// stays (the operator kept its changes, or it cannot close while it works)
// the rest are not asked and false is returned: the exit is given up.
// Windows closed before it stay closed.
bool CerrarVentanasParaSalir(const QWidget& principal);

}  // namespace vw
