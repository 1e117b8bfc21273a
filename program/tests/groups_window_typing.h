#pragma once
// Configuraciones as the operator uses it in the program tests: opened from
// the main window's menu, one cell ticked or cleared with Enter, applied
// and closed.
#include <QCoreApplication>
#include <QTableWidget>
#include <QTest>

#include "app/ui/configuraciones_window.h"
#include "program/tests/real_program_fixture.h"

namespace vw::prueba {

// True when the window opened and its Aplicar wrote the clocks.
inline bool CambiarGrupo(ProgramaReal& p, int fila, int columna) {
  p.aplicacion->menus().MenuConfiguraciones();
  QCoreApplication::processEvents();
  VentanaConfiguraciones* grupos = Abierta<VentanaConfiguraciones>();
  if (grupos == nullptr) return false;
  grupos->Grilla()->setCurrentCell(fila, columna);
  QTest::keyClick(grupos->Grilla(), Qt::Key_Return);
  const bool aplicado = grupos->Aplicar();
  grupos->close();
  return aplicado;
}

}  // namespace vw::prueba
