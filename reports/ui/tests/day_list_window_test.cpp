// The day list in the report window: "Listar fichadas de un día" shows
// the panel, "Procesar" fills it, the window's outputs write it, and Esc
// takes the window back to its empty state.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QTableView>

#include "masterdata/legajo.h"
#include "masterdata/ui/master_data_menu.h"
#include "masterdata/ui/master_data_ui.h"
#include "platform/text_file.h"
#include "reports/ui/day_panel.h"
#include "reports/ui/report_window.h"
#include "reports/ui/tests/lists_window_fixture.h"

namespace vw {
namespace {

// Sets up yesterday's daily file, not today's, because the panel opens on the day before the fake
// clock's date. Employees are given only as a file on disk, and the windows are opened through the
// program's menu function.
struct PruebaListaDia : ContextoPrueba {
  ImpresionGrabadora impresion;

  PruebaListaDia() {
    ConectarDatosMaestros(contextos.maestros, titulos, menus);
    p.tiempo.FijarFechaHora({2024, 5, 17, 10, 30, 0});
    auto& a = programa.shell.ajustes;
    a.DirectorioACU = "ACU\\";
    a.TablaEmpresas.Fijar(1, "EMPRESA S.A.\\Calle 1\\Emples00.dat");
    // Only clock 00001 counts for presence. Card 12's 09:00 on clock 00002 is therefore left out,
    // while its 09:30 marked AGREG is kept and becomes PEREZ's first punch.
    a.RelojesPresentismo.Fijar(1, "00001");
    p.Escribir("Emples00.TXT", LineaLegajo({"PEREZ JUAN", "100", "12", ""}) + "\r\n" +
                                   LineaLegajo({"ALVAREZ ANA", "101", "7", ""}) + "\r\n");
    std::filesystem::create_directories(p.temporal.Ruta() / "ACU");
    // The directory made above must exist before this write. The result is checked with EXPECT
    // because gtest's fatal ASSERT macros cannot be used in a constructor.
    EXPECT_TRUE(EscribirLineas(p.entorno.Archivo("ACU/MN240516.ACU"),
                               {Punch("7", "08:00"), Punch("7", "12:00", "00001", "21"), Punch("7", "13:00"),
                                Punch("7", "14:00", "00001", "21"), Punch("7", "15:00"), Punch("12", "09:00", "00002"),
                                Punch("12", "09:30", "AGREG", "20")}));
  }
  // Runs before the members and the base are destroyed, so the windows go while the contexts and
  // the recorder they were given still exist.
  ~PruebaListaDia() {
    // Deleting a window deletes its menus, which are top-level widgets too.
    std::vector<QPointer<QWidget>> ventanas;
    // Collects first and deletes afterwards, since deleting changes the set of top-level widgets.
    // A QPointer whose window has already gone is null, and deleting null does nothing.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<VentanaListados*>(w)) ventanas.emplace_back(w);
    for (auto& w : ventanas) delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Opens the window as the menu does and then finds it by its type. The pending events are run
  // before returning, so a test sees the window after its first activation.
  VentanaListados& Abrir() {
    MenuProcesos(contextos.listados, impresion);
    auto* v = VentanaDeTipo<VentanaListados>();
    EXPECT_NE(v, nullptr);
    QCoreApplication::processEvents();
    return *v;
  }
};

TEST(ListaDelDiaEnListados, procesar_fills_the_panel_and_the_outputs_write_it) {
  PruebaListaDia c;
  VentanaListados& v = c.Abrir();
  // The action only brings up the panel with its day; the punches are read when Procesar is called
  // below.
  v.Accion("ProcesarUnDia")->trigger();
  PanelXDia* panel = v.PanelDia();
  ASSERT_TRUE(panel->isVisible());
  EXPECT_EQ(v.ModoListado(), kModoDia);
  EXPECT_EQ(panel->BotonDia()->text(), QStringLiteral("16/05/2024"));
  EXPECT_TRUE(v.Accion("GenerarTexto")->isEnabled());

  panel->Procesar();
  EXPECT_EQ(panel->title(), QStringLiteral(" Fichadas del día: 16/05/2024"));
  // ALVAREZ has five punches: 3 + 5, one more to keep whole pairs.
  EXPECT_EQ(panel->GridFD()->model()->columnCount(), 9);
  // Three employee columns and four earlier punches come before it, so index 7 is ALVAREZ's fifth
  // punch. The ninth column exists only to complete the pair and has no time for her.
  EXPECT_EQ(panel->GridFD()->model()->index(0, 7).data().toString(), QStringLiteral("15:00"));
  EXPECT_EQ(panel->GridFD()->model()->index(1, 3).data().toString(), QStringLiteral("09:30"));
  Capturar(v, "Listados_dia");

  // The fake dialogs answer with the names queued here, so the name has to be in the queue before
  // GenerarTexto asks for a file.
  c.p.dialogos.archivos.push_back((c.p.temporal.Ruta() / "dia.txt").string());
  v.GenerarTexto();
  const auto lineas = LeerLineas(c.p.entorno.Archivo("dia.txt"));
  ASSERT_TRUE(lineas.has_value());
  std::string texto;
  for (const auto& l : *lineas) texto += l + "\n";
  // The literal is split because a hex escape takes every hex digit that follows: "\xEDa" would be
  // read as one escape. 0xED is "í" in Windows-1252, the encoding of the written file.
  EXPECT_NE(texto.find("Fichadas del d\xED" "a: 16/05/2024"), std::string::npos) << texto;
  EXPECT_NE(texto.find("ALVAREZ ANA"), std::string::npos);
  EXPECT_NE(texto.find("08:00 12:00 13:00 14:00"), std::string::npos) << texto;
  // Sought apart from the other four times, so the test does not depend on where the output places
  // the fifth one.
  EXPECT_NE(texto.find("15:00"), std::string::npos);

  v.Imprimir();
  ASSERT_EQ(c.impresion.documentos.size(), 1u);

  // Esc on the grid hides the panel; the window stays.
  panel->escape();
  EXPECT_FALSE(panel->isVisible());
  EXPECT_NE(VentanaDeTipo<VentanaListados>(), nullptr);
}

}  // namespace
}  // namespace vw
