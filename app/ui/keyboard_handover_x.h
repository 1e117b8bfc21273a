#pragma once
// A window of the program that has the keyboard and closes hands it to the
// window it belongs to before it goes, on an X server.
//
// Left to itself, the X server sends the keyboard of a window that goes
// away to whatever window is under the pointer (the focus reverts to the
// pointer's root, or to the root window, which gives keys to the window
// under the pointer too), and a window manager then moves it, through a
// window of its own, to a window it chooses, and then to the next prompt
// once that one is up. Keys typed in that instant (between a prompt's Return
// and the next prompt, at a reader's or a quick typist's pace on a busy
// PC) went to the program under the pointer or to the window manager's
// own window, and never reached the program. So the window that goes
// gives the keyboard first, in the same breath as it asks to be taken
// off the screen, to the window the operator goes back to: the modal
// window still up under it, or else the window it belongs to. Keys typed
// meanwhile reach the program, which holds them for the prompt that
// opens next (type_ahead.h).
//
// Only a window that has the keyboard, as the X server says, hands it on:
// a window that closes while another program has the keyboard takes
// nothing from it.
#include <QObject>

namespace vw {

class TecladoAlCerrarX : public QObject {
  Q_OBJECT

 public:
  // Placed on the application: it sees each window of the program shown.
  explicit TecladoAlCerrarX(QObject* padre = nullptr);

  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  void VisibleCambio(bool visible);
};

}  // namespace vw
