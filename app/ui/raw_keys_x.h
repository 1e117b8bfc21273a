#pragma once
// An X server sends a key's press and release to the window with the
// keyboard; as one window closes and the next opens, the keyboard may be
// nowhere for a moment, and a release then goes to no window at all. Its
// input extension also tells, to a program that asks, every key pressed
// and let go on the keyboard wherever the keyboard is ("raw" events): the
// program asks, so that a key let go is known let go (key_repeats.h).
//
// It asks only while one of its windows has the keyboard, and until the
// keys pressed in it are let go once none has (at most as long as a held
// key is awaited): a key typed into another program costs it nothing.
// And it asks beside what the toolkit asks for on the same window
// (raw_key_selection.h), so the toolkit still hears of input devices
// plugged in or changed while the program runs.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

#include "app/ui/raw_key_selection.h"

struct xcb_connection_t;

namespace vw {

// The connection to the X server the program runs on; none elsewhere.
xcb_connection_t* ConexionX();

// What the program's connection asks the input extension for on the root
// window, for every device; nothing when it cannot tell.
std::optional<MascaraEventosX> LoPedidoEnLaRaizX();

class TeclasCrudasX : public QObject {
  Q_OBJECT

 public:
  // `teclasAbajo`: whether a key pressed in the program is not known let go.
  explicit TeclasCrudasX(std::function<bool()> teclasAbajo, QObject* padre = nullptr);
  ~TeclasCrudasX() override;

  // The major opcode of the extension the raw events come with; nothing
  // when the program does not run on an X server that has it.
  std::optional<unsigned char> Extension() const { return extension_; }
  // Whether they are asked for now.
  bool Pedidas() const { return pedidas_; }
  // Once a key is let go: the program may stop asking now.
  void Revisar();

 private:
  void Pedir(bool pedir);

  std::function<bool()> teclasAbajo_;
  std::optional<unsigned char> extension_;
  std::uint32_t raiz_ = 0;
  bool pedidas_ = false;
  // Since none of the program's windows has the keyboard, with keys down.
  QElapsedTimer sinTeclado_;
  QTimer revisar_;
};

}  // namespace vw
