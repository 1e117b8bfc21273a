// The program's own dialogs, as main() gives them, belong to the window the
// operator works in: the employee editor's prompt and the report window's
// save dialog are that window's, and once they are answered that window,
// not the main window, is the active one.
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "masterdata/legajo.h"
#include "masterdata/ui/employees_window.h"
#include "masterdata/ui/master_data_ui.h"
#include "program/tests/real_program_fixture.h"
#include "reports/ui/report_window.h"

namespace vw::prueba {
namespace {

// What the dialog the next action brings up belongs to; the dialog is
// cancelled.
struct DialogoVisto {
  QWidget* padre = nullptr;
  bool visto = false;
};

void CancelarAlMostrarse(DialogoVisto& d) {
  QTimer::singleShot(0, [&d] {
    QWidget* dialogo = QApplication::activeModalWidget();
    if (dialogo == nullptr) return;
    d.visto = true;
    d.padre = dialogo->parentWidget();
    QMetaObject::invokeMethod(dialogo, "reject");
  });
}

TEST(ProgramaDialogos, the_prompt_and_the_save_dialog_belong_to_the_window_worked_in) {
  ProgramaReal p(std::filesystem::path(), true);
  p.Escribir("VornWin.ini", "[Idioma]\r\nSP\r\n\r\n[Empresas]\r\nPlanta\\Calle 1\\Emples00.dat\r\n\r\n");
  p.Escribir("VornW.cfg", "00123^IP^9600^127.0.0.1:3001^REGIS.TXT^^^0^0^Planta^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");
  p.Escribir("Emples00.TXT", LineaLegajo({"PEREZ JUAN", "7", "12345", "H1"}) + "\r\n");
  ASSERT_EQ(p.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  QWidget& principal = p.aplicacion->ventana();

  p.aplicacion->menus().MenuProcesos();
  auto* listados = VentanaDeTipo<VentanaListados>();
  ASSERT_NE(listados, nullptr);
  listados->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(listados));

  // Archivos > Legajos, then Agregar: the name prompt is the editor's.
  listados->Accion("MenuLegajos")->trigger();
  auto* legajos = VentanaDeTipo<VentanaLegajos1>();
  ASSERT_NE(legajos, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(legajos));
  DialogoVisto pregunta;
  CancelarAlMostrarse(pregunta);
  legajos->findChild<QPushButton*>(QStringLiteral("AgregarLeg"))->click();
  QCoreApplication::processEvents();
  ASSERT_TRUE(pregunta.visto);
  EXPECT_EQ(pregunta.padre, legajos);
  EXPECT_NE(pregunta.padre, &principal);
  EXPECT_EQ(QApplication::activeWindow(), legajos);

  // The month listing's "Generar archivo de texto": the save dialog is the
  // report window's.
  legajos->hide();
  listados->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(listados));
  listados->ProcesarMesCompleto();
  listados->ATodos();
  DialogoVisto guardar;
  CancelarAlMostrarse(guardar);
  listados->Accion("GenerarTexto")->trigger();
  QCoreApplication::processEvents();
  ASSERT_TRUE(guardar.visto);
  EXPECT_EQ(guardar.padre, listados);
  EXPECT_EQ(QApplication::activeWindow(), listados);
  // The report window goes with its program, the employee editor with it.
  EXPECT_TRUE(listados->SoltarParaSalir());
}

}  // namespace
}  // namespace vw::prueba
