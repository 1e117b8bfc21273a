#include <QAction>
#include <QCalendarWidget>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

#include "app/ui/tests/dialog_test_context.h"
#include "app/ui/tests/window_fixture.h"
#include "masterdata/ui/companies_window.h"
#include "masterdata/ui/employees_window.h"
#include "masterdata/ui/holidays_window.h"
#include "masterdata/ui/master_data_menu.h"
#include "masterdata/ui/master_data_ui.h"
#include "masterdata/ui/schedule_window.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_translations.h"

namespace vw {
namespace {

// A program state with the master-data commands connected, and the windows
// closed at the end.
struct Maestros : ContextoPrueba {
  explicit Maestros(int idioma = kIdiomaEspanol) : ContextoPrueba(idioma) {
    ConectarDatosMaestros(contextos.maestros, titulos, menus);
  }
  ~Maestros() {
    // Deleting a window deletes its pop-ups too: hold them weakly first.
    std::vector<QPointer<QWidget>> ventanas;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<VentanaEmpresas*>(w) || qobject_cast<VentanaLegajos1*>(w) ||
          qobject_cast<VentanaFeriados*>(w) || qobject_cast<VentanaDefHorario*>(w))
        ventanas.emplace_back(w);
    for (auto& w : ventanas) delete w.data();
  }
  void Textos(std::vector<std::optional<std::string>> t) {
    for (auto& x : t) p.dialogos.textos.push_back(std::move(x));
  }
  void Respuestas(std::vector<Respuesta> r) {
    for (auto x : r) p.dialogos.respuestas.push_back(x);
  }
};

// The employee editor opened from its menu and made the active window, as
// a click on it does; null when it did not become active.
VentanaLegajos1* LegajosActiva(Maestros& m) {
  MenuLegajos(m.contextos.maestros);
  auto* v = VentanaDeTipo<VentanaLegajos1>();
  if (v == nullptr) return nullptr;
  v->activateWindow();
  return QTest::qWaitForWindowActive(v) ? v : nullptr;
}

std::string Celda(QTableWidget* g, int f, int c) {
  return g->item(f, c) ? Win1252DeQString(g->item(f, c)->text()) : std::string();
}

TEST(VentanasMaestros, captions_come_in_the_three_languages) {
  struct Caso {
    int idioma;
    const char* legajos;
    const char* empresas;
    const char* horarios;
  };
  for (const Caso& c : {Caso{kIdiomaEspanol, "ABM de Legajos", "EMPRESAS", "Horarios"},
                        Caso{kIdiomaPortugues, "Cadastro de funcion\xE1rios", "EMPRESAS", "Hor\xE1rios"},
                        Caso{kIdiomaIngles, "Employee maintenance", "COMPANIES", "Schedules"}}) {
    Maestros m(c.idioma);
    MenuLegajos(m.contextos.maestros);
    MenuVerEmpresas(m.contextos.maestros);
    MenuDefHorario(m.contextos.maestros);
    MenuFeriados(m.contextos.maestros);
    auto* legajos = VentanaDeTipo<VentanaLegajos1>();
    auto* empresas = VentanaDeTipo<VentanaEmpresas>();
    auto* horarios = VentanaDeTipo<VentanaDefHorario>();
    auto* feriados = VentanaDeTipo<VentanaFeriados>();
    EXPECT_EQ(Win1252DeQString(legajos->windowTitle()), c.legajos);
    EXPECT_EQ(Win1252DeQString(empresas->windowTitle()), c.empresas);
    EXPECT_EQ(Win1252DeQString(horarios->windowTitle()), c.horarios);
    for (QWidget* v : {static_cast<QWidget*>(legajos), static_cast<QWidget*>(empresas),
                       static_cast<QWidget*>(horarios), static_cast<QWidget*>(feriados)}) {
      ComprobarTitulos(*v, {QStringLiteral("NumeroHorario"), QStringLiteral("UDHorariosArriba"),
                            QStringLiteral("UDHorariosAbajo"), QStringLiteral("qt_calendar_prevmonth"),
                            QStringLiteral("qt_calendar_nextmonth"), QStringLiteral("qt_calendar_monthbutton"),
                            QStringLiteral("qt_calendar_yearbutton")});
      Capturar(*v, v->objectName().toStdString() + "_" + NombreIdioma(c.idioma));
    }
  }
}

TEST(VentanasMaestros, companies_are_added_applied_to_the_settings_and_a_pending_change_is_asked_about) {
  Maestros m;
  m.programa.shell.ajustes.TablaEmpresas.Fijar(1, "Uno\\A\\Emples00.dat");
  MenuVerEmpresas(m.contextos.maestros);
  auto* v = VentanaDeTipo<VentanaEmpresas>();
  ASSERT_NE(v, nullptr);
  m.Textos({"Nueva S.A.", "Calle 2"});
  v->findChild<QPushButton*>(QStringLiteral("Agregar"))->click();
  EXPECT_EQ(Celda(v->Grilla(), 1, 0), "Nueva S.A.");
  EXPECT_TRUE(v->BotonAplicar()->isEnabled());
  EXPECT_EQ(m.programa.shell.ajustes.TablaEmpresas[2], "");  // not yet applied

  // Cancel keeps the window; Yes applies and hides it.
  m.Respuestas({Respuesta::Cancel});
  v->findChild<QPushButton*>(QStringLiteral("Cancelar"))->click();
  EXPECT_TRUE(v->isVisible());
  m.Respuestas({Respuesta::Yes});
  v->findChild<QPushButton*>(QStringLiteral("Cancelar"))->click();
  EXPECT_FALSE(v->isVisible());
  EXPECT_EQ(m.programa.shell.ajustes.TablaEmpresas[2], "Nueva S.A.\\Calle 2\\Emples01.TXT");

  // A rename and a deletion dropped with No leave the rows that the
  // company menu and the reports read as they were applied.
  MenuVerEmpresas(m.contextos.maestros);
  m.Textos({"Otra S.A."});
  v->Grilla()->setCurrentCell(0, 0);
  v->EditarCelda();
  m.Respuestas({Respuesta::Yes});
  v->Grilla()->setCurrentCell(1, 0);
  v->findChild<QPushButton*>(QStringLiteral("Eliminar"))->click();
  EXPECT_EQ(m.programa.maestros.empresas[0].Nombre, "Otra S.A.");
  EXPECT_TRUE(m.programa.maestros.empresas[1].Libre());
  m.Respuestas({Respuesta::No});
  v->findChild<QPushButton*>(QStringLiteral("Cancelar"))->click();
  EXPECT_FALSE(v->isVisible());
  EXPECT_EQ(m.programa.maestros.empresas[0].Nombre, "Uno");
  EXPECT_EQ(m.programa.maestros.empresas[1].Nombre, "Nueva S.A.");
  EXPECT_EQ(m.programa.maestros.empresaMarcada, 0);
  EXPECT_EQ(Celda(v->Grilla(), 0, 0), "Uno");
  EXPECT_EQ(Celda(v->Grilla(), 1, 0), "Nueva S.A.");
}

// The close box asks as Cancelar does, and Cancel keeps the window with its
// edit (so the leave of the report window and of the program can stop
// there); No drops the edit and closes.
TEST(VentanasMaestros, the_close_box_of_companies_and_holidays_keeps_the_edit_at_cancel) {
  Maestros m;
  m.programa.shell.ajustes.TablaEmpresas.Fijar(1, "Servicios del Sur SRL\\A\\Emples00.dat");
  m.p.Escribir("Feriados.txt", "25/12/202625/12/2026Navidad\r\n");
  MenuVerEmpresas(m.contextos.maestros);
  auto* empresas = VentanaDeTipo<VentanaEmpresas>();
  ASSERT_NE(empresas, nullptr);
  m.Textos({"Servicios del Norte SRL"});
  empresas->Grilla()->setCurrentCell(0, 0);
  empresas->EditarCelda();
  MenuFeriados(m.contextos.maestros);
  auto* feriados = VentanaDeTipo<VentanaFeriados>();
  ASSERT_NE(feriados, nullptr);
  m.Textos({"Nochebuena"});
  feriados->Grilla()->setCurrentCell(0, 2);
  feriados->EditarCelda();

  // The close box, then the leave of a window they go with.
  m.Respuestas({Respuesta::Cancel, Respuesta::Cancel, Respuesta::Cancel, Respuesta::Cancel});
  EXPECT_FALSE(empresas->close());
  EXPECT_FALSE(feriados->close());
  EXPECT_FALSE(CerrarSiVisible<VentanaEmpresas>());
  EXPECT_FALSE(CerrarSiVisible<VentanaFeriados>());
  EXPECT_TRUE(empresas->isVisible());
  EXPECT_TRUE(feriados->isVisible());
  EXPECT_EQ(Celda(empresas->Grilla(), 0, 0), "Servicios del Norte SRL");
  EXPECT_EQ(Celda(feriados->Grilla(), 0, 2), "Nochebuena");
  EXPECT_EQ(m.programa.shell.ajustes.TablaEmpresas[1], "Servicios del Sur SRL\\A\\Emples00.dat");
  EXPECT_EQ(m.p.Leer("Feriados.txt"), "25/12/202625/12/2026Navidad\r\n");

  m.Respuestas({Respuesta::No, Respuesta::No});
  EXPECT_TRUE(CerrarSiVisible<VentanaEmpresas>());
  EXPECT_TRUE(CerrarSiVisible<VentanaFeriados>());
  EXPECT_FALSE(empresas->isVisible());
  EXPECT_FALSE(feriados->isVisible());
  EXPECT_EQ(m.programa.maestros.empresas[0].Nombre, "Servicios del Sur SRL");
  EXPECT_EQ(m.p.Leer("Feriados.txt"), "25/12/202625/12/2026Navidad\r\n");
}

// A schedule the checks take, as its file holds it.
std::string LineaHorarioA() {
  PantallaHorario h;
  h.DescriHorario = "Horario A";
  h.CodeHorario = "A";
  h.Horafich[0] = "08";
  h.Horafich[1] = "00";
  h.Horafich[2] = "17";
  h.Horafich[3] = "00";
  return GuardeHorario(h) + "\r\n";
}

// A master-data window closed while a session runs (its handler inside the
// session's wait on the line): the close asks in a box that holds nobody,
// and the window stays with its edits until the answer. A close that comes
// from outside meanwhile (the report window's leave, the program's exit)
// asks nothing more and keeps it; the answer then saves and hides it.
// Outside the wait a report that needs the employee editor's answer at once
// is told to wait instead of asking.
TEST(VentanasMaestros, closed_inside_a_wait_the_window_asks_holding_nobody_and_goes_at_the_answer) {
  struct Caso {
    const char* nombre;
    std::function<QWidget*(Maestros&)> editar;  // opens the window and leaves an edit unapplied
    std::function<std::string(Maestros&)> guardado;
    std::string antes;
    std::string despues;
  };
  const Caso casos[] = {
      {"empresas",
       [](Maestros& m) -> QWidget* {
         MenuVerEmpresas(m.contextos.maestros);
         auto* v = VentanaDeTipo<VentanaEmpresas>();
         m.Textos({"Servicios del Norte SRL"});
         v->Grilla()->setCurrentCell(0, 0);
         v->EditarCelda();
         return v;
       },
       [](Maestros& m) { return m.programa.shell.ajustes.TablaEmpresas[1]; }, "Servicios del Sur SRL\\A\\Emples00.dat",
       "Servicios del Norte SRL\\A\\Emples00.dat"},
      {"feriados",
       [](Maestros& m) -> QWidget* {
         MenuFeriados(m.contextos.maestros);
         auto* v = VentanaDeTipo<VentanaFeriados>();
         m.Textos({"Nochebuena"});
         v->Grilla()->setCurrentCell(0, 2);
         v->EditarCelda();
         return v;
       },
       [](Maestros& m) { return m.p.Leer("Feriados.txt"); }, "25/12/202625/12/2026Navidad\r\n",
       "25/12/202625/12/2026Nochebuena\r\n"},
      {"legajos",
       [](Maestros& m) -> QWidget* {
         MenuLegajos(m.contextos.maestros);
         auto* v = VentanaDeTipo<VentanaLegajos1>();
         m.Textos({"gomez", "77", "77"});
         QTest::keyClick(v->Grilla(), Qt::Key_Insert);
         return v;
       },
       [](Maestros& m) { return m.p.Leer("Emples00.TXT"); }, "", LineaLegajo({"GOMEZ", "77", "77", "A"}) + "\r\n"},
      {"horarios",
       [](Maestros& m) -> QWidget* {
         MenuDefHorario(m.contextos.maestros);
         auto* v = VentanaDeTipo<VentanaDefHorario>();
         QTest::keyClicks(v->findChild<QLineEdit*>(QStringLiteral("Tole_0")), QStringLiteral("5"));
         return v;
       },
       [](Maestros& m) { return std::to_string(m.p.Leer("Horarios.Txt") == LineaHorarioA()); }, "1", "0"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Maestros m;
    m.programa.shell.ajustes.TablaEmpresas.Fijar(1, "Servicios del Sur SRL\\A\\Emples00.dat");
    m.p.Escribir("Feriados.txt", "25/12/202625/12/2026Navidad\r\n");
    m.p.Escribir("Horarios.Txt", LineaHorarioA());
    QPointer<QWidget> v = c.editar(m);
    ASSERT_TRUE(v && v->isVisible());

    bool enEspera = true;
    m.p.dialogos.FijarDentroDeEspera([&] { return enEspera; });
    m.p.dialogos.retener = true;
    v->close();
    ASSERT_EQ(m.p.dialogos.abiertas.size(), 1u);
    EXPECT_EQ(m.p.dialogos.abiertas.front().tipo, "Preguntar");
    EXPECT_TRUE(v->isVisible());
    v->close();
    EXPECT_EQ(m.p.dialogos.abiertas.size(), 1u);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(c.guardado(m), c.antes);
    if (qobject_cast<VentanaLegajos1*>(v)) {
      // A report in the wait that needs the employee table settled now.
      const size_t preguntas = m.p.dialogos.preguntas.size();
      EXPECT_FALSE(LegajosResueltos());
      ASSERT_EQ(m.p.dialogos.preguntas.size(), preguntas + 1);
      EXPECT_EQ(m.p.dialogos.preguntas.back().tipo, "Aviso");
    }

    enEspera = false;
    ASSERT_TRUE(m.p.dialogos.Responder(Respuesta::Yes));
    EXPECT_FALSE(v && v->isVisible());
    EXPECT_EQ(c.guardado(m), c.despues);
  }
}

TEST(VentanasMaestros, the_employee_editor_inserts_with_its_keys_and_gives_a_schedule_to_the_selected_rows) {
  Maestros m;
  m.programa.shell.ajustes.TablaEmpresas.Fijar(1, "Uno\\A\\Emples00.dat");
  m.p.Escribir("Horarios.Txt", std::string(30, 'M') + "MANANA    \r\n" + std::string(30, 'T') + "TARDE     \r\n");
  m.p.Escribir("Emples00.TXT", LineaLegajo({"PEREZ", "1", "10", ""}) + "\r\n" + LineaLegajo({"ACOSTA", "2", "20", ""}) +
                                   "\r\n");
  MenuLegajos(m.contextos.maestros);
  auto* v = VentanaDeTipo<VentanaLegajos1>();
  ASSERT_NE(v, nullptr);
  QTableWidget* g = v->Grilla();
  EXPECT_EQ(Celda(g, 0, 0), "ACOSTA");

  m.Textos({"bruno", "30", "30"});
  QTest::keyClick(g, Qt::Key_Insert);
  EXPECT_EQ(Celda(g, 1, 0), "BRUNO");
  EXPECT_EQ(Celda(g, 1, 3), "MANANA");
  EXPECT_EQ(g->currentRow(), 1);
  EXPECT_TRUE(v->BotonAplicar()->isEnabled());

  // Rows 1 to 3 selected, the list opened on the schedule column, the
  // second schedule chosen.
  g->setCurrentCell(0, 3);
  g->setRangeSelected(QTableWidgetSelectionRange(0, 0, 2, 3), true);
  QTest::keyClick(g, Qt::Key_Return);
  ASSERT_TRUE(v->ListaHorarios()->isVisible());
  EXPECT_EQ(v->ListaHorarios()->count(), 2);
  v->ListaHorarios()->setCurrentRow(1);
  QTest::keyClick(v->ListaHorarios(), Qt::Key_Return);
  EXPECT_FALSE(v->ListaHorarios()->isVisible());
  for (int f = 0; f < 3; ++f) EXPECT_EQ(Celda(g, f, 3), "TARDE") << f;

  v->findChild<QPushButton*>(QStringLiteral("AceptarLeg"))->click();
  EXPECT_FALSE(v->isVisible());
  EXPECT_EQ(m.p.Leer("Emples00.TXT"), LineaLegajo({"ACOSTA", "2", "20", "TARDE"}) + "\r\n" +
                                          LineaLegajo({"BRUNO", "30", "30", "TARDE"}) + "\r\n" +
                                          LineaLegajo({"PEREZ", "1", "10", "TARDE"}) + "\r\n");
}

// An employee typed and not applied is not dropped by a change of company
// without a question: Cancel keeps the company and the row, Yes saves it to
// its company's file first, No drops it.
TEST(VentanasMaestros, a_change_of_company_asks_before_it_drops_employees_not_applied) {
  struct Caso {
    Respuesta respuesta;
    bool cambia;
    bool grabado;
  };
  for (const Caso& c : {Caso{Respuesta::Cancel, false, false}, Caso{Respuesta::Yes, true, true},
                        Caso{Respuesta::No, true, false}}) {
    SCOPED_TRACE(static_cast<int>(c.respuesta));
    Maestros m;
    m.programa.shell.ajustes.TablaEmpresas.Fijar(1, "Uno\\A\\Emples00.dat");
    m.programa.shell.ajustes.TablaEmpresas.Fijar(2, "Dos\\B\\Emples01.dat");
    MenuLegajos(m.contextos.maestros);
    auto* v = VentanaDeTipo<VentanaLegajos1>();
    ASSERT_NE(v, nullptr);
    m.Textos({"gomez", "77", "77"});
    QTest::keyClick(v->Grilla(), Qt::Key_Insert);
    ASSERT_EQ(Celda(v->Grilla(), 0, 0), "GOMEZ");
    m.Respuestas({c.respuesta});
    m.menus.EmpresaX(1);
    EXPECT_TRUE(m.p.dialogos.respuestas.empty()) << "the question was asked";
    EXPECT_EQ(m.programa.maestros.actual.EmpresaNombre, c.cambia ? "Dos" : "Uno");
    EXPECT_EQ(Celda(v->Grilla(), 0, 0), c.cambia ? "" : "GOMEZ");
    EXPECT_EQ(v->BotonAplicar()->isEnabled(), !c.cambia);
    EXPECT_EQ(m.p.Existe("Emples00.TXT"), c.grabado);
  }
}

// ACOSTA, BRUNO and PEREZ on schedule MANANA of company 1, and the
// schedules MANANA and TARDE.
void TresEmpleadosDeLaManana(Maestros& m) {
  m.programa.shell.ajustes.TablaEmpresas.Fijar(1, "Uno\\A\\Emples00.dat");
  m.p.Escribir("Horarios.Txt", std::string(30, 'M') + "MANANA    \r\n" + std::string(30, 'T') + "TARDE     \r\n");
  m.p.Escribir("Emples00.TXT", LineaLegajo({"ACOSTA", "1", "10", "MANANA"}) + "\r\n" +
                                   LineaLegajo({"BRUNO", "2", "20", "MANANA"}) + "\r\n" +
                                   LineaLegajo({"PEREZ", "3", "30", "MANANA"}) + "\r\n");
}

// The schedule picked for one employee goes to that employee, whichever row
// it is, and the row stays current.
TEST(VentanasMaestros, the_schedule_picked_for_the_current_row_goes_to_that_row_and_it_stays_current) {
  Maestros m;
  TresEmpleadosDeLaManana(m);
  auto* v = LegajosActiva(m);
  ASSERT_NE(v, nullptr);
  QTableWidget* g = v->Grilla();
  for (const int fila : {2, 0, 1}) {
    SCOPED_TRACE(fila);
    g->setFocus();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(fila, 3)).center());
    ASSERT_EQ(g->currentRow(), fila);
    QTest::keyClick(g, Qt::Key_Return);
    ASSERT_TRUE(v->ListaHorarios()->isVisible());
    ASSERT_TRUE(v->ListaHorarios()->hasFocus());
    QTest::keyClick(v->ListaHorarios(), Qt::Key_Down);
    QTest::keyClick(v->ListaHorarios(), Qt::Key_Return);
    EXPECT_EQ(g->currentRow(), fila);
    for (int f = 0; f < 3; ++f) EXPECT_EQ(Celda(g, f, 3), f == fila ? "TARDE" : "MANANA") << f;
    // Back as it was for the next row.
    QTest::keyClick(g, Qt::Key_Return);
    QTest::keyClick(v->ListaHorarios(), Qt::Key_Up);
    QTest::keyClick(v->ListaHorarios(), Qt::Key_Return);
    EXPECT_EQ(Celda(g, fila, 3), "MANANA");
  }
}

// A key the open schedule list does not take (an arrow past its end, a
// page past it, Delete, Insert) reaches no employee: the grid stays on the
// row the list was opened on, nobody is deleted or added, and the schedule
// picked goes to that row alone, in the grid and in the file after Aplicar.
TEST(VentanasMaestros, a_key_the_schedule_list_does_not_take_leaves_the_grid_on_its_row) {
  struct Caso {
    const char* como;
    std::vector<Qt::Key> teclas;  // in the list, opened on MANANA; TARDE is last
  };
  const Caso casos[] = {
      {"Up on its first item", {Qt::Key_Up, Qt::Key_Down}},
      {"Down on its last item", {Qt::Key_Down, Qt::Key_Down}},
      {"Page Down past its end", {Qt::Key_PageDown, Qt::Key_PageDown}},
      {"Page Up on its first item", {Qt::Key_PageUp, Qt::Key_Down}},
      {"Delete", {Qt::Key_Down, Qt::Key_Delete}},
      {"Insert", {Qt::Key_Down, Qt::Key_Insert}},
  };
  Maestros m;
  TresEmpleadosDeLaManana(m);
  auto* v = LegajosActiva(m);
  ASSERT_NE(v, nullptr);
  QTableWidget* g = v->Grilla();
  QListWidget* lista = v->ListaHorarios();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.como);
    g->setFocus();
    g->setCurrentCell(1, 3);
    QTest::keyClick(g, Qt::Key_Return);
    ASSERT_TRUE(lista->hasFocus());
    for (const Qt::Key t : c.teclas) QTest::keyClick(lista, t);
    EXPECT_TRUE(lista->isVisible());
    EXPECT_EQ(g->currentRow(), 1);
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), g);
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_EQ(Celda(g, 0, 3) + " " + Celda(g, 1, 3) + " " + Celda(g, 2, 3), "MANANA TARDE MANANA");
    EXPECT_EQ(g->rowCount(), 3);
    EXPECT_TRUE(m.Mensajes().empty());
    // BRUNO back on MANANA for the next case.
    QTest::keyClick(g, Qt::Key_Return);
    QTest::keyClick(lista, Qt::Key_Up);
    QTest::keyClick(lista, Qt::Key_Return);
    ASSERT_EQ(Celda(g, 1, 3), "MANANA");
  }
  g->setCurrentCell(1, 3);
  QTest::keyClick(g, Qt::Key_Return);
  for (const Qt::Key t : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) QTest::keyClick(lista, t);
  v->findChild<QPushButton*>(QStringLiteral("AplicarLeg"))->click();
  EXPECT_EQ(m.p.Leer("Emples00.TXT"), LineaLegajo({"ACOSTA", "1", "10", "MANANA"}) + "\r\n" +
                                          LineaLegajo({"BRUNO", "2", "20", "TARDE"}) + "\r\n" +
                                          LineaLegajo({"PEREZ", "3", "30", "MANANA"}) + "\r\n");
}

// The schedule list left from the keyboard leaves the grid on the row it
// was opened on (the schedule column is the last: a step from it goes to
// the next employee), with the keyboard: Esc and Tab on the schedule, and
// Alt+E (Eliminar) asks about the employee the list was opened for, then
// stands on that row's first cell.
TEST(VentanasMaestros, the_schedule_list_left_from_the_keyboard_leaves_the_grid_on_its_row) {
  struct Caso {
    const char* como;
    Qt::Key tecla;
    Qt::KeyboardModifiers modificadores;
    int columna;  // current after it
  };
  const Caso casos[] = {{"Esc", Qt::Key_Escape, Qt::NoModifier, 3},
                        {"Tab", Qt::Key_Tab, Qt::NoModifier, 3},
                        {"Alt+E", Qt::Key_E, Qt::AltModifier, 0}};
  Maestros m;
  m.programa.shell.ajustes.TablaEmpresas.Fijar(1, "Uno\\A\\Emples00.dat");
  m.p.Escribir("Horarios.Txt", std::string(30, 'M') + "MANANA    \r\n");
  m.p.Escribir("Emples00.TXT", LineaLegajo({"ACOSTA", "1", "10", "MANANA"}) + "\r\n" +
                                   LineaLegajo({"BRUNO", "2", "20", "MANANA"}) + "\r\n");
  auto* v = LegajosActiva(m);
  ASSERT_NE(v, nullptr);
  QTableWidget* g = v->Grilla();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.como);
    g->setFocus();
    g->setCurrentCell(0, 3);
    QTest::keyClick(g, Qt::Key_Return);
    ASSERT_TRUE(v->ListaHorarios()->hasFocus());
    if (c.modificadores == Qt::AltModifier) m.Respuestas({Respuesta::No});
    QTest::keyClick(v->ListaHorarios(), c.tecla, c.modificadores);
    if (c.modificadores == Qt::AltModifier) {
      // Qt clicks a button for its Alt key a moment later.
      ASSERT_TRUE(QTest::qWaitFor([&] { return !m.Mensajes().empty(); }));
      EXPECT_NE(m.Mensajes()[0].find("ACOSTA"), std::string::npos) << m.Mensajes()[0];
    }
    EXPECT_EQ(QApplication::focusWidget(), g);
    EXPECT_EQ(g->currentRow(), 0);
    EXPECT_EQ(g->currentColumn(), c.columna);
  }
  EXPECT_EQ(Celda(g, 0, 0) + " " + Celda(g, 1, 0), "ACOSTA BRUNO");
}

// The schedule list left shown (Tab takes the keyboard back to the grid)
// goes with the editor however it closes, and is not there when the editor
// opens again.
TEST(VentanasMaestros, the_schedule_list_left_shown_goes_with_the_editor) {
  struct Caso {
    const char* como;
    std::function<void(VentanaLegajos1&)> cerrar;
  };
  const Caso casos[] = {
      {"Aceptar", [](VentanaLegajos1& v) { v.findChild<QPushButton*>(QStringLiteral("AceptarLeg"))->click(); }},
      {"Cancelar", [](VentanaLegajos1& v) { v.findChild<QPushButton*>(QStringLiteral("CancelarLeg"))->click(); }},
      {"the close box", [](VentanaLegajos1& v) { v.close(); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.como);
    Maestros m;
    TresEmpleadosDeLaManana(m);
    auto* v = LegajosActiva(m);
    ASSERT_NE(v, nullptr);
    QTableWidget* g = v->Grilla();
    g->setFocus();
    g->setCurrentCell(1, 3);
    QTest::keyClick(g, Qt::Key_Return);
    ASSERT_TRUE(v->ListaHorarios()->hasFocus());
    QTest::keyClick(v->ListaHorarios(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), g);
    ASSERT_TRUE(v->ListaHorarios()->isVisible());
    c.cerrar(*v);
    ASSERT_FALSE(v->isVisible());
    MenuLegajos(m.contextos.maestros);
    ASSERT_TRUE(v->isVisible());
    EXPECT_FALSE(v->ListaHorarios()->isVisible());
  }
}

// The language the program speaks is the one of its calendars and Qt's
// dialogs: the holiday editor's calendar names months and days in it,
// whether the editor was opened before the language was set or after.
TEST(VentanasMaestros, the_calendars_speak_the_programs_language) {
  const QLocale antes;
  struct Caso {
    int idioma;
    const char* diciembre;
    const char* lunes;
  };
  for (const Caso& c : {Caso{kIdiomaEspanol, "diciembre", "lun"}, Caso{kIdiomaPortugues, "dezembro", "seg"},
                        Caso{kIdiomaIngles, "December", "Mon"}}) {
    SCOPED_TRACE(c.idioma);
    Maestros m(c.idioma);
    MenuFeriados(m.contextos.maestros);  // made before the language is set: it follows all the same
    TraduccionesQt qt;
    qt.Usar(c.idioma);
    auto* v = VentanaDeTipo<VentanaFeriados>();
    ASSERT_NE(v, nullptr);
    QCalendarWidget* almanaque = v->Almanaque();
    EXPECT_EQ(almanaque->locale().monthName(12).toStdString(), QString::fromUtf8(c.diciembre).toStdString());
    EXPECT_TRUE(almanaque->locale().dayName(1, QLocale::ShortFormat).startsWith(QString::fromUtf8(c.lunes),
                                                                                  Qt::CaseInsensitive));
    almanaque->setSelectedDate(QDate(2024, 12, 25));
    almanaque->show();
    Capturar(*almanaque, "Feriados_almanaque_" + std::to_string(c.idioma));
    QFileDialog dialogo;
    EXPECT_EQ(dialogo.locale().language(), LocalDeIdioma(c.idioma).language());
  }
  QLocale::setDefault(antes);
}

TEST(VentanasMaestros, the_schedule_editor_types_two_digit_times_and_keeps_edits_at_the_last_schedule) {
  Maestros m;
  MenuDefHorario(m.contextos.maestros);
  auto* v = VentanaDeTipo<VentanaDefHorario>();
  ASSERT_NE(v, nullptr);
  v->Descripcion()->setText(QStringLiteral("Oficina"));
  v->Codigo()->setText(QStringLiteral("OF"));
  EXPECT_FALSE(v->BotonAplicar()->isEnabled());  // description and code only

  QLineEdit* h0 = v->Caja(GrupoCajas::Horafich, 0);
  h0->setFocus();
  QTest::keyClicks(h0, QStringLiteral("7"));
  EXPECT_EQ(h0->text(), QStringLiteral("07"));
  EXPECT_TRUE(v->Caja(GrupoCajas::Horafich, 1) == v->focusWidget());
  QTest::keyClicks(v->Caja(GrupoCajas::Horafich, 1), QStringLiteral("3"));
  QTest::keyClicks(v->Caja(GrupoCajas::Horafich, 1), QStringLiteral("0"));
  EXPECT_EQ(v->Caja(GrupoCajas::Horafich, 1)->text(), QStringLiteral("30"));
  EXPECT_TRUE(v->Caja(GrupoCajas::Horafich, 2) == v->focusWidget());
  QTest::keyClicks(v->Caja(GrupoCajas::Horafich, 2), QStringLiteral("1x6"));
  QTest::keyClicks(v->Caja(GrupoCajas::Horafich, 3), QStringLiteral("00"));
  EXPECT_TRUE(v->BotonAplicar()->isEnabled());

  // F3 on Tuesday copies Monday.
  QLineEdit* martes = v->Caja(GrupoCajas::Horafich, 8);
  martes->setFocus();
  QTest::keyClick(martes, Qt::Key_F3);
  EXPECT_EQ(v->Caja(GrupoCajas::Horafich, 11)->text(), QStringLiteral("00"));
  EXPECT_EQ(v->Caja(GrupoCajas::Horafich, 10)->text(), QStringLiteral("16"));
  // Up from Tuesday goes to the box above it.
  QTest::keyClick(v->Caja(GrupoCajas::Horafich, 10), Qt::Key_Up);
  EXPECT_TRUE(v->Caja(GrupoCajas::Horafich, 2) == v->focusWidget());

  // The up arrow at the last schedule keeps what was typed.
  v->findChild<QToolButton*>(QStringLiteral("UDHorariosArriba"))->click();
  EXPECT_EQ(v->Caja(GrupoCajas::Horafich, 0)->text(), QStringLiteral("07"));
  EXPECT_EQ(v->Codigo()->text(), QStringLiteral("OF"));

  v->findChild<QPushButton*>(QStringLiteral("Aceptar"))->click();
  EXPECT_FALSE(v->isVisible());
  const std::string archivo = m.p.Leer("Horarios.Txt");
  ASSERT_EQ(archivo.size(), 283u);
  EXPECT_EQ(archivo.substr(40, 32), "07301600        07301600        ");  // Monday and Tuesday
}

// The holiday editor opened on 20/04/2018 over a holidays file that holds
// `feriados`.
VentanaFeriados* FeriadosEn2018(Maestros& m, const std::string& feriados) {
  m.p.tiempo.FijarFechaHora(FechaHora{2018, 4, 20, 10, 0, 0});
  m.p.Escribir("Feriados.txt", feriados);
  MenuFeriados(m.contextos.maestros);
  return VentanaDeTipo<VentanaFeriados>();
}

TEST(VentanasMaestros, the_holiday_editor_adds_from_the_calendar_moves_to_monday_and_drops_unapplied_rows) {
  Maestros m;
  auto* v = FeriadosEn2018(m, "25/12/201825/12/2018Navidad\r\n");
  ASSERT_NE(v, nullptr);
  QTableWidget* g = v->Grilla();
  EXPECT_EQ(g->rowCount(), 1);

  QTest::keyClick(g, Qt::Key_Insert);
  ASSERT_TRUE(v->Almanaque()->isVisible());
  EXPECT_EQ(v->Almanaque()->selectedDate(), QDate(2018, 4, 20));  // today, for a new row
  m.Textos({"Trabajo"});
  v->TomarFecha(QDate(2018, 5, 1));
  EXPECT_FALSE(v->Almanaque()->isVisible());
  EXPECT_EQ(Celda(g, 0, 0), "01/05/2018");
  EXPECT_EQ(Celda(g, 0, 2), "Trabajo");
  EXPECT_TRUE(v->BotonAplicar()->isEnabled());
  // Tuesday 01/05/2018 moves to Monday 30/04/2018.
  g->setCurrentCell(0, 1);
  QTest::keyClick(g, Qt::Key_Return);
  EXPECT_EQ(Celda(g, 0, 1), "30/04/2018");
  // The reports see the holiday while the editor is open.
  EXPECT_NE(BuscarFeriado(m.programa.maestros.feriados, FechaHora{2018, 4, 30}), nullptr);

  // Closed without saving: the file's holidays again.
  m.Respuestas({Respuesta::No});
  v->findChild<QPushButton*>(QStringLiteral("Cancelar"))->click();
  EXPECT_FALSE(v->isVisible());
  EXPECT_EQ(m.programa.maestros.feriados.size(), 1u);
  EXPECT_EQ(BuscarFeriado(m.programa.maestros.feriados, FechaHora{2018, 4, 30}), nullptr);

  MenuFeriados(m.contextos.maestros);
  QTest::keyClick(g, Qt::Key_Insert);
  m.Textos({"Trabajo"});
  v->TomarFecha(QDate(2018, 5, 1));
  v->findChild<QPushButton*>(QStringLiteral("Aceptar"))->click();
  EXPECT_EQ(m.p.Leer("Feriados.txt"), "01/05/201801/05/2018Trabajo\r\n25/12/201825/12/2018Navidad\r\n");
}

// The day `dia` of the month the calendar shows, clicked as the mouse
// clicks it.
void ClicEnDia(QCalendarWidget& almanaque, int dia) {
  auto* vista = almanaque.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
  ASSERT_NE(vista, nullptr);
  const QAbstractItemModel* modelo = vista->model();
  // Row 0 names the days; column 0 numbers the weeks.
  const int primera = almanaque.verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
  for (int f = 1; f < modelo->rowCount(); ++f)
    for (int c = primera; c < modelo->columnCount(); ++c)
      if (modelo->index(f, c).data().toInt() == dia) {
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(modelo->index(f, c)).center());
        return;
      }
  FAIL() << "no day " << dia;
}

// Insert adds a row and opens the calendar on it. A click on another
// holiday's row while the calendar is open, then a date clicked on it: the
// date goes to the new row, the holiday clicked keeps its dates, and
// Aplicar writes both.
TEST(VentanasMaestros, the_date_picked_goes_to_the_row_the_calendar_was_opened_for) {
  Maestros m;
  auto* v = FeriadosEn2018(m, "01/01/201801/01/2018Anio nuevo\r\n25/12/201825/12/2018Navidad\r\n");
  ASSERT_NE(v, nullptr);
  v->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(v));
  QTableWidget* g = v->Grilla();
  QCalendarWidget* almanaque = v->Almanaque();

  g->setFocus();
  QTest::keyClick(g, Qt::Key_Insert);
  ASSERT_EQ(g->rowCount(), 3);
  ASSERT_TRUE(almanaque->isVisible());
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, 2)).center());
  ASSERT_EQ(g->currentRow(), 1);
  ASSERT_TRUE(almanaque->isVisible());
  almanaque->setCurrentPage(2018, 5);
  Capturar(*v, "Feriados_almanaque_otra_fila");
  m.Textos({"Trabajo"});
  ClicEnDia(*almanaque, 15);
  EXPECT_FALSE(almanaque->isVisible());
  EXPECT_EQ(Celda(g, 0, 0) + " " + Celda(g, 0, 2), "01/01/2018 Anio nuevo");
  EXPECT_EQ(Celda(g, 1, 0) + " " + Celda(g, 1, 1) + " " + Celda(g, 1, 2), "15/05/2018 15/05/2018 Trabajo");
  EXPECT_EQ(Celda(g, 2, 0) + " " + Celda(g, 2, 1) + " " + Celda(g, 2, 2), "25/12/2018 25/12/2018 Navidad");
  v->BotonAplicar()->click();
  EXPECT_EQ(m.p.Leer("Feriados.txt"),
            "01/01/201801/01/2018Anio nuevo\r\n15/05/201815/05/2018Trabajo\r\n25/12/201825/12/2018Navidad\r\n");
}

// The calendar opens beside the row it was opened for, within the window:
// the row the date goes to stays in sight. A new blank row (Insert) under
// two holidays, and the last row of a long list (Enter on its date).
TEST(VentanasMaestros, the_calendar_leaves_the_row_it_was_opened_for_in_sight) {
  std::string muchos;
  for (int d = 10; d <= 28; ++d) muchos += std::to_string(d) + "/01/2018" + std::to_string(d) + "/01/2018Dia\r\n";
  struct Caso {
    const char* que;
    const char* captura;
    std::string feriados;
    std::function<void(QTableWidget*)> abrir;
  };
  const Caso casos[] = {
      {"a new row", "Feriados_almanaque_fila_nueva", "01/01/201801/01/2018Anio nuevo\r\n25/12/201825/12/2018Navidad\r\n",
       [](QTableWidget* g) { QTest::keyClick(g, Qt::Key_Insert); }},
      {"the last row of a long list", "Feriados_almanaque_ultima_fila", muchos,
       [](QTableWidget* g) {
         g->setCurrentCell(g->rowCount() - 1, 0);
         QTest::keyClick(g, Qt::Key_Return);
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Maestros m;
    auto* v = FeriadosEn2018(m, c.feriados);
    ASSERT_NE(v, nullptr);
    QTableWidget* g = v->Grilla();
    g->setFocus();
    c.abrir(g);
    ASSERT_TRUE(v->Almanaque()->isVisible());
    QRect celda = g->visualRect(g->currentIndex());
    ASSERT_TRUE(g->viewport()->rect().contains(celda));
    celda.moveTopLeft(g->viewport()->mapTo(v, celda.topLeft()));
    const QRect fila(0, celda.top(), v->width(), celda.height());
    const QRect almanaque = v->Almanaque()->geometry();
    EXPECT_TRUE(v->rect().contains(almanaque));
    EXPECT_FALSE(almanaque.intersects(fila));
    Capturar(*v, c.captura);
  }
}

}  // namespace
}  // namespace vw
