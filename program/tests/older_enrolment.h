#pragma once
// The older fingerprint window made ready to enrol a finger, as the program
// tests drive it with the program's own boxes, and the operator's hand on
// the boxes that come meanwhile.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTabWidget>

#include <string>
#include <vector>

#include "fingerprint/ui/abm_huellas_old_window.h"
#include "program/tests/clocks_in_program.h"

namespace vw::prueba {

// The visible message box showing `texto`, or null. A question a window's
// command asks while a session waits for its answer says so under it,
// after a blank line: it still shows `texto`.
inline QMessageBox* CajaVisible(const std::string& texto) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* c = qobject_cast<QMessageBox*>(w); c && c->isVisible()) {
      const std::string dice = Win1252DeQString(c->text());
      if (dice == texto || dice.rfind(texto + "\n\n", 0) == 0) return c;
    }
  return nullptr;
}

// The box up that waits for its answer (a modal message box) accepted, its
// text kept in `textos`; false when none is up.
inline bool AceptarCajaQueEspera(std::vector<std::string>& textos) {
  auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (caja == nullptr) return false;
  textos.push_back(Win1252DeQString(caja->text()));
  caja->accept();
  return true;
}

// What an enrolment in `ventana` said at its end, taken as the operator
// takes it: a box that waits accepted, or a notice over the window closed;
// its text kept in `textos`. False when neither is up.
inline bool TomarFinDeEnrolamiento(const QWidget* ventana, std::vector<std::string>& textos) {
  if (AceptarCajaQueEspera(textos)) return true;
  QMessageBox* aviso = AvisoDe(ventana);
  if (aviso == nullptr) return false;
  textos.push_back(Win1252DeQString(aviso->text()));
  aviso->close();
  return true;
}

// VORN 00881 of group 1, whose older module (option bit 131072) holds
// five persons on its first sensor.
inline Equipo RelojConModuloAnterior() {
  Equipo anterior{sim::Modelo::Vorn, "00881", "1", "131075 0\\ttttt dd/mm/yy hh:mm rrrrr cc"};
  anterior.anteriores = 1;
  return anterior;
}

// The older fingerprint window opened from the menu on record 1's clock
// (RelojConModuloAnterior), on its first tab, with person 9's finger 6
// ready to be enrolled and both placements of it scripted on the module;
// null when something of that did not come.
inline VentanaABMHuellasOld* AnteriorParaEnrolar(RelojesEnPrograma& r) {
  r.p->aplicacion->ventana().Accion(QStringLiteral("MenuABMHuellas"))->trigger();
  QCoreApplication::processEvents();
  auto* v = Abierta<VentanaABMHuellasOld>();
  if (v == nullptr) return nullptr;
  v->CBEquipos()->setCurrentIndex(0);
  v->ElegirEquipo(0);
  v->SSTab1()->setCurrentIndex(0);
  v->MarcarDedo(6);
  v->PerId()->setText(QStringLiteral("9"));
  const bool colocados = r.simulador.ConModuloAnterior("00881", 0, [](sim::ModuloAnteriorSimulado& m) {
    m.Colocar({9, 6, {}});
    m.Colocar({9, 6, {}});
  });
  return colocados ? v : nullptr;
}

}  // namespace vw::prueba
