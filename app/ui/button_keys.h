#pragma once
// A button pressed by its Alt key (the underlined letter of its caption) is
// clicked at once, as a mouse click clicks it. Qt's own way shows the
// button down and clicks it 100 ms later, from a timer: by then the window
// may have put up a question (the program's exit asking about the edits
// the button was to apply), and the late click would act behind it, its
// Aceptar writing what the operator is about to decline.
#include <QObject>

namespace vw {

// Placed on the application, it clicks every button whose key is pressed
// at the moment the key comes.
class ClicPorTecla : public QObject {
 public:
  explicit ClicPorTecla(QObject* padre = nullptr) : QObject(padre) {}
  bool eventFilter(QObject* objeto, QEvent* e) override;
};

}  // namespace vw
