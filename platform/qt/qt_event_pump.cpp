#include "platform/qt/qt_event_pump.h"

#include <QCoreApplication>

namespace vw {

// Runs what is pending and returns; the wait that calls it sleeps between
// calls, so the processor is not kept busy.
void BombaQt::Procesar() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

}  // namespace vw
