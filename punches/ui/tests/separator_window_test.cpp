#include "punches/ui/separator_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/tests/dialog_test_context.h"
#include "platform/qt/qt_text.h"
#include "platform/text_file.h"

namespace vw {
namespace {

constexpr const char* kFormato = "3 0\\tttttttttt dd/mm/yy hh:mm rrrrr cc";

struct Prueba : ContextoPrueba {
  EstadoSeparador estado;

  ~Prueba() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<VentanaSeparado*>(w)) delete w;
  }
  VentanaSeparado* Editar(const std::string& serie = "01234") {
    EditarSeparacion(ctx, estado, serie);
    QCoreApplication::processEvents();
    return Editor();
  }
  // The editor made the active window, as a click on it does; null when
  // it did not open or become active.
  VentanaSeparado* EditarActivo() {
    VentanaSeparado* v = Editar();
    if (v == nullptr) return nullptr;
    v->activateWindow();
    return QTest::qWaitForWindowActive(v) ? v : nullptr;
  }
  static VentanaSeparado* Editor() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* v = qobject_cast<VentanaSeparado*>(w); v && v->isVisible() && v->Modo() == 1) return v;
    return nullptr;
  }
  std::vector<std::string> Lineas(std::string_view nombre) {
    return LeerLineas(p.entorno.Archivo(nombre)).value_or(std::vector<std::string>{});
  }
};

// Column 0 and the company marked in each row of Grid2, "" for none.
std::vector<std::pair<std::string, int>> Filas(const VentanaSeparado& v) {
  std::vector<std::pair<std::string, int>> filas;
  QTableWidget* g = v.Grid2();
  for (int f = 0; f < g->rowCount(); ++f) {
    int empresa = 0;
    for (int e = 1; e <= 4; ++e)
      if (g->item(f, e) && g->item(f, e)->text() == QStringLiteral("X")) empresa = e;
    filas.emplace_back(g->item(f, 0) ? Win1252DeQString(g->item(f, 0)->text()) : std::string(), empresa);
  }
  return filas;
}

using F = std::vector<std::pair<std::string, int>>;

void Escribir(VentanaSeparado& v, int fila, const char* texto) {
  v.Grid2()->setCurrentCell(fila, 0);
  QTest::keyClick(v.Grid2(), Qt::Key_Return);
  ASSERT_TRUE(v.InCard()->isVisible());
  v.InCard()->clear();
  QTest::keyClicks(v.InCard(), QString::fromLatin1(texto));
  QTest::keyClick(v.InCard(), Qt::Key_Return);
  EXPECT_FALSE(v.InCard()->isVisible());
}

void Pulsar(VentanaSeparado& v, int fila, int columna, Qt::Key tecla = Qt::Key_Return) {
  v.Grid2()->setCurrentCell(fila, columna);
  QTest::keyClick(v.Grid2(), tecla);
}

TEST(Separado, the_session_s_split_runs_without_questions_and_keeps_unknown_cards) {
  Prueba c;
  c.p.Escribir("SEP01234.SEP", "File:A.TXT\r\n100\r\n200\r\nFile:B.TXT\r\n200\r\n");
  c.p.Escribir("SEP01234.TXT", "0000000200 17/05/24 08:00 01234 20\r\n0000000300 17/05/24 08:05 01234 20\r\n");
  // An editor open meanwhile is neither reloaded nor closed by the split.
  VentanaSeparado* editor = c.Editar();
  ASSERT_NE(editor, nullptr);

  const auto r = SepararConVentana(c.ctx, c.estado, {"01234", "SEP01234.TXT", kFormato});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.lineasSinEmpresa, 1);
  EXPECT_FALSE(c.estado.SeparacionTerminada);
  EXPECT_EQ(c.estado.ModoSeparador, 0);
  EXPECT_TRUE(c.Mensajes().empty());
  EXPECT_EQ(c.Lineas("A.TXT"), std::vector<std::string>{"0000000200 17/05/24 08:00 01234 20"});
  EXPECT_EQ(c.Lineas("B.TXT"), std::vector<std::string>{"0000000200 17/05/24 08:00 01234 20"});
  EXPECT_EQ(c.Lineas("SEP01234.SIN"), std::vector<std::string>{"0000000300 17/05/24 08:05 01234 20"});
  EXPECT_FALSE(c.p.Existe("SEP01234.TXT"));
  QCoreApplication::processEvents();
  EXPECT_EQ(Prueba::Editor(), editor);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* v = qobject_cast<VentanaSeparado*>(w)) {
      EXPECT_FALSE(v->Modo() == 0 && v->isVisible());
    }

  // No separation file: reported in the result, not in a box that would
  // hold an unattended session.
  std::filesystem::remove(c.p.entorno.Archivo("SEP01234.SEP"));
  c.p.Escribir("SEP01234.TXT", "0000000200 17/05/24 09:00 01234 20\r\n");
  const auto sin = SepararConVentana(c.ctx, c.estado, {"01234", "SEP01234.TXT", kFormato});
  EXPECT_FALSE(sin.ok);
  EXPECT_EQ(sin.estado, EstadoSeparacion::SinArchivoSeparacion);
  EXPECT_TRUE(c.Mensajes().empty());
  EXPECT_TRUE(c.p.Existe("SEP01234.TXT"));
}

TEST(Separado, the_progress_display_shows_the_outcome_and_cannot_be_closed_while_it_runs) {
  Prueba c;
  c.p.Escribir("SEP01234.SEP", "File:A.TXT\r\n1\r\n");
  c.p.Escribir("SEP01234.TXT", "0000000009 17/05/24 08:00 01234 20\r\n");
  c.estado.ModoSeparador = 0;
  auto* v = new VentanaSeparado(c.ctx, c.estado, PedidoSeparacion{"01234", "SEP01234.TXT", kFormato});
  v->show();
  EXPECT_FALSE(v->Grid1()->isVisible());
  EXPECT_FALSE(v->Grid2()->isVisible());
  EXPECT_TRUE(v->FpSepa()->isVisible());
  EXPECT_FALSE(v->BotonCancelar()->isEnabled());
  EXPECT_FALSE(v->BotonAceptar()->isEnabled());
  while (!c.estado.SeparacionTerminada) QCoreApplication::processEvents();
  EXPECT_EQ(v->FpSepa()->value(), 100);
  EXPECT_NE(Win1252DeQString(v->Estado()->text()).find("SEP01234.SIN"), std::string::npos);
  Capturar(*v, "separado_progreso");
  v->Descargar();
}

TEST(Separado, the_editor_shows_the_companies_and_their_cards) {
  Prueba c;
  c.p.Escribir("SEP01234.SEP",
               "7\r\nFile:C:\\NOMINA\\A.TXT\r\n100\r\n 00200 \r\nFile:B.TXT\r\n200\r\n"
               "File:C.TXT\r\nFile:D.TXT\r\n4\r\nFile:E.TXT\r\n5\r\n");
  VentanaSeparado* v = c.Editar();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(c.estado.ModoSeparador, 1);
  EXPECT_EQ(v->windowTitle(), QStringLiteral("VORNWIN - Distribuidor de registraciones"));
  EXPECT_EQ(v->Grid1()->item(0, 1)->text(), QStringLiteral("C:\\NOMINA\\A.TXT"));
  EXPECT_EQ(v->Grid1()->item(3, 1)->text(), QStringLiteral("D.TXT"));
  EXPECT_EQ(v->Grid1()->item(2, 0)->text(), QStringLiteral("3"));
  EXPECT_EQ(Filas(*v), (F{{"7", 1}, {"100", 1}, {"00200", 1}, {"200", 2}, {"4", 4}, {"", 0}}));
  EXPECT_FALSE(v->BotonAplicar()->isEnabled());
  EXPECT_FALSE(v->FpSepa()->isVisible());
  EXPECT_EQ(v->Grid2()->horizontalHeaderItem(0)->text(), QStringLiteral("Tarjeta"));
  ComprobarTitulos(*v);
  Capturar(*v, "separado_editor");

  // Opening it again only brings it to the front, also for the serial
  // written without its leading zero: the same SEP01234.SEP.
  v->Grid1()->item(1, 1)->setText(QStringLiteral("OTRO.TXT"));
  EXPECT_EQ(c.Editar(), v);
  EXPECT_EQ(c.Editar("1234"), v);
  int editores = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* e = qobject_cast<VentanaSeparado*>(w); e && e->isVisible()) ++editores;
  EXPECT_EQ(editores, 1);
  EXPECT_EQ(v->Grid1()->item(1, 1)->text(), QStringLiteral("OTRO.TXT"));
}

TEST(Separado, cards_are_typed_marked_removed_and_applied_to_the_separation_file) {
  Prueba c;
  VentanaSeparado* v = c.Editar();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(Filas(*v), (F{{"", 0}}));

  // Output files through the file dialog; Delete clears one.
  c.p.dialogos.archivos = {std::string("A.TXT"), std::string("B.TXT"), std::string("C.TXT")};
  for (int fila : {0, 1, 2}) {
    v->Grid1()->setCurrentCell(fila, 1);
    QTest::keyClick(v->Grid1(), Qt::Key_Return);
  }
  EXPECT_EQ(v->Grid1()->item(1, 1)->text(), QStringLiteral("B.TXT"));
  v->Grid1()->setCurrentCell(2, 1);
  QTest::keyClick(v->Grid1(), Qt::Key_Delete);
  EXPECT_TRUE(v->Grid1()->item(2, 1)->text().isEmpty());

  Escribir(*v, 0, "123");
  EXPECT_EQ(Filas(*v), (F{{"123", 1}, {"", 0}}));
  EXPECT_EQ(v->Grid2()->currentRow(), 1);
  Escribir(*v, 1, "456");
  Escribir(*v, 2, "789");
  Pulsar(*v, 1, 2);  // card 456 moves to company 2
  Pulsar(*v, 2, 3);  // card 789 to company 3, which has no output
  QTest::mouseClick(v->Grid2()->viewport(), Qt::LeftButton, {},
                    v->Grid2()->visualItemRect(v->Grid2()->item(0, 2)).center());
  EXPECT_EQ(Filas(*v), (F{{"123", 2}, {"456", 2}, {"789", 3}, {"", 0}}));
  Pulsar(*v, 0, 1);
  Escribir(*v, 2, "");  // an empty card removes its row
  EXPECT_EQ(Filas(*v), (F{{"123", 1}, {"456", 2}, {"", 0}}));
  Pulsar(*v, 2, 0, Qt::Key_Delete);  // the row for new cards stays
  EXPECT_EQ(Filas(*v).size(), 3u);
  Escribir(*v, 2, "-5");  // a dash first is no range: nothing changes
  EXPECT_EQ(Filas(*v), (F{{"123", 1}, {"456", 2}, {"", 0}}));

  ASSERT_TRUE(v->BotonAplicar()->isEnabled());
  QTest::mouseClick(v->BotonAplicar(), Qt::LeftButton);
  EXPECT_FALSE(v->BotonAplicar()->isEnabled());
  EXPECT_EQ(c.p.Leer("SEP01234.SEP"), "File:A.TXT\r\n123\r\nFile:B.TXT\r\n456\r\n");
}

// The card box left without a card (Esc, Tab, a dash that names no
// range) leaves the grid on the card's cell, with the keyboard: a step to
// the next column would have made the next Enter mark the row for a
// company instead of opening the box again.
TEST(Separado, the_card_box_left_without_a_card_leaves_the_grid_on_the_card) {
  struct Caso {
    const char* como;
    const char* texto;
    Qt::Key tecla;
  };
  const Caso casos[] = {{"Esc", "77", Qt::Key_Escape}, {"Tab", "77", Qt::Key_Tab}, {"no range", "-5", Qt::Key_Return}};
  Prueba c;
  VentanaSeparado* v = c.EditarActivo();
  ASSERT_NE(v, nullptr);
  Escribir(*v, 0, "123");
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.como);
    v->Grid2()->setFocus();
    Pulsar(*v, 0, 0);
    ASSERT_TRUE(v->InCard()->hasFocus());
    v->InCard()->clear();
    QTest::keyClicks(v->InCard(), QString::fromLatin1(k.texto));
    QTest::keyClick(v->InCard(), k.tecla);
    EXPECT_FALSE(v->InCard()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), v->Grid2());
    EXPECT_EQ(v->Grid2()->currentRow(), 0);
    EXPECT_EQ(v->Grid2()->currentColumn(), 0);
  }
  EXPECT_EQ(Filas(*v), (F{{"123", 1}, {"", 0}}));
}

// A key the open card box does not take (an arrow up or down, a page up
// or down) moves the grid nowhere under it: the card typed around it goes
// to the row the box was opened on, and the grid goes on from there to the
// next row, as after any card; the other row keeps its card.
TEST(Separado, a_key_the_card_box_does_not_take_leaves_the_grid_on_its_row) {
  struct Caso {
    int fila;
    Qt::Key tecla;
    F filas;
  };
  const Caso casos[] = {{0, Qt::Key_Down, {{"778", 1}, {"456", 1}, {"", 0}}},
                        {1, Qt::Key_Up, {{"123", 1}, {"778", 1}, {"", 0}}},
                        {0, Qt::Key_PageDown, {{"778", 1}, {"456", 1}, {"", 0}}},
                        {1, Qt::Key_PageUp, {{"123", 1}, {"778", 1}, {"", 0}}}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.tecla);
    Prueba c;
    VentanaSeparado* v = c.EditarActivo();
    ASSERT_NE(v, nullptr);
    Escribir(*v, 0, "123");
    Escribir(*v, 1, "456");
    v->Grid2()->setFocus();
    Pulsar(*v, k.fila, 0);
    ASSERT_TRUE(v->InCard()->hasFocus());
    v->InCard()->clear();
    QTest::keyClicks(v->InCard(), QStringLiteral("77"));
    QTest::keyClick(v->InCard(), k.tecla);
    EXPECT_TRUE(v->InCard()->isVisible());
    EXPECT_EQ(v->Grid2()->currentRow(), k.fila);
    QTest::keyClicks(v->InCard(), QStringLiteral("8"));
    QTest::keyClick(v->InCard(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v->Grid2());
    EXPECT_EQ(v->Grid2()->currentRow(), k.fila + 1);
    EXPECT_EQ(v->Grid2()->currentColumn(), 0);
    EXPECT_EQ(Filas(*v), k.filas);
  }
}

TEST(Separado, a_typed_range_adds_one_row_per_card_for_the_company_asked) {
  Prueba c;
  VentanaSeparado* v = c.Editar();
  ASSERT_NE(v, nullptr);
  Escribir(*v, 0, "9");
  c.p.dialogos.textos = {std::string("0"), std::string("x"), std::string("3")};
  Escribir(*v, 0, "200-100");  // the row edited keeps its card
  const F filas = Filas(*v);
  ASSERT_EQ(filas.size(), 1u + 101u + 1u);
  EXPECT_EQ(filas[0], (std::pair<std::string, int>{"9", 1}));
  EXPECT_EQ(filas[1], (std::pair<std::string, int>{"100", 3}));
  EXPECT_EQ(filas[101], (std::pair<std::string, int>{"200", 3}));
  EXPECT_EQ(v->Grid2()->currentRow(), 102);
  EXPECT_EQ(c.p.dialogos.preguntas.size(), 3u);  // asked until the answer was 1 to 4

  c.p.dialogos.textos = {std::string("1")};
  Escribir(*v, 0, "1-1002");
  EXPECT_EQ(c.Mensajes().back(), c.programa.shell.textos[286]);
  EXPECT_EQ(Filas(*v).size(), 103u);

  c.p.dialogos.textos = {std::nullopt};  // cancelled: nothing is added
  Escribir(*v, 0, "1-3");
  EXPECT_EQ(Filas(*v).size(), 103u);

  c.p.dialogos.textos = {std::string("2")};
  Escribir(*v, 0, "1-1001");
  EXPECT_EQ(Filas(*v).size(), 103u + 1001u);
}

TEST(Separado, sorting_goes_by_card_value_then_groups_by_company) {
  Prueba c;
  c.p.Escribir("SEP01234.SEP", "File:A.TXT\r\n30\r\nFile:B.TXT\r\n100\r\n5\r\nFile:C.TXT\r\n7\r\nFile:D.TXT\r\n1\r\n");
  VentanaSeparado* v = c.Editar();
  ASSERT_NE(v, nullptr);
  const QString porTarjeta = QStringDeWin1252(c.programa.shell.textos[287]);
  const QString porArchivo = QStringDeWin1252(c.programa.shell.textos[291]);
  EXPECT_EQ(v->BotonOrdenar()->text(), porTarjeta);
  QTest::mouseClick(v->BotonOrdenar(), Qt::LeftButton);
  EXPECT_EQ(Filas(*v), (F{{"1", 4}, {"5", 2}, {"7", 3}, {"30", 1}, {"100", 2}, {"", 0}}));
  EXPECT_EQ(v->BotonOrdenar()->text(), porArchivo);
  QTest::mouseClick(v->BotonOrdenar(), Qt::LeftButton);
  EXPECT_EQ(Filas(*v), (F{{"30", 1}, {"5", 2}, {"100", 2}, {"7", 3}, {"1", 4}, {"", 0}}));
  EXPECT_EQ(v->BotonOrdenar()->text(), porTarjeta);
  EXPECT_FALSE(v->BotonAplicar()->isEnabled());
}

TEST(Separado, closing_with_changes_asks_and_cancel_keeps_the_editor_open) {
  Prueba c;
  VentanaSeparado* v = c.Editar();
  ASSERT_NE(v, nullptr);
  c.p.dialogos.archivos = {std::string("A.TXT")};
  v->Grid1()->setCurrentCell(0, 1);
  QTest::keyClick(v->Grid1(), Qt::Key_Return);
  Escribir(*v, 0, "55");

  c.p.dialogos.respuestas = {Respuesta::Cancel};
  QTest::mouseClick(v->BotonCancelar(), Qt::LeftButton);
  QCoreApplication::processEvents();
  ASSERT_EQ(Prueba::Editor(), v);
  EXPECT_EQ(c.Mensajes().back(), c.programa.shell.textos[102]);

  c.p.dialogos.respuestas = {Respuesta::No};
  v->close();
  QCoreApplication::processEvents();
  EXPECT_EQ(Prueba::Editor(), nullptr);
  EXPECT_FALSE(c.p.Existe("SEP01234.SEP"));

  v = c.Editar();
  ASSERT_NE(v, nullptr);
  c.p.dialogos.archivos = {std::string("A.TXT")};
  v->Grid1()->setCurrentCell(0, 1);
  QTest::keyClick(v->Grid1(), Qt::Key_Return);
  Escribir(*v, 0, "55");
  c.p.dialogos.respuestas = {Respuesta::Yes};
  QTest::keyClick(v, Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_EQ(Prueba::Editor(), nullptr);
  EXPECT_EQ(c.p.Leer("SEP01234.SEP"), "File:A.TXT\r\n55\r\n");
}

// The editor's file and company questions hold nobody (a session may be
// streaming underneath): each box stays open and the answer acts when it
// comes, the file on the company's row it was asked for, the range on the
// company answered (asked again after a wrong answer).
TEST(Separado, the_file_and_the_company_are_asked_in_boxes_that_hold_nobody) {
  Prueba c;
  VentanaSeparado* v = c.Editar();
  ASSERT_NE(v, nullptr);
  auto& d = c.p.dialogos;
  d.retener = true;
  v->Grid1()->setCurrentCell(2, 1);
  QTest::keyClick(v->Grid1(), Qt::Key_Return);
  ASSERT_EQ(d.abiertas.size(), 1u);
  EXPECT_EQ(d.abiertas.front().tipo, "ElegirAbrir");
  v->Grid1()->setCurrentCell(0, 1);
  ASSERT_TRUE(d.Responder(std::optional<std::string>("C.TXT")));
  EXPECT_EQ(v->Grid1()->item(2, 1)->text(), QStringLiteral("C.TXT"));
  EXPECT_TRUE(v->Grid1()->item(0, 1)->text().isEmpty());
  EXPECT_TRUE(v->BotonAplicar()->isEnabled());

  Escribir(*v, 0, "5-7");
  ASSERT_EQ(d.abiertas.size(), 1u);
  EXPECT_EQ(d.abiertas.front().tipo, "PedirTexto");
  EXPECT_EQ(Filas(*v).size(), 1u);
  ASSERT_TRUE(d.Responder(std::optional<std::string>("9")));
  ASSERT_EQ(d.abiertas.size(), 1u);
  ASSERT_TRUE(d.Responder(std::optional<std::string>("2")));
  EXPECT_EQ(Filas(*v), (F{{"5", 2}, {"6", 2}, {"7", 2}, {"", 0}}));
}

// Closing with changes not applied inside a wait on the line (a session's)
// asks in a box that holds nobody, once however often the close comes
// meanwhile; the window stays until the answer, then closes itself having
// written (Sí) or dropped (No) them; Cancelar keeps it open, and the next
// close asks again.
TEST(Separado, the_question_about_the_changes_holds_nobody_and_the_window_closes_on_its_answer) {
  struct Caso {
    Respuesta respuesta;
    bool cerrada;
    bool escrito;
  };
  for (const Caso& caso : {Caso{Respuesta::Yes, true, true}, Caso{Respuesta::No, true, false},
                           Caso{Respuesta::Cancel, false, false}}) {
    SCOPED_TRACE(static_cast<int>(caso.respuesta));
    Prueba c;
    QPointer<VentanaSeparado> v = c.Editar();
    ASSERT_FALSE(v.isNull());
    v->Grid1()->item(0, 1)->setText(QStringLiteral("A.TXT"));
    Escribir(*v, 0, "55");
    auto& d = c.p.dialogos;
    d.retener = true;
    d.FijarDentroDeEspera([] { return true; });
    QTest::mouseClick(v->BotonCancelar(), Qt::LeftButton);
    v->close();
    QCoreApplication::processEvents();
    ASSERT_EQ(d.abiertas.size(), 1u);
    EXPECT_EQ(d.abiertas.front().tipo, "Preguntar");
    EXPECT_EQ(Prueba::Editor(), v.data());
    ASSERT_TRUE(d.Responder(caso.respuesta));
    QCoreApplication::processEvents();
    EXPECT_EQ(Prueba::Editor() == nullptr, caso.cerrada);
    EXPECT_EQ(c.p.Existe("SEP01234.SEP"), caso.escrito);
    if (caso.escrito) {
      EXPECT_EQ(c.p.Leer("SEP01234.SEP"), "File:A.TXT\r\n55\r\n");
    }
    if (caso.cerrada) continue;
    v->close();
    EXPECT_EQ(d.abiertas.size(), 1u);
  }
}

}  // namespace
}  // namespace vw
