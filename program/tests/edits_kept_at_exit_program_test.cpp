// Edits are never lost to a key meant for the window being worked in: after
// a chain of dialogs (an editor's prompts, a refusal, its own question) the
// editor, not the main window, has the keyboard again, so Esc and the menu
// keys reach it; and leaving the program (Esc on the main window,
// Archivos > Salir, its close box) asks every open editor about its
// unapplied changes as the editor's own close box does, a refusal keeping
// the program running.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "canteen/ui/menu_editor_window.h"
#include "clockeditor/ui/clock_editor_window.h"
#include "masterdata/legajo.h"
#include "masterdata/ui/employees_window.h"
#include "masterdata/ui/master_data_ui.h"
#include "program/tests/operator_keys.h"
#include "program/tests/real_program_fixture.h"
#include "reports/ui/report_window.h"

namespace vw::prueba {
namespace {

constexpr const char* kMenus = "01  11:30  14:00  ALMUERZO\r\n";

struct ProgramaConOperador : ::testing::Test {
  ProgramaReal p{std::filesystem::path(), true};
  Operador operador;

  void SetUp() override {
    p.Escribir("VornWin.ini", "[Idioma]\r\nSP\r\n\r\n[Firmware]\r\n00900=VORN\r\n\r\n"
                              "[Empresas]\r\nPlanta\\Calle 1\\Emples00.dat\r\n\r\n");
    p.Escribir("VornW.cfg",
               "00900^IP^9600^127.0.0.1:3001^REGIS.TXT^^^0^0^Comedor^1^8195 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");
    p.Escribir("Comedor.dat", kMenus);
    p.Escribir("Emples00.TXT", LineaLegajo({"PEREZ JUAN", "7", "12345", "MANANA"}) + "\r\n");
    p.Escribir("Horarios.Txt", std::string(30, 'M') + "MANANA    \r\n");
    p.aplicacion->menus().PuertaClave = [] { return true; };
    ASSERT_EQ(p.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  }

  VentanaInstalar& Principal() { return p.aplicacion->ventana(); }

  // The window system has made a window active after the last dialog.
  QWidget* VentanaActiva() {
    p.Esperar([] { return QApplication::activeModalWidget() == nullptr && QApplication::activeWindow() != nullptr; },
              3000);
    // What it does with the activation it was asked for.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return QApplication::activeWindow();
  }

  // A key where the keyboard is, as the operator presses it.
  static void Tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier) {
    QWidget* destino = ConTeclado();
    if (destino == nullptr) return ADD_FAILURE() << "no window has the keyboard";
    QTest::keyClick(destino, tecla, modificadores);
  }
  static void Esc() { Tecla(Qt::Key_Escape); }
  static void AltA() { Tecla(Qt::Key_A, Qt::AltModifier); }

  // A menu item of the main window, as the operator picks it.
  void Elegir(const char* nombre) { Principal().Accion(QString::fromLatin1(nombre))->trigger(); }

  template <typename V>
  V* Activa() {
    V* v = Abierta<V>();
    if (v == nullptr) return nullptr;
    v->activateWindow();
    return QTest::qWaitForWindowActive(v) ? v : nullptr;
  }

  bool Terminado() const { return p.terminaciones > 0; }
};

// Canteen menu editor: Agregar POSTRE, code 9, 25:00 refused and typed again
// as 12:00, 14:00. The editor keeps the keyboard: Esc is its own Cancelar,
// which asks; Cancel keeps the new menu. Archivos > Salir then asks the same
// question: Cancel keeps the program running, Yes writes the menu and the
// program ends.
TEST_F(ProgramaConOperador, the_canteen_menu_editor_keeps_the_keyboard_and_the_exit_asks_about_it) {
  Elegir("MenuComedor");
  auto* editor = Activa<VentanaComedor>();
  ASSERT_NE(editor, nullptr);

  for (const char* t : {"POSTRE", "9", "25:00"}) operador.Escribir(t);
  operador.Pulsar(Qt::Key_Return);  // the refusal of 25:00
  for (const char* t : {"12:00", "14:00"}) operador.Escribir(t);
  QTest::mouseClick(editor->BotonAgregar(), Qt::LeftButton);
  ASSERT_TRUE(operador.Terminado());
  ASSERT_EQ(operador.Vistos().size(), 6u);
  for (const auto& visto : operador.Vistos()) EXPECT_EQ(visto.duenio, editor) << visto.texto;
  EXPECT_EQ(editor->Grid()->rowCount(), 2);
  EXPECT_EQ(VentanaActiva(), editor);
  ASSERT_NE(ConTeclado(), nullptr);
  EXPECT_EQ(ConTeclado()->window(), editor);

  // Esc: the editor's question, answered Cancel.
  operador.Pulsar(Qt::Key_Escape);
  Esc();
  EXPECT_TRUE(operador.Terminado());
  EXPECT_FALSE(Terminado());
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->Grid()->rowCount(), 2);
  EXPECT_EQ(VentanaActiva(), editor);

  // Archivos > Salir: the same question; Cancel keeps the program running.
  const size_t antes = operador.Vistos().size();
  operador.Pulsar(Qt::Key_Escape);
  Elegir("MenuSalida");
  ASSERT_TRUE(operador.Terminado());
  ASSERT_EQ(operador.Vistos().size(), antes + 1);
  EXPECT_EQ(operador.Vistos().back().texto, operador.Vistos()[antes - 1].texto);
  EXPECT_FALSE(Terminado());
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(p.Leer("Comedor.dat"), kMenus);

  // The main window's close box: Yes writes the menu, and the program ends.
  operador.Elegir(QMessageBox::Yes);
  Principal().close();
  EXPECT_TRUE(operador.Terminado());
  EXPECT_TRUE(Terminado());
  EXPECT_NE(p.Leer("Comedor.dat").find("POSTRE"), std::string::npos) << p.Leer("Comedor.dat");
}

// Employee editor, opened from the report window: Agregar GOMEZ ANA, card
// 12345 refused (PEREZ JUAN has it) and typed again as 777, file number 8.
// Alt+A and Esc after the chain are the editor's: Alt+A is nothing there
// (the main window's Archivos menu does not open), Esc is its Cancelar, whose
// question answered Cancel keeps the new employee. Leaving the program asks
// the same question; No drops the employee and the program ends with the
// employee file as it was.
TEST_F(ProgramaConOperador, the_employee_editor_keeps_the_keyboard_and_the_exit_asks_about_it) {
  const std::string empleados = p.Leer("Emples00.TXT");
  Elegir("MenuProcesos");
  auto* listados = Activa<VentanaListados>();
  ASSERT_NE(listados, nullptr);
  listados->Accion("MenuLegajos")->trigger();
  auto* legajos = Activa<VentanaLegajos1>();
  ASSERT_NE(legajos, nullptr);

  for (const char* t : {"GOMEZ ANA", "12345"}) operador.Escribir(t);
  operador.Pulsar(Qt::Key_Return);  // the card is in use
  for (const char* t : {"777", "8"}) operador.Escribir(t);
  QTest::mouseClick(legajos->findChild<QPushButton*>(QStringLiteral("AgregarLeg")), Qt::LeftButton);
  ASSERT_TRUE(operador.Terminado());
  ASSERT_EQ(operador.Vistos().size(), 5u);
  for (const auto& visto : operador.Vistos()) EXPECT_EQ(visto.duenio, legajos) << visto.texto;
  EXPECT_EQ(legajos->Grilla()->rowCount(), 2);
  EXPECT_EQ(VentanaActiva(), legajos);

  AltA();
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu of the main window opened";
  if (QWidget* menu = QApplication::activePopupWidget()) menu->close();

  operador.Pulsar(Qt::Key_Escape);
  Esc();
  ASSERT_TRUE(operador.Terminado());
  EXPECT_EQ(operador.Vistos().back().texto, "Los datos fueron modificados. Desea salvarlos.");
  EXPECT_EQ(operador.Vistos().back().duenio, legajos);
  EXPECT_FALSE(Terminado());
  EXPECT_TRUE(legajos->isVisible());
  EXPECT_EQ(legajos->Grilla()->rowCount(), 2);

  // Esc on the main window, as the operator may press it there: the same
  // question; No drops the employee and the program ends.
  Principal().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Principal()));
  operador.Elegir(QMessageBox::No);
  QTest::keyClick(&Principal(), Qt::Key_Escape);
  ASSERT_TRUE(operador.Terminado());
  EXPECT_EQ(operador.Vistos().back().texto, "Los datos fueron modificados. Desea salvarlos.");
  EXPECT_TRUE(Terminado());
  EXPECT_EQ(p.Leer("Emples00.TXT"), empleados);
}

// Clocks editor: the location changed, the punch file box emptied, then
// Cancelar: "Sí" to its question tries to save, the empty box is refused
// and its message answered. The editor has the keyboard: Esc is its own
// Cancelar again (the same question and refusal), and the program runs on
// with VornW.cfg untouched. With the box filled again, Archivos > Salir
// asks the editor's question: "Sí" saves the new location and the program
// ends.
TEST_F(ProgramaConOperador, the_clocks_editor_keeps_the_keyboard_after_its_refusal_and_the_exit_saves_it) {
  const std::string relojes = p.Leer("VornW.cfg");
  Elegir("MenuRegistradores");
  auto* editor = Activa<VentanaConfig>();
  ASSERT_NE(editor, nullptr);
  auto escribir = [&](Caja caja, const char* texto) {
    QLineEdit* e = editor->CajaTexto(caja);
    e->setFocus();
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    if (*texto == '\0') QTest::keyClick(e, Qt::Key_Delete);
    else QTest::keyClicks(e, QString::fromLatin1(texto));
  };
  escribir(Caja::Ubicacion, "Comedor nuevo");
  escribir(Caja::Registraciones, "");

  operador.Elegir(QMessageBox::Yes);
  operador.Pulsar(Qt::Key_Return);  // the empty punch file refused
  QTest::mouseClick(editor->Boton("Cancelar"), Qt::LeftButton);
  ASSERT_TRUE(operador.Terminado());
  ASSERT_EQ(operador.Vistos().size(), 2u);
  for (const auto& visto : operador.Vistos()) EXPECT_EQ(visto.duenio, editor) << visto.texto;
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(VentanaActiva(), editor);

  operador.Elegir(QMessageBox::Yes);
  operador.Pulsar(Qt::Key_Return);
  Esc();
  ASSERT_TRUE(operador.Terminado());
  ASSERT_EQ(operador.Vistos().size(), 4u);
  EXPECT_EQ(operador.Vistos()[2].texto, operador.Vistos()[0].texto);
  EXPECT_EQ(operador.Vistos()[3].texto, operador.Vistos()[1].texto);
  EXPECT_FALSE(Terminado());
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(Win1252DeQString(editor->CajaTexto(Caja::Ubicacion)->text()), "Comedor nuevo");
  EXPECT_EQ(p.Leer("VornW.cfg"), relojes);
  EXPECT_EQ(VentanaActiva(), editor);

  escribir(Caja::Registraciones, "REGIS.TXT");
  operador.Elegir(QMessageBox::Yes);
  Elegir("MenuSalida");
  ASSERT_TRUE(operador.Terminado());
  EXPECT_EQ(operador.Vistos().size(), 5u);
  EXPECT_TRUE(Terminado());
  EXPECT_NE(p.Leer("VornW.cfg").find("^Comedor nuevo^"), std::string::npos) << p.Leer("VornW.cfg");
}

// The print preview of the month listing belongs to the report window: once
// it is closed, Esc is the report window's (it folds the month panel away)
// and the program runs on.
TEST_F(ProgramaConOperador, the_print_preview_belongs_to_the_report_window) {
  Elegir("MenuProcesos");
  auto* listados = Activa<VentanaListados>();
  ASSERT_NE(listados, nullptr);
  listados->ProcesarMesCompleto();
  listados->ATodos();
  operador.Pulsar(Qt::Key_Escape);
  listados->Accion("Imprimir")->trigger();
  ASSERT_TRUE(operador.Terminado());
  ASSERT_EQ(operador.Vistos().size(), 1u);
  EXPECT_EQ(operador.Vistos()[0].duenio, listados);
  EXPECT_EQ(VentanaActiva(), listados);
  Esc();
  EXPECT_FALSE(Terminado());
  EXPECT_TRUE(listados->isVisible());
}

}  // namespace
}  // namespace vw::prueba
