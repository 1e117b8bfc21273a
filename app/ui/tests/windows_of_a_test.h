#pragma once
// The windows a test opens go with the test's program state. A window keeps
// a reference to the context it was built on; one that stayed after that
// context went (closed, its deletion still posted, or never closed) would
// read the gone context at the next test's change of language (the caption
// re-application reaches every window of that name, and Qt tells every
// window of a new translator).
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <QSet>

#include <vector>

namespace vw {

class VentanasDeLaPrueba {
 public:
  VentanasDeLaPrueba() {
    for (QWidget* w : QApplication::topLevelWidgets()) antes_.insert(w);
  }
  ~VentanasDeLaPrueba() {
    // Windows closed with their deletion posted go first, then those still
    // open; a window's own windows go with it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<QPointer<QWidget>> nuevas;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (!antes_.contains(w) && (qobject_cast<QDialog*>(w) || qobject_cast<QMainWindow*>(w))) nuevas.emplace_back(w);
    for (const QPointer<QWidget>& w : nuevas) delete w.data();
  }
  VentanasDeLaPrueba(const VentanasDeLaPrueba&) = delete;
  VentanasDeLaPrueba& operator=(const VentanasDeLaPrueba&) = delete;

 private:
  QSet<QWidget*> antes_;
};

}  // namespace vw
