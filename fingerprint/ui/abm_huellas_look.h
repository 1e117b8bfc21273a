#pragma once
// What the two files of the window ABMHuellas share: the text conversions
// (the older generation's window takes these too), the grids' colours (the
// marks are the first cells' colours) and the captions of the "select all"
// buttons.
#include <QColor>
#include <QString>
#include <array>
#include <cstdint>
#include <string>

#include "platform/qt/qt_text.h"

namespace vw::abm {

inline QString Q(const std::string& s) { return QStringDeWin1252(s); }
inline std::string C(const QString& s) { return Win1252DeQString(s); }
// A colour as the procedures give it (0xBBGGRR).
inline QColor ColorBgr(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// A marked row; each grid's own background.
inline const QColor kColorSeleccion = ColorBgr(0x00FF00);
inline const std::array<QColor, 3> kColoresGrid = {ColorBgr(0xE1FFFF), ColorBgr(0xFFFF00), ColorBgr(0xC0FFFF)};
inline constexpr const char* kSeleccionarTodas = "Seleccionar todas las huellas";
inline constexpr const char* kSeleccionarNinguna = "Seleccionar ninguna huella";

}  // namespace vw::abm
