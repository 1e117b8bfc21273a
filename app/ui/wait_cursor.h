#pragma once
// The hourglass while a command runs to its end inside one handler: set
// when built, given back when the scope ends, however it ends.
#include <QApplication>

namespace vw {

class CursorEspera {
 public:
  CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~CursorEspera() { QApplication::restoreOverrideCursor(); }
  CursorEspera(const CursorEspera&) = delete;
  CursorEspera& operator=(const CursorEspera&) = delete;
};

}  // namespace vw
