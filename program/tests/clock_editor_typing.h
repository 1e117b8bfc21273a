#pragma once
// Typing into a box of the clocks editor as the operator does: over what
// it holds, key by key, so the editor sees the edit as typed.
#include <QLineEdit>
#include <QString>
#include <QTest>

#include <string_view>

#include "clockeditor/ui/clock_editor_window.h"

namespace vw::prueba {

inline void Escribir(VentanaConfig& v, Caja caja, std::string_view texto) {
  QLineEdit* e = v.CajaTexto(caja);
  e->setFocus();
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Delete);
  QTest::keyClicks(e, QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())));
}

}  // namespace vw::prueba
