#pragma once
// What the files of the window ABMHuellasOld share: the text conversions,
// the grids' columns and the twips of the form it was laid out in.
#include <QWidget>

#include "fingerprint/ui/abm_huellas_look.h"

namespace vw::abm_anterior {

using abm::C;
using abm::Q;

// Id, the ten data fields, the person's record.
inline constexpr int kColumnas = 12;
inline constexpr int kColumnaHuella = 11;

// Twips as pixels of the window's screen.
inline int Px(const QWidget* w, int twips) { return twips * w->logicalDpiX() / 1440; }

}  // namespace vw::abm_anterior
