#pragma once
// The scheduler's windows give their layout in twips, as their sizes have
// always been stated; this turns them into pixels of the window's screen.
#include <QWidget>

namespace vw {

inline int PxTwips(const QWidget& w, int twips) { return twips * w.logicalDpiX() / 1440; }

}  // namespace vw
