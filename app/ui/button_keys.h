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
// A key held down acts once: the keyboard's repeats of a button's, a
// menu's or any other shortcut's key do nothing, so a held Alt+E removes
// one card, not the list, and a held Alt+P applies once. So do the repeats
// of the keys that act on a list's or a grid's rows, in every window:
// Delete removes one row, Insert makes room once, Enter opens, takes or
// clicks once (a button, a dialog's default button, a box's answer), and
// what the press put up or opened (a question, a cell's editor) gets none
// of its repeats. In a field that edits text with the key they repeat as
// ever, when the press went there: Delete in a text box or a cell's open
// editor, Enter in a text edit of several lines. Arrows, pages, Home, End,
// Backspace and typing repeat everywhere.
//
// Alt with a letter is a key of the window, never text: when no enabled
// button takes it (the one it names was just disabled by its own click,
// or there is none) it types nothing into the field with the focus, which
// would otherwise take it as typed and write it with the next Aplicar.
// Open menus still take their Alt letters; AltGr's characters are typed
// as ever (the window system sends them without Alt, with the group
// switch, or as Ctrl+Alt).
#include <QObject>
#include <QPointer>

namespace vw {

// Placed on the application, it acts for every window of the program.
class TeclasDeBotones : public QObject {
 public:
  explicit TeclasDeBotones(QObject* padre = nullptr) : QObject(padre) {}
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  // Whether the key press Qt is matching against the shortcuts now is a
  // repeat of the keyboard's: Qt asks the focus widget about the press
  // (ShortcutOverride, which says whether it repeats) before it sends the
  // shortcut it matched (which does not), in the same call.
  bool repeticion_ = false;
  // The field that took the last press of Delete, Insert or Enter and
  // edits text with it (none when it went elsewhere), and that key: the
  // only one its repeats go to.
  QPointer<QObject> editor_;
  int teclaDelEditor_ = 0;
};

}  // namespace vw
