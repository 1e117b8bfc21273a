#pragma once
// A program state for the canteen's windows: two canteen clocks and one
// attendance clock in the clocks file, the menus file, the current
// company's employees, and a recorder for paper.
#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QTest>
#include <string>
#include <vector>

#include "app/ui/tests/dialog_test_context.h"
#include "canteen/tests/canteen_fixture.h"
#include "canteen/ui/canteen_window.h"
#include "canteen/ui/menu_editor_window.h"
#include "config/clocks_file.h"
#include "platform/text_file.h"

namespace vw {

inline std::string LineaReloj(const std::string& serie, int opciones) {
  return serie + "^1^9600^^REGIS.TXT^^^0^0^Reloj " + serie + "^1^" + std::to_string(opciones) +
         " 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n";
}

struct PruebaComedor : ContextoPrueba {
  ImpresionGrabadora impresion;

  explicit PruebaComedor(const std::vector<Legajo>& legajos = LegajosPrueba(), int idioma = kIdiomaEspanol)
      : ContextoPrueba(idioma) {
    // The current company's employees, as the master data hold them.
    for (const auto& l : legajos) programa.maestros.legajos.Agregar(l);
    programa.maestros.cargados = true;
    // Amounts are written with the system's decimal separator: a comma here.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    p.tiempo.FijarFechaHora(FechaHora{2024, 6, 10, 9, 0, 0});
    programa.shell.ajustes.DirectorioACU = "ACU\\";
    programa.relojes.ArchivoConfiguracion = p.entorno.Archivo(kArchivoRelojes);
    p.Escribir("VornW.cfg",
               LineaReloj("00900", 8192 + 3) + LineaReloj("00901", 8192 + 3) + LineaReloj("00100", 3));
    LeerConfiguraciones(programa.relojes);
    p.Escribir("Comedor.dat", UnirLineas(MenusPrueba()));
  }
  ~PruebaComedor() {
    // Deleting a window deletes its menus, which are top-level widgets too.
    std::vector<QPointer<QWidget>> ventanas;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<VentanaComeProc*>(w) || qobject_cast<VentanaComedor*>(w)) ventanas.emplace_back(w);
    for (auto& w : ventanas) delete w.data();
  }
  VentanaComeProc* Abrir() {
    VentanaComeProc* v = AbrirComeProc(contextos.comedor, impresion);
    QCoreApplication::processEvents();
    return v;
  }
  // Opened and made the active window, as a click on it does; null when
  // it did not become active.
  VentanaComeProc* AbrirActiva() {
    VentanaComeProc* v = Abrir();
    v->activateWindow();
    return QTest::qWaitForWindowActive(v) ? v : nullptr;
  }
};

}  // namespace vw
