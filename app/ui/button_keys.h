#pragma once
// The Alt keys of the program's windows, as an operator can trust them.
//
// A button pressed by its Alt key (the underlined letter of its caption) is
// clicked at once, as a mouse click clicks it. Qt's own way shows the
// button down and clicks it 100 ms later, from a timer: by then the window
// may have put up a question (the program's exit asking about the edits
// the button was to apply), and the late click would act behind it, its
// Aceptar writing what the operator is about to decline.
//
// A key held down acts once, however the window system sends its repeats
// (key_repeats.h): a button's, a menu's or any other shortcut's key, and
// every key that acts where the keyboard is, Escape, Enter, Space, Delete
// and Insert among them: a held Alt+E removes one card, not the list, a
// held Delete one row, a held Escape closes one window or answers one box
// and never reaches the window under it. What the press put up, opened or
// uncovered (a question, a cell's editor, a menu, the window below) gets
// none of its repeats. They go on only where they move (arrows, pages,
// Home, End, Tab) or type again into the field that took the press and
// edits text with its key: characters, Delete and Backspace in a field
// one types into, Enter in a text edit of several lines.
//
// Alt with a letter is a key of the window, never text: when no enabled
// button takes it (the one it names was just disabled by its own click,
// or there is none) it types nothing into the field with the focus, which
// would otherwise take it as typed and write it with the next Aplicar.
// Open menus still take their Alt letters; AltGr's characters are typed
// as ever (the window system sends them without Alt, with the group
// switch, or as Ctrl+Alt).
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

#include <optional>

#include "app/ui/key_repeats.h"

namespace vw {

// Placed on the application, it acts for every window of the program;
// placed on its event dispatcher too (installNativeEventFilter), it sees
// the X server's key events as they come, the releases the toolkit then
// drops among them (key_repeats.h).
class TeclasDeBotones : public QObject, public QAbstractNativeEventFilter {
 public:
  explicit TeclasDeBotones(QObject* padre = nullptr) : QObject(padre) {}
  bool eventFilter(QObject* objeto, QEvent* e) override;
  bool nativeEventFilter(const QByteArray& tipo, void* mensaje, qintptr* resultado) override;
  // The X server sends every key's raw press and release too, as events
  // of its input extension with this major opcode (raw_keys_x.h).
  void TomarTeclasCrudas(unsigned char extension) { extensionCruda_ = extension; }
  // Whether a key pressed in the program is not known let go yet.
  bool TeclasAbajo() const { return repeticiones_.AlgunaAbajo(); }

 private:
  RepeticionesDeTeclado repeticiones_;
  std::optional<unsigned char> extensionCruda_;
  // Whether the key press Qt is matching against the shortcuts now is a
  // repeat of the keyboard's: Qt asks the focus widget about the press
  // (ShortcutOverride) before it sends the shortcut it matched (which does
  // not say), in the same call.
  bool repeticion_ = false;
  // The field that took the last press and edits text with its key (none
  // when it went elsewhere), and that key: the only one its repeats go to.
  QPointer<QObject> editor_;
  int teclaDelEditor_ = 0;
};

}  // namespace vw
