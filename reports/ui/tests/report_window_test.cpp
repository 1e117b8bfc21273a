#include "reports/ui/report_window.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "app/ui/tests/dialog_test_context.h"
#include "app/ui/tests/window_fixture.h"
#include "config/clocks_file.h"
#include "core/logs.h"
#include "masterdata/legajo.h"
#include "masterdata/ui/companies_window.h"
#include "masterdata/ui/employees_window.h"
#include "masterdata/ui/holidays_window.h"
#include "masterdata/ui/master_data_menu.h"
#include "masterdata/ui/master_data_ui.h"
#include "masterdata/ui/schedule_window.h"
#include "platform/runtime.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/qt_text.h"
#include "platform/text_file.h"
#include "reports/tests/report_fixture.h"
#include "reports/ui/day_panel.h"
#include "reports/ui/tests/report_window_fixture.h"

namespace vw {
namespace {

using prueba::Linea;
using V = std::vector<std::string>;

std::string Texto(const QString& q) { return Win1252DeQString(q); }

TEST(VentanaListados, opens_from_the_main_window_and_holds_the_master_data_menus) {
  ProgramaPrueba t;
  t.P().Escribir("VornWin.ini", "[Idioma]\r\nSP\r\n\r\n[Empresas]\r\nUno\\A\\Emples00.dat\r\nDos\\B\\Emples01.dat\r\n\r\n");
  t.P().Escribir("Emples01.TXT", LineaLegajo({"GOMEZ", "5", "77", ""}) + "\r\n");
  t.P().Escribir("VornW.cfg", "00001^IP^9600^127.0.0.1:3001^REGIS.TXT^^^0^0^PORTON^1^3 0\\ttttt^\r\n");
  ASSERT_EQ(t.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  int preguntas = 0;
  t.aplicacion->menus().PuertaClave = [&] {
    ++preguntas;
    return true;
  };
  t.Ventana().ActualizarHabilitados();
  // The master data are no longer in the main window's menus.
  EXPECT_EQ(t.Ventana().findChild<QMenu*>(QStringLiteral("MenuDatosAsistencia")), nullptr);
  EXPECT_EQ(t.Ventana().Accion(QStringLiteral("NewEmpresa")), nullptr);

  QAction* listados = t.Ventana().Accion(QStringLiteral("MenuProcesos"));
  ASSERT_NE(listados, nullptr);
  ASSERT_TRUE(listados->isEnabled());
  listados->trigger();
  EXPECT_EQ(preguntas, 1);  // the operator-password gate
  auto* v = VentanaAbierta<VentanaListados>(QStringLiteral("Listados"));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(Texto(v->windowTitle()), "VORNWIN - Generaci\xF3n de listados");
  QCoreApplication::processEvents();
  Capturar(*v, "Listados_vacia");
  for (const char* nombre : {"MenuArchivos", "MenuFichadas"}) {
    auto* menu = v->findChild<QMenu*>(QString::fromLatin1(nombre));
    ASSERT_NE(menu, nullptr) << nombre;
    menu->popup(v->mapToGlobal(QPoint(0, 0)));
    QCoreApplication::processEvents();
    Capturar(*menu, std::string("Listados_") + nombre);
    menu->hide();
  }

  // Each editor opens from the report window's Archivos menu, without a
  // second password, over a window whose panels are hidden.
  struct Caso {
    const char* accion;
    const char* ventana;
  };
  for (const Caso& c : {Caso{"NewEmpresa", kVentanaEmpresas}, Caso{"MenuLegajos", kVentanaLegajos1},
                        Caso{"MenuHorarios", kVentanaDefHorario}, Caso{"MenuFeriados", kVentanaFeriados}}) {
    QAction* a = v->Accion(c.accion);
    ASSERT_NE(a, nullptr) << c.accion;
    EXPECT_TRUE(a->isEnabled()) << c.accion;
    a->trigger();
    QWidget* w = VentanaAbierta(QString::fromLatin1(c.ventana));
    ASSERT_NE(w, nullptr) << c.ventana;
    w->hide();
  }
  EXPECT_EQ(preguntas, 1);

  // The company items: the current one ticked; another loads its
  // employees into the employee list and the editor.
  auto* empresas = v->findChild<QMenu*>(QStringLiteral("DatosEmpre"));
  ASSERT_NE(empresas, nullptr);
  QMetaObject::invokeMethod(empresas, "aboutToShow");
  auto* uno = empresas->findChild<QAction*>(QStringLiteral("EmpresaX_0"));
  auto* dos = empresas->findChild<QAction*>(QStringLiteral("EmpresaX_1"));
  ASSERT_NE(uno, nullptr);
  ASSERT_NE(dos, nullptr);
  EXPECT_TRUE(uno->isChecked());
  dos->trigger();
  EXPECT_EQ(t.Prog().maestros.actual.EmpresaNombre, "Dos");
  ASSERT_EQ(v->Emple()->count(), 1);
  EXPECT_EQ(Texto(v->Emple()->item(0)->text()), "GOMEZ");
  QMetaObject::invokeMethod(empresas, "aboutToShow");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the items built before
  EXPECT_TRUE(empresas->findChild<QAction*>(QStringLiteral("EmpresaX_1"))->isChecked());
  EXPECT_FALSE(empresas->findChild<QAction*>(QStringLiteral("EmpresaX_0"))->isChecked());

  // The day list shows its panel; the access listing and the present-now
  // list open their windows. The canteen menu is hidden without a canteen
  // clock.
  for (const char* n : {"ProcesarUnDia", "ListarPresentesYa", "ProcesarAccesos"}) {
    ASSERT_NE(v->Accion(n), nullptr) << n;
    EXPECT_TRUE(v->Accion(n)->isEnabled()) << n;
    EXPECT_FALSE(v->Accion(n)->text().isEmpty()) << n;
  }
  EXPECT_FALSE(v->Accion("Comedor")->isVisible());
  EXPECT_FALSE(v->Accion("Imprimir")->isEnabled());
  v->Accion("ProcesarUnDia")->trigger();
  EXPECT_TRUE(v->PanelDia()->isVisible());
  EXPECT_EQ(v->ModoListado(), kModoDia);
  v->Accion("ProcesarAccesos")->trigger();
  EXPECT_FALSE(v->PanelDia()->isVisible());
  QWidget* accesos = VentanaAbierta(QStringLiteral("CtrlList"));
  ASSERT_NE(accesos, nullptr);
  accesos->close();
  v->Accion("ListarPresentesYa")->trigger();
  QWidget* presentes = VentanaAbierta(QStringLiteral("PresentesYa"));
  ASSERT_NE(presentes, nullptr);
  presentes->close();
  EXPECT_EQ(preguntas, 1);

  // Closing the empty window closes it; the next opening starts again
  // with the first company.
  v->Salir();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(VentanaDeTipo<VentanaListados>(), nullptr);
  listados->trigger();
  v = VentanaAbierta<VentanaListados>(QStringLiteral("Listados"));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(t.Prog().maestros.actual.EmpresaNombre, "Uno");
  v->close();
}

// The window reads the clocks file when it first comes up, but not while a
// session runs: the session read the file at its start and writes what it
// learns of a clock into the saved table by that record's place, so a
// file rewritten meanwhile (in another order here) must not move the
// records under it.
TEST(VentanaListados, first_shown_during_a_session_it_leaves_the_saved_clocks_as_the_session_read_them) {
  for (const bool sesion : {true, false}) {
    SCOPED_TRACE(sesion ? "during a session" : "no session");
    Listados l;
    const auto reloj = [](const std::string& serie) {
      return serie + "^IP^9600^127.0.0.1:3001^REGIS.TXT^^^0^0^" + serie + "^1^3 0\\ttttt^\r\n";
    };
    l.p.Escribir("VornW.cfg", reloj("00001") + reloj("00002"));
    LeerConfiguraciones(l.programa.relojes);
    l.p.Escribir("VornW.cfg", reloj("00002") + reloj("00001") + reloj("00003"));
    l.contextos.listados.sesionEnCurso = [sesion] { return sesion; };
    l.Abrir();
    const EstadoConfiguracion& r = l.programa.relojes;
    EXPECT_EQ(r.CantConfig, sesion ? 2 : 3);
    EXPECT_EQ(r.ConfiguracionArchivo[1][campo::NumeroSerie], sesion ? "00001" : "00002");
  }
}

TEST(VentanaListados, the_month_listing_shows_the_employee_s_punches_and_explains_them) {
  Listados l;
  VentanaListados& v = l.Abrir();
  v.ProcesarMesCompleto();
  EXPECT_EQ(v.ModoListado(), kModoMes);
  EXPECT_TRUE(v.PanelEmp()->isVisible());
  EXPECT_TRUE(v.PanelFich()->isVisible());
  // On the 25th the current month is proposed.
  EXPECT_EQ(Texto(v.Mes()->currentText()), "mar/2018");
  EXPECT_EQ(v.Mes()->count(), 12);
  EXPECT_EQ(v.GridFM()->rowCount(), 31);
  EXPECT_TRUE(v.Accion("Imprimir")->isEnabled());

  // Nobody ticked: the refusal.
  v.ProceseFich();
  ASSERT_EQ(l.Mensajes().size(), 1u);
  EXPECT_EQ(l.Mensajes().back(), "Seleccione un empleado antes de listar");

  Listados::Marcar(v, {"PEREZ JUAN"});
  v.ProceseFich();
  EXPECT_EQ(Listados::Celda(v, 5, 0), "lun 05");
  EXPECT_EQ(Listados::Celda(v, 5, 1), "08:00");
  EXPECT_EQ(Listados::Celda(v, 5, 4), "17:00");
  EXPECT_EQ(Listados::Celda(v, 5, kColumnaNormales), "08:00");
  EXPECT_EQ(Listados::Celda(v, 6, 1), "08:10");
  EXPECT_EQ(Texto(v.PanelFich()->title()), "Marcaciones del mes mar/2018 = PEREZ JUAN (7)  H1");
  EXPECT_EQ(Texto(v.GridFM()->horizontalHeaderItem(1)->text()), "Entr\xF3");
  // A missing exit is marked.
  EXPECT_EQ(v.GridFM()->item(5, 2)->background().color(), QColor(0xE0, 0xFF, 0xE0));

  Listados::Ir(v, 5, 1);
  EXPECT_EQ(Texto(v.ExplainFichada()->text()),
            " Fecha: 05/03/18 - Hora: 08:00 - Reloj: PORTON - C\xF3" "digo: E1  - Horario pactado: 08:00");
  // The explanation of a cell while the right button is held.
  const QRect celda = v.GridFM()->visualItemRect(v.GridFM()->item(5, 2));
  QTest::mousePress(v.GridFM()->viewport(), Qt::RightButton, {}, celda.center());
  EXPECT_TRUE(v.Aclaracion()->isVisible());
  EXPECT_EQ(Texto(v.Aclaracion()->text()), "Falta salida");
  Capturar(v, "Listados_mes");
  QTest::mouseRelease(v.GridFM()->viewport(), Qt::RightButton, {}, celda.center());
  EXPECT_FALSE(v.Aclaracion()->isVisible());
}

// The yellow status line says what the current cell holds now: nothing on
// the empty cell of a new month, nothing once the punch under it is deleted.
TEST(VentanaListados, the_status_line_is_cleared_when_the_current_cell_becomes_empty) {
  Listados l;
  VentanaListados& v = l.Mes({"PEREZ JUAN"});
  Listados::Ir(v, 5, 1);
  ASSERT_EQ(Texto(v.ExplainFichada()->text()).rfind(" Fecha: 05/03/18 - Hora: 08:00", 0), 0u);
  v.ElegirMes(10);  // February: a new sheet, no punch under the cursor
  EXPECT_EQ(Listados::Celda(v, 5, 1), "");
  EXPECT_EQ(Texto(v.ExplainFichada()->text()), "");

  v.ElegirMes(11);
  Listados::Marcar(v, {"PEREZ JUAN"});
  v.ProceseFich();
  Listados::Ir(v, 6, 1);
  ASSERT_EQ(Texto(v.ExplainFichada()->text()).rfind(" Fecha: 06/03/18 - Hora: 08:10", 0), 0u);
  QTest::keyClick(v.GridFM(), Qt::Key_Delete);
  EXPECT_EQ(Listados::Celda(v, 6, 1), "");
  EXPECT_EQ(Texto(v.ExplainFichada()->text()), "");
}

TEST(VentanaListados, a_typed_time_a_deletion_and_an_observation_are_saved_to_the_daily_files) {
  Listados l;
  VentanaListados& v = l.Mes({"PEREZ JUAN"});
  // A digit on the missing exit of the 6th opens the box with it.
  Listados::Ir(v, 6, 2);
  QTest::keyClicks(v.GridFM(), "1");
  ASSERT_TRUE(v.InputFichada()->isVisible());
  EXPECT_EQ(Texto(v.InputFichada()->text()), "1");
  QTest::keyClicks(v.InputFichada(), "2");
  EXPECT_EQ(Texto(v.InputFichada()->text()), "12:");  // the colon comes by itself
  QTest::keyClick(v.InputFichada(), Qt::Key_Return);
  EXPECT_FALSE(v.InputFichada()->isVisible());
  EXPECT_EQ(Listados::Celda(v, 6, 2), "12:00");
  EXPECT_TRUE(v.GridFM()->item(5, 2)->font().italic());
  EXPECT_TRUE(v.Boton("AplicarFich")->isEnabled());

  // A refused time keeps the box open; Esc drops it.
  Listados::Ir(v, 6, 1);
  QTest::keyClick(v.GridFM(), Qt::Key_Return);
  ASSERT_TRUE(v.InputFichada()->isVisible());
  EXPECT_EQ(Texto(v.InputFichada()->text()), "08:10");
  v.InputFichada()->setText("2460");
  QTest::keyClick(v.InputFichada(), Qt::Key_Return);
  EXPECT_TRUE(v.InputFichada()->isVisible());
  EXPECT_EQ(Texto(v.InputFichada()->text()), "24:60");
  QTest::keyClick(v.InputFichada(), Qt::Key_Escape);
  EXPECT_FALSE(v.InputFichada()->isVisible());
  EXPECT_EQ(Listados::Celda(v, 6, 1), "08:10");

  // Delete on the 5th's second punch; Enter on the observation column.
  Listados::Ir(v, 5, 2);
  QTest::keyClick(v.GridFM(), Qt::Key_Delete);
  EXPECT_EQ(Listados::Celda(v, 5, 2), "");
  Listados::Ir(v, 5, kColumnaObservacion);
  QTest::keyClick(v.GridFM(), Qt::Key_Return);
  ASSERT_TRUE(v.ObsText()->isVisible());
  v.ObsText()->setPlainText(QStringLiteral("Tr\u00E1mite"));
  QTest::keyClick(v.ObsText(), Qt::Key_Return);
  EXPECT_FALSE(v.ObsText()->isVisible());
  EXPECT_EQ(Listados::Celda(v, 5, kColumnaObservacion), "X");
  Capturar(v, "Listados_correcciones");

  v.AplicarFich();
  EXPECT_FALSE(v.Boton("AplicarFich")->isEnabled());
  EXPECT_EQ(l.LeerDiario("06"), (V{"0000012345 06/03/18 08:10 00001 20", "0000012345 06/03/18 12:00 AGREG 21"}));
  const V cinco = l.LeerDiario("05");
  EXPECT_NE(std::find(cinco.begin(), cinco.end(), "0000012345 05/03/18 99:99 OBSER Tr\xE1mite"), cinco.end());
  EXPECT_NE(std::find(cinco.begin(), cinco.end(), "0000012345 05/03/18 12:00 DELET xx"), cinco.end());
  // The other employee's line stays.
  EXPECT_NE(std::find(cinco.begin(), cinco.end(), "0000000777 05/03/18 09:00 00001 20"), cinco.end());
}

// The observation box left open over PEREZ JUAN's 5th (the grid clicked
// meanwhile), then the grid shows another sheet: its 5th is another
// month's or another employee's day. The box closes, and what was typed in
// it reaches no day.
TEST(VentanaListados, the_observation_box_closes_when_the_grid_shows_another_sheet) {
  struct Caso {
    const char* que;
    std::function<void(VentanaListados&)> hacer;
  };
  const Caso casos[] = {
      {"another month", [](VentanaListados& v) { v.ElegirMes(v.Mes()->currentIndex() - 1); }},
      {"another employee processed",
       [](VentanaListados& v) {
         Listados::Marcar(v, {"GOMEZ ANA"});
         v.ProceseFich();
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Listados l;
    VentanaListados& v = l.Mes({"PEREZ JUAN"});
    Listados::Ir(v, 5, kColumnaObservacion);
    QTest::keyClick(v.GridFM(), Qt::Key_Return);
    ASSERT_TRUE(v.ObsText()->isVisible());
    v.ObsText()->setPlainText(QStringLiteral("Tramite"));
    v.GridFM()->setFocus();
    c.hacer(v);
    EXPECT_FALSE(v.ObsText()->isVisible());
    // An Enter that still reaches the box.
    QTest::keyClick(v.ObsText(), Qt::Key_Return);
    EXPECT_EQ(v.Hoja().Dia(5).ObservacionDelDia, "");
    EXPECT_EQ(Listados::Celda(v, 5, kColumnaObservacion), "");
  }
}

// PEREZ JUAN's month with 17:00 typed on the 6th and not saved.
VentanaListados& ConCorreccionPendiente(Listados& l) {
  VentanaListados& v = l.Mes({"PEREZ JUAN"});
  Listados::Ir(v, 6, 2);
  QTest::keyClicks(v.GridFM(), "1");
  QTest::keyClicks(v.InputFichada(), "7");
  QTest::keyClick(v.InputFichada(), Qt::Key_Return);
  return v;
}

TEST(VentanaListados, pending_corrections_are_asked_about_before_they_could_be_lost) {
  Listados l;
  VentanaListados& v = ConCorreccionPendiente(l);
  ASSERT_TRUE(v.Hoja().pendiente);

  // Another month: Cancel keeps the month and the correction.
  l.Respuestas({Respuesta::Cancel});
  v.ElegirMes(10);
  EXPECT_EQ(l.Mensajes().back(), "Algunas fichadas fueron modificadas. Desea guardarlas");
  EXPECT_EQ(Texto(v.Mes()->currentText()), "mar/2018");
  EXPECT_EQ(Listados::Celda(v, 6, 2), "17:00");

  // Esc with the panel shown: Cancel keeps it.
  l.Respuestas({Respuesta::Cancel});
  QTest::keyClick(v.GridFM(), Qt::Key_Escape);
  EXPECT_EQ(l.Mensajes().back(), "Fueron modificadas algunas fichadas. Desea salvar las modificaciones");
  EXPECT_TRUE(v.PanelFich()->isVisible());

  // "Cancelar" hides the panels and keeps the correction pending; closing
  // the window then asks too, and Cancel keeps it open.
  v.CancelarFich();
  EXPECT_FALSE(v.PanelFich()->isVisible());
  EXPECT_TRUE(v.Hoja().pendiente);
  l.Respuestas({Respuesta::Cancel});
  EXPECT_FALSE(v.close());
  EXPECT_EQ(l.Mensajes().back(), "Fueron modificadas algunas fichadas. Desea salvar las modificaciones");
  // Yes saves, and the window closes.
  l.Respuestas({Respuesta::Yes});
  EXPECT_TRUE(v.close());
  EXPECT_EQ(l.LeerDiario("06").back(), "0000012345 06/03/18 17:00 AGREG 21");
}

// A refusal says why: a punch time that cannot be is asked again and the
// status line tells the form a time takes, until a time is taken; an
// employee without a schedule gets a word why his grid is empty.
TEST(VentanaListados, a_refused_time_and_an_employee_without_schedule_are_explained) {
  Listados l;
  l.p.Escribir("Emples00.TXT", LineaLegajo({"PEREZ JUAN", "7", "12345", "H1"}) + "\r\n" +
                                   LineaLegajo({"GOMEZ ANA", "5", "777", ""}) + "\r\n");
  VentanaListados& v = l.Mes({"GOMEZ ANA"});
  const auto estado = [&] { return Texto(v.statusBar()->currentMessage()); };
  const std::string sinHorario =
      "GOMEZ ANA no tiene horario (Archivos > Legajos): sus fichadas no se muestran ni se calculan horas.";
  EXPECT_EQ(estado(), sinHorario);
  // Her punch of the 5th is in the daily file; the grid shows none, as said.
  for (int fila = 1; fila <= v.GridFM()->rowCount(); ++fila)
    for (int c = 1; c <= 50; ++c) ASSERT_EQ(Listados::Celda(v, fila, c), "") << fila << " " << c;
  Capturar(v, "Listados_sin_horario");

  Listados::Ir(v, 6, 2);
  QTest::keyClicks(v.GridFM(), "2");
  v.InputFichada()->setText("2460");
  QTest::keyClick(v.InputFichada(), Qt::Key_Return);
  EXPECT_TRUE(v.InputFichada()->isVisible());
  EXPECT_EQ(estado(), "Hora inv\xE1lida: 24:60. Escriba la hora como hh:mm, de 00:00 a 23:59.");
  // A valid time is taken: the word about the refused one goes.
  v.InputFichada()->setText("0830");
  QTest::keyClick(v.InputFichada(), Qt::Key_Return);
  EXPECT_FALSE(v.InputFichada()->isVisible());
  EXPECT_EQ(Listados::Celda(v, 6, 2), "08:30");
  EXPECT_EQ(estado(), sinHorario);

  // An employee with a schedule (her correction dropped): the status line
  // is clear again after a refused time is followed by a good one, and
  // after Esc.
  l.Respuestas({Respuesta::No});
  VentanaListados& w = l.Mes({"PEREZ JUAN"});
  EXPECT_TRUE(l.p.dialogos.respuestas.empty());
  EXPECT_EQ(estado(), "");
  for (const char* tecla : {"Enter", "Esc"}) {
    SCOPED_TRACE(tecla);
    Listados::Ir(w, 6, 3);
    QTest::keyClicks(w.GridFM(), "2");
    w.InputFichada()->setText("7777");
    QTest::keyClick(w.InputFichada(), Qt::Key_Return);
    EXPECT_NE(estado(), "");
    w.InputFichada()->setText("1200");
    QTest::keyClick(w.InputFichada(), std::string(tecla) == "Esc" ? Qt::Key_Escape : Qt::Key_Return);
    EXPECT_FALSE(w.InputFichada()->isVisible());
    EXPECT_EQ(estado(), "");
  }
}

// The program's exit with corrections not saved asks as the window's close
// does: Cancel keeps the program, the window and the correction; No drops
// it and lets the program end.
TEST(VentanaListados, the_programs_exit_asks_about_pending_corrections) {
  for (const Respuesta r : {Respuesta::Cancel, Respuesta::No, Respuesta::Yes}) {
    SCOPED_TRACE(static_cast<int>(r));
    Listados l;
    VentanaListados& v = ConCorreccionPendiente(l);
    ASSERT_TRUE(v.Hoja().pendiente);
    l.Respuestas({r});
    EXPECT_EQ(v.SoltarParaSalir(), r != Respuesta::Cancel);
    EXPECT_EQ(l.Mensajes().back(), "Fueron modificadas algunas fichadas. Desea salvar las modificaciones");
    EXPECT_EQ(v.isVisible(), r == Respuesta::Cancel);
    const V seis = l.LeerDiario("06");
    EXPECT_EQ(!seis.empty() && seis.back() == "0000012345 06/03/18 17:00 AGREG 21", r == Respuesta::Yes);
  }
}

TEST(VentanaListados, the_employee_list_follows_the_employee_editor_and_enter_processes_one) {
  Listados l;
  VentanaListados& v = l.Abrir();
  v.ProcesarMesCompleto();
  Listados::Marcar(v, {"PEREZ JUAN"});
  // An employee applied in the editor joins the list; the ticks stay.
  l.programa.maestros.legajos.Agregar(Legajo{"ACOSTA", "3", "333", "H1"});
  l.programa.maestros.legajos.Ordenar();
  v.hide();
  v.show();
  ASSERT_EQ(v.Emple()->count(), 3);
  EXPECT_EQ(Texto(v.Emple()->item(0)->text()), "ACOSTA");
  EXPECT_EQ(v.Emple()->item(2)->checkState(), Qt::Checked);

  // Enter processes the current employee alone, leaving only it ticked.
  v.Emple()->setCurrentRow(1);
  QTest::keyClick(v.Emple(), Qt::Key_Return);
  EXPECT_EQ(v.Hoja().NombreActual, "GOMEZ ANA");
  EXPECT_EQ(v.Emple()->item(1)->checkState(), Qt::Checked);
  EXPECT_EQ(v.Emple()->item(2)->checkState(), Qt::Unchecked);

  // Insert makes room at a punch and opens the box there.
  Listados::Marcar(v, {"PEREZ JUAN"});
  v.ProceseFich();
  Listados::Ir(v, 5, 2);
  QTest::keyClick(v.GridFM(), Qt::Key_Insert);
  ASSERT_TRUE(v.InputFichada()->isVisible());
  EXPECT_EQ(Texto(v.InputFichada()->text()), "");
  EXPECT_EQ(Listados::Celda(v, 5, 3), "12:00");
  // "Agregar columnas" shows the next pair.
  const bool oculta = v.GridFM()->isColumnHidden(7);
  v.AgregarColumnasFich();
  EXPECT_TRUE(oculta);
  EXPECT_FALSE(v.GridFM()->isColumnHidden(7));
}

TEST(VentanaListados, the_period_s_calendars_refuse_more_than_31_days) {
  Listados l;
  VentanaListados& v = l.Abrir();
  v.ProcesarPeriodo();
  // On the 25th: from the 1st to today.
  EXPECT_EQ(Texto(v.Boton("DesdeDia")->text()), "01/03/2018");
  EXPECT_EQ(Texto(v.Boton("HastaDia")->text()), "25/03/2018");
  EXPECT_EQ(v.GridFM()->rowCount(), 25);

  v.Boton("DesdeDia")->click();
  ASSERT_TRUE(v.CalenDesde()->isVisible());
  Capturar(v, "Listados_periodo");
  // 31 January to 25 March: refused, the period stays.
  emit v.CalenDesde()->clicked(QDate(2018, 1, 31));
  EXPECT_FALSE(v.CalenDesde()->isVisible());
  EXPECT_EQ(l.Mensajes().back(), "Ha seleccionado un per\xEDodo mayor a 31 d\xED" "as");
  EXPECT_EQ(Texto(v.Boton("DesdeDia")->text()), "01/03/2018");
  // 23 February: 31 days, taken.
  emit v.CalenDesde()->clicked(QDate(2018, 2, 23));
  EXPECT_EQ(Texto(v.Boton("DesdeDia")->text()), "23/02/2018");
  EXPECT_EQ(v.GridFM()->rowCount(), 31);
  // An end after today becomes today; an end before the start moves it.
  emit v.CalenHasta()->clicked(QDate(2018, 4, 30));
  EXPECT_EQ(Texto(v.Boton("HastaDia")->text()), "25/03/2018");
  emit v.CalenHasta()->clicked(QDate(2018, 2, 20));
  EXPECT_EQ(Texto(v.Boton("DesdeDia")->text()), "20/02/2018");
  EXPECT_EQ(v.GridFM()->rowCount(), 1);
}

TEST(VentanaListados, the_text_output_appends_each_ticked_employee_and_replaces_a_confirmed_file) {
  Listados l;
  VentanaListados& v = l.Abrir();
  v.ProcesarMesCompleto();
  v.ATodos();
  const std::string ruta = (l.p.temporal.Ruta() / "mes.txt").string();
  l.Archivos({ruta});
  v.GenerarTexto();
  const V lineas = LeerLineas(ruta).value_or(V{});
  // GOMEZ ANA comes first in the list; both are unticked and the grid
  // shows the last one.
  ASSERT_GT(lineas.size(), 40u);
  EXPECT_EQ(lineas[0], "    EMPRESA S.A.");
  EXPECT_EQ(lineas[2], "    Nombre: GOMEZ ANA");
  EXPECT_EQ(lineas[4], "    Per\xEDodo: mar/2018");
  const auto perez = std::find(lineas.begin(), lineas.end(), "    Nombre: PEREZ JUAN");
  ASSERT_NE(perez, lineas.end());
  EXPECT_EQ(v.Emple()->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(v.Emple()->item(1)->checkState(), Qt::Unchecked);
  EXPECT_EQ(v.Hoja().NombreActual, "PEREZ JUAN");

  // A second output with nobody ticked says so and writes nothing: no
  // file is asked for and the file keeps the first output.
  const size_t dialogos = l.p.dialogos.preguntas.size();
  v.GenerarTexto();
  ASSERT_EQ(l.p.dialogos.preguntas.size(), dialogos + 1);
  EXPECT_EQ(l.Mensajes().back(),
            "No hay ning\xFAn empleado marcado en la lista de legajos: marque los que desea listar (cada listado "
            "los desmarca al terminar). No se grab\xF3 nada.");
  EXPECT_EQ(LeerLineas(ruta).value_or(V{}), lineas);

  // Ticked again, the file chosen again existed, so the save dialog had it
  // confirmed: it is replaced.
  Listados::Marcar(v, {"PEREZ JUAN"});
  l.Archivos({ruta});
  v.GenerarTexto();
  const V otra = LeerLineas(ruta).value_or(V{});
  EXPECT_EQ(std::count(otra.begin(), otra.end(), "    Nombre: PEREZ JUAN"), 1);
  EXPECT_EQ(std::count(otra.begin(), otra.end(), "    Nombre: GOMEZ ANA"), 0);

  // A file that cannot be written is reported.
  v.ATodos();
  l.Archivos({(l.p.temporal.Ruta() / "no" / "mes.txt").string()});
  v.GenerarTexto();
  EXPECT_EQ(l.Mensajes().back().rfind("No se pudo grabar el archivo", 0), 0u);
  EXPECT_EQ(v.Emple()->item(0)->checkState(), Qt::Checked);
}

TEST(VentanaListados, the_semicolon_file_asks_to_replace_or_append) {
  Listados l;
  VentanaListados& v = l.Abrir();
  v.ProcesarMesCompleto();
  Listados::Marcar(v, {"PEREZ JUAN"});
  const std::string ruta = (l.p.temporal.Ruta() / "mes.csv").string();
  l.p.Escribir("mes.csv", "viejo\r\n");
  l.Archivos({ruta});
  l.Respuestas({Respuesta::No});  // append
  v.GenerarExcel();
  EXPECT_EQ(l.p.dialogos.preguntas.back().texto,
            "Archivo existente. Desea reemplazarlo?\r\nOprima 'SI' para reemplazarlo, 'No' para agregarle "
            "informaci\xF3n");
  V lineas = LeerLineas(ruta).value_or(V{});
  ASSERT_GT(lineas.size(), 8u);
  EXPECT_EQ(lineas[0], "viejo");
  EXPECT_EQ(lineas[1], "Empresa: EMPRESA S.A.");
  EXPECT_EQ(lineas[2], "Nombre: PEREZ JUAN");
  // Four punches on the 5th: the grid shows one more pair of columns.
  EXPECT_EQ(lineas[7],
            "D\xED" "a;Entr\xF3;Sali\xF3;Entr\xF3;Sali\xF3;Entr\xF3;Sali\xF3;Normales;Excedentes;Observaciones;");
  EXPECT_EQ(lineas[12], "lun 05;08:00;12:00;13:00;17:00;;;08:00;;;");

  Listados::Marcar(v, {"PEREZ JUAN"});
  l.Archivos({ruta});
  l.Respuestas({Respuesta::Yes});  // replace
  v.GenerarExcel();
  lineas = LeerLineas(ruta).value_or(V{});
  EXPECT_EQ(lineas[0], "Empresa: EMPRESA S.A.");

  // The export unticked him: a second one says that nobody is ticked,
  // asks for no file and leaves the file as it is.
  const size_t dialogos = l.p.dialogos.preguntas.size();
  v.GenerarExcel();
  ASSERT_EQ(l.p.dialogos.preguntas.size(), dialogos + 1);
  EXPECT_EQ(l.p.dialogos.preguntas.back().tipo, "MsgBox");
  EXPECT_EQ(l.Mensajes().back().rfind("No hay ning\xFAn empleado marcado", 0), 0u);
  EXPECT_EQ(LeerLineas(ruta).value_or(V{}), lineas);
}

TEST(VentanaListados, printing_gives_one_document_of_a_page_per_employee) {
  Listados l;
  VentanaListados& v = l.Abrir();
  v.ProcesarMesCompleto();
  v.ATodos();
  // A cancelled dialog prints nothing and keeps the ticks.
  l.impresion.cancelar = true;
  v.Imprimir();
  EXPECT_TRUE(l.impresion.documentos.empty());
  EXPECT_EQ(v.Emple()->item(0)->checkState(), Qt::Checked);
  l.impresion.cancelar = false;
  v.Imprimir();
  ASSERT_EQ(l.impresion.documentos.size(), 1u);
  const auto& paginas = l.impresion.documentos[0].paginas;
  ASSERT_EQ(paginas.size(), 2u);
  auto nombre = [](const std::vector<ElementoImpreso>& pagina) {
    for (const auto& e : pagina)
      if (e.x == 6260 && e.y == 700) return e.texto;
    return std::string();
  };
  EXPECT_EQ(nombre(paginas[0]), "GOMEZ ANA");
  EXPECT_EQ(nombre(paginas[1]), "PEREZ JUAN");
  EXPECT_EQ(v.Emple()->item(1)->checkState(), Qt::Unchecked);
  // A printer that fails is reported.
  v.ATodos();
  l.impresion.fallar = "sin papel";
  v.Imprimir();
  EXPECT_EQ(l.Mensajes().back(), "No se pudo imprimir: sin papel");
}

// Inside a session's wait the month listing's paper, text file and
// semicolon file are asked for without holding anybody: the preview or the
// file dialog stays up while the employee is renamed in the employee table,
// and what is made when the operator ends it is the listing asked for then.
TEST(VentanaListados, inside_a_wait_a_listing_is_asked_for_holding_nobody_and_made_as_it_was_then) {
  struct Caso {
    const char* nombre;
    std::function<void(VentanaListados&)> pedir;
    std::function<void(Listados&, const std::string& ruta)> terminar;
    std::function<std::string(Listados&, const std::string& ruta)> hecho;  // the employee's name as made
  };
  auto responder = [](Listados& l, const std::string& ruta) {
    ASSERT_TRUE(l.p.dialogos.Responder(std::optional<std::string>(ruta)));
  };
  auto nombreEnArchivo = [](Listados&, const std::string& ruta) {
    for (const std::string& linea : LeerLineas(ruta).value_or(V{}))
      if (linea.find("Nombre: ") != std::string::npos) return Trim(linea.substr(linea.find("Nombre: ") + 8));
    return std::string();
  };
  const Caso casos[] = {
      {"papel", [](VentanaListados& v) { v.Imprimir(); },
       [](Listados& l, const std::string&) { ASSERT_TRUE(l.impresion.Terminar()); },
       [](Listados& l, const std::string&) {
         if (l.impresion.documentos.empty()) return std::string();
         for (const auto& e : l.impresion.documentos[0].paginas.at(0))
           if (e.x == 6260 && e.y == 700) return e.texto;
         return std::string("?");
       }},
      {"texto", [](VentanaListados& v) { v.GenerarTexto(); }, responder, nombreEnArchivo},
      // An existing file: the question to replace it holds nobody either.
      {"excel", [](VentanaListados& v) { v.GenerarExcel(); },
       [responder](Listados& l, const std::string& ruta) {
         l.p.Escribir("mes.txt", "viejo\r\n");
         responder(l, ruta);
         ASSERT_EQ(l.p.dialogos.abiertas.size(), 1u);
         EXPECT_EQ(l.p.dialogos.abiertas[0].tipo, "Preguntar");
         ASSERT_TRUE(l.p.dialogos.Responder(Respuesta::Yes));
       },
       nombreEnArchivo},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Listados l;
    VentanaListados& v = l.Mes({"PEREZ JUAN"});
    const std::string ruta = (l.p.temporal.Ruta() / "mes.txt").string();
    l.p.dialogos.FijarDentroDeEspera([] { return true; });
    l.p.dialogos.retener = true;
    l.impresion.retener = true;
    c.pedir(v);
    EXPECT_EQ(l.p.dialogos.abiertas.size() + l.impresion.abiertos.size(), 1u);
    EXPECT_EQ(c.hecho(l, ruta), "");
    TablaLegajos& t = l.programa.maestros.legajos;
    for (int f = 1; f <= t.CantLegajos(); ++f) {
      if (t[f].Nombre != "PEREZ JUAN") continue;
      Legajo otro = t[f];
      otro.Nombre = "PEREZ CAMBIADO";
      t.Fijar(f, otro);
    }
    c.terminar(l, ruta);
    EXPECT_EQ(c.hecho(l, ruta), "PEREZ JUAN");
    // Made: the listing's ticks go.
    for (int i = 0; i < v.Emple()->count(); ++i) EXPECT_EQ(v.Emple()->item(i)->checkState(), Qt::Unchecked);
  }
}

// Inside a session's wait, a command that would replace a sheet holding
// corrections not saved asks nothing and says it waits for the end; the
// window's Esc asks in a box that holds nobody, the program's exit then
// asks nothing more and keeps the window, and the answer saves and folds
// the panel away.
TEST(VentanaListados, inside_a_wait_pending_corrections_hold_nobody) {
  Listados l;
  VentanaListados& v = ConCorreccionPendiente(l);
  l.p.dialogos.FijarDentroDeEspera([] { return true; });
  l.p.dialogos.retener = true;
  v.ElegirMes(10);
  ASSERT_EQ(l.p.dialogos.preguntas.back().tipo, "Aviso");
  EXPECT_EQ(Texto(v.Mes()->currentText()), "mar/2018");
  EXPECT_TRUE(v.Hoja().pendiente);

  QTest::keyClick(v.GridFM(), Qt::Key_Escape);
  ASSERT_EQ(l.p.dialogos.abiertas.size(), 1u);
  EXPECT_EQ(l.p.dialogos.abiertas[0].texto, "Fueron modificadas algunas fichadas. Desea salvar las modificaciones");
  EXPECT_TRUE(v.PanelFich()->isVisible());
  EXPECT_FALSE(v.SoltarParaSalir());
  EXPECT_EQ(l.p.dialogos.abiertas.size(), 1u);
  EXPECT_TRUE(v.isVisible());
  EXPECT_EQ(l.LeerDiario("06").back(), "0000012345 06/03/18 08:10 00001 20");

  ASSERT_TRUE(l.p.dialogos.Responder(Respuesta::Yes));
  EXPECT_FALSE(v.Hoja().pendiente);
  EXPECT_FALSE(v.PanelFich()->isVisible());
  EXPECT_EQ(l.LeerDiario("06").back(), "0000012345 06/03/18 17:00 AGREG 21");
}

// Qt's printing into a PDF file, without asking.
struct ImpresionPdf : ServicioImpresion {
  std::filesystem::path archivo;
  void Imprimir(const std::string& titulo, std::function<void(Impresora&)> dibujar,
                std::function<void(ResultadoImpresion)> alTerminar) override {
    alTerminar(ImprimirEnPdf(archivo, titulo, dibujar));
  }
};

// The text of a PDF file as pdftotext reads it, page breaks as form feeds;
// nothing when the tool is not installed.
std::optional<std::string> TextoPdf(const std::filesystem::path& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(pdf.string()),
                                        QStringLiteral("-")});
  if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::nullopt;
  return p.readAllStandardOutput().toStdString();
}

TEST(VentanaListados, the_printed_month_report_reads_back_from_a_pdf) {
  Listados l;
  ImpresionPdf pdf;
  pdf.archivo = l.p.temporal.Ruta() / "mes.pdf";
  MenuProcesos(l.contextos.listados, pdf);
  auto* v = VentanaDeTipo<VentanaListados>();
  ASSERT_NE(v, nullptr);
  v->ProcesarMesCompleto();
  v->ATodos();
  v->Imprimir();
  ASSERT_TRUE(std::filesystem::exists(pdf.archivo));
  if (!qEnvironmentVariableIsEmpty("VORNWIN_CAPTURAS"))
    std::filesystem::copy_file(pdf.archivo, qgetenv("VORNWIN_CAPTURAS").toStdString() + "/Listados_mes.pdf",
                               std::filesystem::copy_options::overwrite_existing);
  const auto texto = TextoPdf(pdf.archivo);
  if (!texto) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  // Two pages, one per employee, in the list's order.
  const size_t salto = texto->find('\f');
  ASSERT_NE(salto, std::string::npos);
  const std::string uno = texto->substr(0, salto), dos = texto->substr(salto);
  for (const char* t : {"EMPRESA S.A.", "GOMEZ ANA", "Calle 1", "Legajo: 5", "Tarjeta: 777", "Horario: H1",
                        "Horas normales:", "Horas excedentes:", "NORMAL EXCED. OBSERVACIONES", "09:00"})
    EXPECT_NE(uno.find(t), std::string::npos) << t;
  for (const char* t : {"PEREZ JUAN", "Legajo: 7", "Tarjeta: 12345", "08:00", "12:00", "13:00", "17:00", "08:10"})
    EXPECT_NE(dos.find(t), std::string::npos) << t;
  // The period line: the month item, read back in the PDF's own encoding.
  EXPECT_NE(dos.find("mar/2018"), std::string::npos);
  EXPECT_NE(dos.find("Negrita ="), std::string::npos);
  delete v;
}

TEST(VentanaListados, the_presence_clock_chooser_and_the_canteen_menu_follow_the_clocks) {
  Listados l;
  l.p.Escribir("VornW.cfg",
               "00001^IP^9600^127.0.0.1:3001^REGIS.TXT^^^0^0^PORTON^1^3 0\\ttttt^\r\n"
               "00002^IP^9600^127.0.0.1:3002^REGIS.TXT^^^0^0^COMEDOR^1^8195 0\\ttttt^\r\n");
  VentanaListados& v = l.Abrir();
  EXPECT_TRUE(v.Accion("Comedor")->isVisible());
  auto& lista = l.programa.shell.ajustes.RelojesPresentismo;
  EXPECT_EQ(lista[1], "00001");
  EXPECT_EQ(lista[2], "00002");

  v.Accion("SeleccionarEquipos")->trigger();
  ASSERT_TRUE(v.SetRelojes()->isVisible());
  ASSERT_EQ(v.ListRelojes()->count(), 2);
  EXPECT_EQ(Texto(v.ListRelojes()->item(1)->text()), "(00002) COMEDOR");
  EXPECT_EQ(v.ListRelojes()->item(1)->checkState(), Qt::Checked);
  EXPECT_FALSE(v.Boton("LRAplicar")->isEnabled());
  Capturar(v, "Listados_equipos");
  v.ListRelojes()->item(1)->setCheckState(Qt::Unchecked);
  EXPECT_TRUE(v.Boton("LRAplicar")->isEnabled());
  v.LRAceptar();
  EXPECT_FALSE(v.SetRelojes()->isVisible());
  EXPECT_EQ(lista[1], "00001");
  EXPECT_EQ(lista[2], "");
}

TEST(VentanaListados, ctrl_shift_t_switches_the_report_switch_both_ways_and_logs_it) {
  Listados l;
  VentanaListados& v = l.Abrir();
  EXPECT_EQ(v.ValorTLR(), "");
  QTest::keyClick(&v, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(v.ValorTLR(), "Yes");
  EXPECT_EQ(l.p.registro.Leer("Varios", "TLR", ""), "Yes");
  QTest::keyClick(&v, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(v.ValorTLR(), "");
  EXPECT_EQ(l.p.registro.Leer("Varios", "TLR", "x"), "");
  const std::string trace = l.p.Leer(std::string(kArchivoTrace));
  EXPECT_NE(trace.find("TLR=Yes"), std::string::npos);
  EXPECT_NE(trace.find("TLR=:"), std::string::npos);
}

TEST(VentanaListados, esc_closes_one_layer_at_a_time) {
  Listados l;
  VentanaListados& v = l.Mes({"PEREZ JUAN"});
  Listados::Ir(v, 6, 2);
  QTest::keyClick(v.GridFM(), Qt::Key_Return);
  ASSERT_TRUE(v.InputFichada()->isVisible());
  v.Salir();
  EXPECT_FALSE(v.InputFichada()->isVisible());
  EXPECT_TRUE(v.PanelFich()->isVisible());
  v.Salir();
  EXPECT_FALSE(v.PanelFich()->isVisible());
  EXPECT_FALSE(v.PanelEmp()->isVisible());
  EXPECT_TRUE(l.Mensajes().empty());
  QPointer<VentanaListados> p(&v);
  v.Salir();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(p.isNull());
}

TEST(VentanaListados, captions_come_in_the_three_languages) {
  struct Caso {
    int idioma;
    const char* titulo;
    const char* procesar;
  };
  for (const Caso& c : {Caso{kIdiomaEspanol, "VORNWIN - Generaci\xF3n de listados", "&Procesar"},
                        Caso{kIdiomaPortugues, "VORNWIN - Gera\xE7\xE3o de relat\xF3rios", "&Processar"},
                        Caso{kIdiomaIngles, "VORNWIN - Report generation", "&Process"}}) {
    Listados l(c.idioma);
    VentanaListados& v = l.Mes({"PEREZ JUAN"});
    EXPECT_EQ(Texto(v.windowTitle()), c.titulo);
    EXPECT_EQ(Texto(v.Boton("ProceseFich")->text()), c.procesar);
    ComprobarTitulos(v, {QStringLiteral("DesdeDia"), QStringLiteral("HastaDia"), QStringLiteral("ExplainFichada"),
                         QStringLiteral("TotalNormal"), QStringLiteral("TotalExced")});
    Capturar(v, std::string("Listados_") + NombreIdioma(c.idioma));
  }
}

}  // namespace
}  // namespace vw
