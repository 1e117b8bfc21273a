// Edits are never lost to a key meant for the window being worked in: after
// a chain of dialogs (an editor's prompts, a refusal, its own question) the
// editor, not the main window, has the keyboard again, so Esc and the menu
// keys reach it; and leaving the program (Esc on the main window,
// Archivos > Salir, its close box) asks every open editor about its
// unapplied changes as the editor's own close box does, a refusal keeping
// the program running.
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QTableView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "canteen/ui/canteen_window.h"
#include "canteen/ui/menu_editor_window.h"
#include "clockeditor/ui/clock_editor_window.h"
#include "lists/ui/single_list_window.h"
#include "masterdata/legajo.h"
#include "masterdata/ui/employees_window.h"
#include "masterdata/ui/master_data_ui.h"
#include "masterdata/ui/schedule_window.h"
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

  void TearDown() override { BorrarVentanasDelPrograma(Principal()); }

  VentanaInstalar& Principal() { return p.aplicacion->ventana(); }

  QWidget* VentanaActiva() { return VentanaActivaTrasDialogos(); }
  static void Esc() { Tecla(Qt::Key_Escape); }
  // Alt+V opens the main window's Varios menu, and is no key of the
  // editors'.
  static void AltV() { Tecla(Qt::Key_V, Qt::AltModifier); }

  // A menu item of the main window, as the operator picks it.
  void Elegir(const char* nombre) { Principal().Accion(QString::fromLatin1(nombre))->trigger(); }

  bool Terminado() const { return p.terminaciones > 0; }

  void CancelarAlSalirConservaLaEdicion(const char* accion, int columna,
                                        const std::function<void(QTableWidget*)>& editar, const std::string& nuevo,
                                        const std::string& pregunta, const std::function<std::string()>& guardado);
};

// Canteen menu editor: Agregar POSTRE, code 9, 25:00 refused and typed again
// as 12:00, 14:00. The editor keeps the keyboard: Esc is its own Cancelar,
// which asks; Cancel keeps the new menu. Archivos > Salir then asks the same
// question: Cancel keeps the program running, Yes writes the menu and the
// program ends.
TEST_F(ProgramaConOperador, the_canteen_menu_editor_keeps_the_keyboard_and_the_exit_asks_about_it) {
  Elegir("MenuComedor");
  auto* editor = Activar<VentanaComedor>();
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

// A list editor holding a card not saved: Archivos > Salir asks its
// question once and, answered No, goes on to the end in the same go; the
// list file is as it was.
TEST_F(ProgramaConOperador, the_exit_asks_a_list_editor_about_its_changes_and_ends_on_the_answer) {
  p.Escribir("Lista.sus", "000000000001\r\n");
  p.aplicacion->menus().MenuSuspendidos();
  auto* editor = Activar<VentanaSusHab>();
  ASSERT_NE(editor, nullptr);
  editor->Tarjeta()->setText(QStringLiteral("4242"));
  editor->Agregar();
  operador.Elegir(QMessageBox::No);
  Elegir("MenuSalida");
  EXPECT_TRUE(operador.Terminado());
  ASSERT_EQ(operador.Vistos().size(), 1u);
  EXPECT_EQ(operador.Vistos()[0].duenio, editor);
  EXPECT_TRUE(Terminado()) << "the exit stopped at the editor after its question was answered";
  EXPECT_EQ(p.Leer("Lista.sus"), "000000000001\r\n");
}

// Employee editor, opened from the report window: Agregar GOMEZ ANA, card
// 12345 refused (PEREZ JUAN has it) and typed again as 777, file number 8.
// Alt+V and Esc after the chain are the editor's: Alt+V is nothing there
// (the main window's Varios menu does not open), Esc is its Cancelar, whose
// question answered Cancel keeps the new employee. Leaving the program asks
// the same question; No drops the employee and the program ends with the
// employee file as it was.
TEST_F(ProgramaConOperador, the_employee_editor_keeps_the_keyboard_and_the_exit_asks_about_it) {
  const std::string empleados = p.Leer("Emples00.TXT");
  Elegir("MenuProcesos");
  auto* listados = Activar<VentanaListados>();
  ASSERT_NE(listados, nullptr);
  listados->Accion("MenuLegajos")->trigger();
  auto* legajos = Activar<VentanaLegajos1>();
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

  AltV();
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
  EXPECT_EQ(operador.Vistos().back().duenio, legajos) << "the question stood over another window";
  EXPECT_TRUE(Terminado());
  EXPECT_EQ(p.Leer("Emples00.TXT"), empleados);
}

// Alt+A in the employee editor is its Aceptar, and it is done as the key
// comes, as a click on the button: Esc on the main window right after it
// finds nothing left to ask about, the program ends, and the employee file
// holds the employee accepted. A click that came later (Qt clicks a
// button's key 100 ms after it) would come under the exit's question and
// write behind the operator's answer to it.
TEST_F(ProgramaConOperador, the_employee_editor_s_aceptar_by_its_key_is_done_before_the_next_key) {
  Elegir("MenuProcesos");
  auto* listados = Activar<VentanaListados>();
  ASSERT_NE(listados, nullptr);
  listados->Accion("MenuLegajos")->trigger();
  auto* legajos = Activar<VentanaLegajos1>();
  ASSERT_NE(legajos, nullptr);
  for (const char* t : {"GOMEZ ANA", "777", "8"}) operador.Escribir(t);
  QTest::mouseClick(legajos->findChild<QPushButton*>(QStringLiteral("AgregarLeg")), Qt::LeftButton);
  ASSERT_TRUE(operador.Terminado());
  ASSERT_EQ(VentanaActiva(), legajos);
  const size_t vistos = operador.Vistos().size();

  // The operator's No, for a question that must not come.
  operador.Elegir(QMessageBox::No);
  Tecla(Qt::Key_A, Qt::AltModifier);
  QTest::keyClick(&Principal(), Qt::Key_Escape);
  EXPECT_EQ(operador.Vistos().size(), vistos) << operador.Vistos().back().texto;
  EXPECT_TRUE(Terminado());
  EXPECT_NE(p.Leer("Emples00.TXT").find("GOMEZ ANA"), std::string::npos) << p.Leer("Emples00.TXT");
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
  auto* editor = Activar<VentanaConfig>();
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
  CapturarPantalla("registradores_tras_rechazo");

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

// An edit made in a window the report window opens (`accion` in its menu),
// by `editar` in the window's grid with `nuevo` typed in the input box:
// Esc on the main window asks the window's `pregunta`, over that window
// (not over the report window, maximized over it, whichever of the two the
// exit comes to first), and Cancel there keeps the program running with
// the window, the report window and the edit on screen, and `guardado` as
// it was. Leaving again, Yes saves the edit into `guardado`, and the
// program ends.
void ProgramaConOperador::CancelarAlSalirConservaLaEdicion(const char* accion, int columna,
                                                          const std::function<void(QTableWidget*)>& editar,
                                                          const std::string& nuevo, const std::string& pregunta,
                                                          const std::function<std::string()>& guardado) {
  const std::string antes = guardado();
  Elegir("MenuProcesos");
  auto* listados = Activar<VentanaListados>();
  ASSERT_NE(listados, nullptr);
  listados->Accion(accion)->trigger();
  QWidget* editor = VentanaActiva();
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(editor, listados);
  auto* grilla = editor->findChild<QTableWidget*>(QStringLiteral("Grid"));
  ASSERT_NE(grilla, nullptr);
  operador.Escribir(nuevo);
  editar(grilla);
  ASSERT_TRUE(operador.Terminado());
  ASSERT_EQ(Win1252DeQString(grilla->item(0, columna)->text()), nuevo);

  Principal().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Principal()));
  operador.Pulsar(Qt::Key_Escape);
  QTest::keyClick(&Principal(), Qt::Key_Escape);
  ASSERT_TRUE(operador.Terminado());
  EXPECT_EQ(operador.Vistos().back().texto, pregunta);
  EXPECT_EQ(operador.Vistos().back().duenio, editor) << "the question stood over another window";
  EXPECT_FALSE(Terminado());
  EXPECT_TRUE(editor->isVisible());
  EXPECT_TRUE(listados->isVisible());
  EXPECT_EQ(Win1252DeQString(grilla->item(0, columna)->text()), nuevo);
  EXPECT_EQ(guardado(), antes);

  operador.Elegir(QMessageBox::Yes);
  Elegir("MenuSalida");
  ASSERT_TRUE(operador.Terminado());
  EXPECT_EQ(operador.Vistos().back().texto, pregunta);
  EXPECT_EQ(operador.Vistos().back().duenio, editor) << "the question stood over another window";
  EXPECT_TRUE(Terminado());
  EXPECT_NE(guardado().find(nuevo), std::string::npos) << guardado();
}

// Ver Empresas: the company renamed with a double click on its name.
TEST_F(ProgramaConOperador, cancel_at_the_exit_keeps_the_program_and_a_company_renamed_in_its_window) {
  CancelarAlSalirConservaLaEdicion(
      "NewEmpresa", 0,
      [](QTableWidget* g) {
        const QPoint nombre = g->visualItemRect(g->item(0, 0)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, nombre);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, nombre);
      },
      "Planta Norte", "Los datos fueron modificados. Desea guardarlos", [this] { return p.Leer("VornWin.ini"); });
}

// Feriados: the holiday's reason changed with Enter on it.
TEST_F(ProgramaConOperador, cancel_at_the_exit_keeps_the_program_and_a_holiday_changed_in_its_window) {
  p.Escribir("Feriados.txt", "25/12/202625/12/2026Navidad\r\n");
  CancelarAlSalirConservaLaEdicion(
      "MenuFeriados", 2,
      [](QTableWidget* g) {
        g->setCurrentCell(0, 2);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Return);
      },
      "Nochebuena", "Se hicieron modificaciones.\nDesea salvarlas", [this] { return p.Leer("Feriados.txt"); });
}

// The report window closed by its own Archivos > Salir while the employee
// editor or the holidays window it opened holds an edit not applied (`nuevo`
// typed into the grid's column `columna`): the editor's `pregunta` stands
// over the editor, not over the report window, maximized over it. Cancel
// keeps both windows and the edit; No drops it, and both windows go.
struct EdicionEnVentanaDeListados {
  const char* nombre;
  const char* accion;
  int columna;
  const char* nuevo;
  const char* pregunta;
  const char* archivo;
};

void PrintTo(const EdicionEnVentanaDeListados& caso, std::ostream* os) { *os << caso.nombre; }

struct ListadosQueSeCierran : ProgramaConOperador, ::testing::WithParamInterface<EdicionEnVentanaDeListados> {};

TEST_P(ListadosQueSeCierran, the_editor_s_question_stands_over_the_editor) {
  const EdicionEnVentanaDeListados& caso = GetParam();
  p.Escribir("Feriados.txt", "25/12/202625/12/2026Navidad\r\n");
  const std::string antes = p.Leer(caso.archivo);
  Elegir("MenuProcesos");
  QPointer<VentanaListados> listados = Activar<VentanaListados>();
  ASSERT_NE(listados, nullptr);
  EXPECT_TRUE(listados->isMaximized());
  listados->Accion(caso.accion)->trigger();
  QWidget* editor = VentanaActiva();
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(editor, listados);
  auto* grilla = editor->findChild<QTableWidget*>(QStringLiteral("Grid"));
  ASSERT_NE(grilla, nullptr);
  grilla->setCurrentCell(0, caso.columna);
  grilla->setFocus();
  operador.Escribir(caso.nuevo);
  QTest::keyClick(grilla, Qt::Key_Return);
  ASSERT_TRUE(operador.Terminado());
  ASSERT_EQ(Win1252DeQString(grilla->item(0, caso.columna)->text()), caso.nuevo);

  // The operator goes back to the report window and leaves it.
  listados->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(listados));
  const size_t vistos = operador.Vistos().size();
  operador.Pulsar(Qt::Key_Escape);
  listados->Accion("Salir")->trigger();
  ASSERT_TRUE(operador.Terminado());
  ASSERT_EQ(operador.Vistos().size(), vistos + 1);
  EXPECT_EQ(operador.Vistos().back().texto, caso.pregunta);
  EXPECT_EQ(operador.Vistos().back().duenio, editor) << "the question stood over another window";
  EXPECT_TRUE(editor->isVisible());
  EXPECT_TRUE(listados->isVisible());
  EXPECT_EQ(Win1252DeQString(grilla->item(0, caso.columna)->text()), caso.nuevo);

  operador.Elegir(QMessageBox::No);
  listados->Accion("Salir")->trigger();
  ASSERT_TRUE(operador.Terminado());
  ASSERT_EQ(operador.Vistos().size(), vistos + 2);
  EXPECT_EQ(operador.Vistos().back().duenio, editor) << "the question stood over another window";
  EXPECT_TRUE(listados.isNull() || !listados->isVisible());
  EXPECT_EQ(p.Leer(caso.archivo), antes);
  EXPECT_FALSE(Terminado());
}

INSTANTIATE_TEST_SUITE_P(
    Editores, ListadosQueSeCierran,
    ::testing::Values(EdicionEnVentanaDeListados{"legajos", "MenuLegajos", 2, "12399",
                                                 "Los datos fueron modificados. Desea salvarlos.", "Emples00.TXT"},
                      EdicionEnVentanaDeListados{"feriados", "MenuFeriados", 2, "Nochebuena",
                                                 "Se hicieron modificaciones.\nDesea salvarlas", "Feriados.txt"}),
    [](const auto& i) { return std::string(i.param.nombre); });

// Horarios is not among the windows that go with the report window: with
// a time typed and not applied, the report window's Archivos > Salir
// closes the report window alone, asking nothing, and Horarios stays on
// the screen with what was typed. Leaving the program asks Horarios about
// its changes, over it: Cancel keeps the program running and the edit; No
// drops it, and the program ends with Horarios.Txt as it was.
TEST_F(ProgramaConOperador, the_schedule_editor_stays_when_the_report_window_goes_and_the_exit_asks_about_it) {
  const std::string horarios = p.Leer("Horarios.Txt");
  Elegir("MenuProcesos");
  QPointer<VentanaListados> listados = Activar<VentanaListados>();
  ASSERT_NE(listados, nullptr);
  listados->Accion("MenuHorarios")->trigger();
  QPointer<VentanaDefHorario> editor = Activar<VentanaDefHorario>();
  ASSERT_NE(editor, nullptr);
  QLineEdit* entrada = editor->Caja(GrupoCajas::Horafich, 0);
  entrada->setFocus();
  QTest::keyClicks(entrada, QStringLiteral("08"));
  ASSERT_TRUE(editor->BotonAplicar()->isEnabled());

  listados->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(listados));
  listados->Accion("Salir")->trigger();
  QCoreApplication::processEvents();
  EXPECT_TRUE(operador.Vistos().empty()) << operador.Vistos().front().texto;
  EXPECT_TRUE(listados.isNull() || !listados->isVisible()) << "the report window stayed";
  ASSERT_FALSE(editor.isNull());
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(Win1252DeQString(editor->Caja(GrupoCajas::Horafich, 0)->text()), "08");
  EXPECT_TRUE(editor->BotonAplicar()->isEnabled());

  const std::string pregunta = "Algunos datos fueron modificados\nDesea salvarlos";
  operador.Elegir(QMessageBox::Cancel);
  Elegir("MenuSalida");
  ASSERT_TRUE(operador.Terminado());
  ASSERT_EQ(operador.Vistos().size(), 1u);
  EXPECT_EQ(operador.Vistos().back().texto, pregunta);
  EXPECT_EQ(operador.Vistos().back().duenio, editor.data()) << "the question stood over another window";
  EXPECT_FALSE(Terminado());
  ASSERT_FALSE(editor.isNull());
  EXPECT_TRUE(editor->isVisible());
  EXPECT_TRUE(editor->BotonAplicar()->isEnabled());

  operador.Elegir(QMessageBox::No);
  Elegir("MenuSalida");
  ASSERT_TRUE(operador.Terminado());
  ASSERT_EQ(operador.Vistos().size(), 2u);
  EXPECT_EQ(operador.Vistos().back().texto, pregunta);
  EXPECT_TRUE(Terminado());
  EXPECT_EQ(p.Leer("Horarios.Txt"), horarios);
}

// The print preview of the month listing belongs to the report window: once
// it is closed, Esc is the report window's (it folds the month panel away)
// and the program runs on.
TEST_F(ProgramaConOperador, the_print_preview_belongs_to_the_report_window) {
  Elegir("MenuProcesos");
  auto* listados = Activar<VentanaListados>();
  ASSERT_NE(listados, nullptr);
  listados->ProcesarMesCompleto();
  listados->ATodos();
  operador.Pulsar(Qt::Key_Escape);
  listados->Accion("Imprimir")->trigger();
  // The preview holds nobody: the operator closes it once it is up.
  ASSERT_TRUE(p.Esperar([&] { return operador.Terminado(); }, 60000));
  ASSERT_EQ(operador.Vistos().size(), 1u);
  EXPECT_EQ(operador.Vistos()[0].duenio, listados);
  EXPECT_EQ(VentanaActiva(), listados);
  Esc();
  EXPECT_FALSE(Terminado());
  EXPECT_TRUE(listados->isVisible());
}

std::string Celda(QTableView* grilla, int fila, int columna) {
  return Win1252DeQString(grilla->model()->index(fila - 1, columna).data().toString());
}

// The canteen count never uses an employee edit that was not applied. GOMEZ
// ANA's card changed from 12345 to 12399 in the employee editor and not
// applied: returning to the canteen window asks the editor's question
// first; Cancel keeps the window as it was, and so does Procesar, which
// asks again (nothing counted, nothing logged); No drops the edit and the
// count is the file's (her two lunches, no unknown diner). Changed again and
// answered Yes, the file holds 12399 and the count follows it.
TEST_F(ProgramaConOperador, the_canteen_count_asks_before_using_employees_edited_and_not_applied) {
  p.Escribir("Emples00.TXT", LineaLegajo({"GOMEZ ANA", "101", "12345", "MANANA"}) + "\r\n" +
                                 LineaLegajo({"PEREZ JUAN", "102", "777", "MANANA"}) + "\r\n");
  p.Escribir("Comedor.dat", "01  07:00  10:00  DESAYUNO$2,50\r\n05  12:00  15:00  MILANESA$12,50\r\n");
  // Last month's canteen punches (the window's period when it opens).
  const QDate dia = QDate::currentDate().addMonths(-1);
  const std::string fecha = dia.toString(QStringLiteral("dd/MM/yy")).toStdString();
  p.Escribir("ACU/MC" + dia.toString(QStringLiteral("yyMMdd")).toStdString() + ".ACU",
             "0000012345 " + fecha + " 12:30 00900 05\r\n0000012345 " + fecha + " 12:40 00900 05\r\n" +
                 "0000000777 " + fecha + " 08:10 00900 01\r\n");
  const std::string pregunta = "Los datos fueron modificados. Desea salvarlos.";

  Elegir("MenuProcesos");
  auto* listados = Activar<VentanaListados>();
  ASSERT_NE(listados, nullptr);
  listados->Accion("Comedor")->trigger();
  auto* comedor = Activar<VentanaComeProc>();
  ASSERT_NE(comedor, nullptr);
  ASSERT_EQ(Celda(comedor->Grid(), 1, 0), "GOMEZ ANA");
  EXPECT_EQ(Celda(comedor->Grid(), 1, 2), "12345");
  QAction* procesar = comedor->findChild<QAction*>(QStringLiteral("Procesar"));
  ASSERT_NE(procesar, nullptr);

  auto cambiarTarjeta = [&] {
    listados->Accion("MenuLegajos")->trigger();
    auto* legajos = Activar<VentanaLegajos1>();
    ASSERT_NE(legajos, nullptr);
    legajos->Grilla()->setCurrentCell(0, 2);
    legajos->Grilla()->setFocus();
    operador.Escribir("12399");
    QTest::keyClick(legajos->Grilla(), Qt::Key_Return);
    ASSERT_TRUE(operador.Terminado());
    EXPECT_EQ(Win1252DeQString(legajos->Grilla()->item(0, 2)->text()), "12399");
  };
  ASSERT_NO_FATAL_FAILURE(cambiarTarjeta());

  // Back in the canteen window: the question, answered Cancel.
  size_t vistos = operador.Vistos().size();
  operador.Hacer([](QWidget& foco) {
    CapturarPantalla("comedor_pregunta_legajos");
    QTest::keyClick(&foco, Qt::Key_Escape);
  });
  ASSERT_EQ(Activar<VentanaComeProc>(), comedor);
  ASSERT_TRUE(operador.Terminado());
  ASSERT_EQ(operador.Vistos().size(), vistos + 1);
  EXPECT_EQ(operador.Vistos().back().texto, pregunta);
  EXPECT_EQ(operador.Vistos().back().duenio, comedor);
  EXPECT_EQ(Celda(comedor->Grid(), 1, 2), "12345");

  // Procesar asks again: Cancel counts nothing.
  operador.Pulsar(Qt::Key_Escape);
  procesar->trigger();
  ASSERT_TRUE(operador.Terminado());
  EXPECT_EQ(operador.Vistos().back().texto, pregunta);
  EXPECT_FALSE(comedor->Planilla().procesada);
  EXPECT_FALSE(comedor->AccionGenerarTexto()->isEnabled());
  EXPECT_FALSE(std::filesystem::exists(p.entorno.Archivo("UnkComen.txt")));

  // No: the edit is dropped, the count is the file's.
  operador.Elegir(QMessageBox::No);
  procesar->trigger();
  ASSERT_TRUE(operador.Terminado());
  EXPECT_EQ(operador.Vistos().back().texto, pregunta);
  EXPECT_TRUE(comedor->Planilla().procesada);
  EXPECT_EQ(Celda(comedor->Grid(), 1, 2), "12345");
  EXPECT_EQ(Celda(comedor->Grid(), 1, 4), " 2");
  EXPECT_EQ(Celda(comedor->Grid(), 2, 3), " 1");
  EXPECT_EQ(p.Leer("UnkComen.txt"), "");
  EXPECT_NE(p.Leer("Emples00.TXT").find("12345"), std::string::npos);

  // Changed again and saved from the question: the file and the count
  // follow the new card, and her lunches are a stranger's now.
  ASSERT_NO_FATAL_FAILURE(cambiarTarjeta());
  operador.Elegir(QMessageBox::Yes);
  ASSERT_EQ(Activar<VentanaComeProc>(), comedor);
  ASSERT_TRUE(operador.Terminado());
  EXPECT_EQ(operador.Vistos().back().texto, pregunta);
  EXPECT_NE(p.Leer("Emples00.TXT").find("12399"), std::string::npos);
  EXPECT_EQ(Celda(comedor->Grid(), 1, 2), "12399");
  vistos = operador.Vistos().size();
  procesar->trigger();
  EXPECT_EQ(operador.Vistos().size(), vistos) << "nothing left to ask about";
  EXPECT_EQ(Celda(comedor->Grid(), 1, 4), "");
  EXPECT_NE(p.Leer("UnkComen.txt").find("0000012345 "), std::string::npos);
  EXPECT_FALSE(Terminado());
}

}  // namespace
}  // namespace vw::prueba
