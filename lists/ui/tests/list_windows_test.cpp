// The lists' windows offscreen: the main flows as an operator goes through
// them, and the main window's items that open them.
#include <gtest/gtest.h>

#include <QAction>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <vector>

#include "app/ui/tests/dialog_test_context.h"
#include "app/ui/tests/window_fixture.h"
#include "lists/ui/employee_list_window.h"
#include "lists/ui/events_window.h"
#include "lists/ui/list_windows.h"
#include "lists/ui/messages_window.h"
#include "lists/ui/multi_list_window.h"
#include "lists/ui/schedules_window.h"
#include "lists/ui/single_list_window.h"
#include "platform/date_time.h"
#include "platform/qt/qt_text.h"
#include "platform/runtime.h"

namespace vw {
namespace {

struct Listas : ContextoPrueba {
  explicit Listas(int idioma = kIdiomaEspanol) : ContextoPrueba(idioma) {}
  ~Listas() {
    // A window may own another top-level one (a dialog it opened): deleting
    // the first deletes the second, so each is held by a guarded pointer.
    std::vector<QPointer<QWidget>> abiertas;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<VentanaSusHab*>(w) || qobject_cast<VentanaSusHabMul*>(w) ||
          qobject_cast<VentanaEventos*>(w) || qobject_cast<VentanaMensajes*>(w) ||
          qobject_cast<VentanaSusHabNew*>(w) ||
          qobject_cast<VentanaHorarios*>(w))
        abiertas.emplace_back(w);
    for (auto& w : abiertas) delete w.data();
  }
  std::string Ruta(const char* n) const { return p.entorno.Archivo(n).string(); }
};

void Teclear(QWidget* w, const QString& texto) {
  QTest::keyClicks(w, texto);
  QTest::keyClick(w, Qt::Key_Return);
}

template <typename V>
V* Unica() {
  V* encontrada = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* v = qobject_cast<V*>(w); v && v->isVisible()) encontrada = v;
  return encontrada;
}

TEST(SusHabWindow, cards_typed_and_saved_as_a_suspended_list) {
  Listas c;
  auto* v = qobject_cast<VentanaSusHab*>(MenuListaTarjetas(c.ctx, TipoLista::Suspendidos));
  ASSERT_NE(v, nullptr);
  QCoreApplication::processEvents();
  EXPECT_EQ(v->windowTitle(), QStringLiteral("Archivo de suspendidos"));
  EXPECT_FALSE(v->Accion("menuRelacionarLegajos")->isVisible());
  EXPECT_FALSE(v->Accion("menuMultiplesTablas")->isVisible());
  EXPECT_TRUE(v->Accion("MOctoduvo")->isVisible());
  EXPECT_EQ(c.programa.shell.OperacionActual, "ABMSUS");
  Teclear(v->Tarjeta(), QStringLiteral("00123"));
  Teclear(v->Tarjeta(), QStringLiteral("5-1"));
  Teclear(v->Tarjeta(), QStringLiteral("1234567890123"));
  EXPECT_EQ(v->Tarjeta()->text(), QStringLiteral("1234567890123"));  // kept, selected
  ASSERT_EQ(v->Lista()->count(), 6);
  EXPECT_EQ(v->Lista()->item(5)->text(), QStringLiteral("         123"));
  EXPECT_EQ(v->Marco()->title(), QStringLiteral("Sin nombre"));
  c.p.dialogos.archivos.push_back(c.Ruta("nueva.sus"));
  v->Accion("Gcomo")->trigger();
  EXPECT_EQ(v->Marco()->title(), QStringLiteral("nueva.sus"));
  EXPECT_EQ(c.p.Leer("nueva.sus").substr(0, 14), "000000000001\r\n");
  Capturar(*v, "sushab");
  // Esc in the emptied card box of a saved list closes without a question.
  v->Tarjeta()->clear();
  QTest::keyClick(v->Tarjeta(), Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_EQ(Unica<VentanaSusHab>(), nullptr);
  EXPECT_TRUE(c.p.dialogos.preguntas.empty() || c.p.dialogos.preguntas.back().tipo != "MsgBox");
}

TEST(SusHabWindow, a_file_with_table_headers_opens_in_the_four_table_window) {
  Listas c;
  c.p.Escribir("multi.hab", "5\r\n7\r\nT2\r\n9\r\n");
  AbrirEditorLista(c.ctx, TipoLista::Habilitados, EditorLista::TablaUnica, "multi.hab");
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(Unica<VentanaSusHab>(), nullptr);
  auto* m = Unica<VentanaSusHabMul>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->objectName(), QStringLiteral("SusHabMul"));
  ASSERT_EQ(m->Tabla(0)->count(), 2);
  EXPECT_EQ(m->Tabla(2)->item(0)->text(), QStringLiteral("         9"));
  EXPECT_TRUE(m->Tabla(0)->isEnabled());
  EXPECT_FALSE(m->Tabla(2)->isEnabled());
  // A click on a table's title selects it; a typed card goes there.
  QTest::mouseClick(m->TituloTabla(3), Qt::LeftButton);
  Teclear(m->Tarjeta(), QStringLiteral("42"));
  EXPECT_EQ(m->Tabla(3)->count(), 1);
  EXPECT_TRUE(m->Boton("Aplicar")->isEnabled());
  Capturar(*m, "sushabmul");
  QTest::mouseClick(m->Boton("Aceptar"), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(c.p.Leer("multi.hab"),
            "T0\r\n0000000005\r\n0000000007\r\nT1\r\nT2\r\n0000000009\r\nT3\r\n0000000042\r\n");
  EXPECT_EQ(Unica<VentanaSusHabMul>(), nullptr);
}

TEST(SusHabWindow, octo_duvo_hands_over_to_the_eight_table_window) {
  Listas c;
  auto* v = qobject_cast<VentanaSusHab*>(MenuListaTarjetas(c.ctx, TipoLista::Habilitados));
  ASSERT_NE(v, nullptr);
  QCoreApplication::processEvents();
  v->Accion("MOctoduvo")->trigger();
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(Unica<VentanaSusHab>(), nullptr);
  auto* o = Unica<VentanaSusHabMul>();
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->objectName(), QStringLiteral("SusHabOcto"));
  EXPECT_EQ(o->TituloTabla(1)->text(), QStringLiteral("Tabla 1"));
  EXPECT_EQ(o->TituloTabla(8)->text(), QStringLiteral("Tabla 8"));
  // Usable after New only; with no table chosen a card goes to table 1.
  o->Accion("Nuevo")->trigger();
  Teclear(o->Tarjeta(), QStringLiteral("42"));
  ASSERT_EQ(o->Tabla(1)->count(), 1);
  EXPECT_TRUE(o->TituloTabla(1)->font().bold());
  QTest::mouseClick(o->TituloTabla(6), Qt::LeftButton);
  Teclear(o->Tarjeta(), QStringLiteral("100-102"));
  EXPECT_EQ(o->Tabla(6)->count(), 3);
  Capturar(*o, "sushabocto");
  c.p.dialogos.archivos.push_back(c.Ruta("ocho.hab"));
  o->Accion("Gcomo")->trigger();
  EXPECT_EQ(c.p.Leer("ocho.hab"),
            "T1\r\n0000000042\r\nT2\r\nT3\r\nT4\r\nT5\r\nT6\r\n0000000100\r\n0000000101\r\n0000000102\r\n"
            "T7\r\nT8\r\n");
  EXPECT_FALSE(o->Boton("Aplicar")->isEnabled());
}

TEST(SusHabNewWindow, employees_marked_by_their_cards_and_saved) {
  Listas c;
  c.p.Escribir("Emples00.TXT", "0000000123Perez Juan                     \r\n0000004567Gomez Ana\r\n");
  c.p.Escribir("Emples01.TXT", "1234567890Diaz Luis\r\n");
  c.p.Escribir("reloj.hab", "00000123\r\n00009999\r\n");
  c.programa.shell.ajustes.UsaLegaSH = true;
  auto* v = qobject_cast<VentanaSusHabNew*>(EditarListaDelReloj(c.ctx, c.Ruta("reloj.hab")));
  ASSERT_NE(v, nullptr);
  QCoreApplication::processEvents();
  EXPECT_EQ(v->windowTitle(), QStringLiteral("Archivo de habilitados"));
  ASSERT_EQ(v->Grid()->rowCount(), 3);
  EXPECT_EQ(v->Grid()->item(0, 1)->text(), QStringLiteral("Perez Juan"));
  EXPECT_EQ(v->Grid()->item(0, 2)->text(), QStringLiteral("X"));
  EXPECT_EQ(v->Grid()->item(1, 2)->text(), QString());
  EXPECT_FALSE(v->Accion("Guardar")->isEnabled());
  // A double click on the mark column toggles it; elsewhere nothing.
  auto dobleClic = [v](int fila, int columna) {
    const QRect r = v->Grid()->visualRect(v->Grid()->model()->index(fila, columna));
    QTest::mouseClick(v->Grid()->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(v->Grid()->viewport(), Qt::LeftButton, {}, r.center());
  };
  dobleClic(2, 2);
  dobleClic(1, 1);
  EXPECT_EQ(v->Grid()->item(2, 2)->text(), QStringLiteral("X"));
  EXPECT_EQ(v->Grid()->item(1, 2)->text(), QString());
  EXPECT_TRUE(v->Accion("Guardar")->isEnabled());
  Capturar(*v, "sushabnew");
  v->Accion("Guardar")->trigger();
  // The card that no employee has is gone; a ten-digit card keeps its last eight.
  EXPECT_EQ(c.p.Leer("reloj.hab"), "00000123\r\n34567890\r\n");
  // "No relacionar legajos" goes back to the single-table window for good.
  v->Accion("menuNoLegajos")->trigger();
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(Unica<VentanaSusHabNew>(), nullptr);
  EXPECT_NE(Unica<VentanaSusHab>(), nullptr);
  EXPECT_FALSE(c.programa.shell.ajustes.UsaLegaSH);
}

TEST(EventosWindow, a_bell_added_with_the_keyboard) {
  Listas c;
  auto* v = qobject_cast<VentanaEventos*>(MenuEventos(c.ctx));
  ASSERT_NE(v, nullptr);
  QCoreApplication::processEvents();
  EXPECT_EQ(v->windowTitle(), QStringDeWin1252("VORNWIN - Programaci\xF3n de eventos"));
  QTest::keyClick(v->Grid(), Qt::Key_Insert);
  ASSERT_TRUE(v->PickerEventos()->isVisible());
  EXPECT_EQ(v->PickerEventos()->currentRow(), 1);
  QTest::keyClick(v->PickerEventos(), Qt::Key_Return);
  QTest::keyClick(v->Grid(), Qt::Key_Return);
  ASSERT_TRUE(v->PickerDias()->isVisible());
  QTest::keyClick(v->PickerDias(), Qt::Key_Return);
  QTest::keyClick(v->Grid(), Qt::Key_Return);
  ASSERT_TRUE(v->CajaHora()->isVisible());
  v->CajaHora()->clear();
  QTest::keyClicks(v->CajaHora(), QStringLiteral("730"));
  ASSERT_TRUE(v->CajaDuracion()->isVisible());
  QTest::keyClick(v->CajaDuracion(), Qt::Key_Return);
  ASSERT_GE(v->Grid()->rowCount(), 2);
  EXPECT_EQ(v->Grid()->item(0, 4)->text(), QStringLiteral("8A073010"));
  EXPECT_EQ(v->Grid()->item(0, 2)->text(), QStringLiteral("07:30"));
  EXPECT_EQ(v->Grid()->item(0, 3)->text(), QStringLiteral("10"));
  Capturar(*v, "eventos");
  // Closing asks; Yes leads to the save dialog.
  c.p.dialogos.respuestas.push_back(Respuesta::Yes);
  c.p.dialogos.archivos.push_back(c.Ruta("uno.evn"));
  v->close();
  QCoreApplication::processEvents();
  EXPECT_EQ(c.p.Leer("uno.evn"), "8A073010\r\n");
}

// A new bell's row up to its time box, with the keyboard.
VentanaEventos* HastaLaHora(Listas& c) {
  auto* v = qobject_cast<VentanaEventos*>(MenuEventos(c.ctx));
  if (v == nullptr) return nullptr;
  QCoreApplication::processEvents();
  QTest::keyClick(v->Grid(), Qt::Key_Insert);
  QTest::keyClick(v->PickerEventos(), Qt::Key_Return);
  QTest::keyClick(v->Grid(), Qt::Key_Return);
  QTest::keyClick(v->PickerDias(), Qt::Key_Return);
  QTest::keyClick(v->Grid(), Qt::Key_Return);
  return v;
}

TEST(EventosWindow, a_time_typed_wrong_is_refused_and_typed_again) {
  Listas c;
  VentanaEventos* v = HastaLaHora(c);
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(v->CajaHora()->isVisible());
  v->CajaHora()->clear();
  QTest::keyClicks(v->CajaHora(), QStringLiteral("12ab"));
  // Refused with a message; the box stays with what was typed, selected.
  EXPECT_EQ(c.Mensajes().back(), "Hora inv\xE1lida: escriba hh:mm, de 00:00 a 23:59.");
  EXPECT_TRUE(v->CajaHora()->isVisible());
  EXPECT_EQ(v->CajaHora()->selectedText(), QStringLiteral("12:ab"));
  EXPECT_EQ(v->Grid()->item(0, 4)->text(), QStringLiteral("8Ahhhhdd"));
  EXPECT_TRUE(v->Grid()->item(0, 2)->text().isEmpty());
  Capturar(*v, "eventos_hora_invalida");
  QTest::keyClicks(v->CajaHora(), QStringLiteral("1230"));
  EXPECT_EQ(v->Grid()->item(0, 4)->text(), QStringLiteral("8A1230dd"));
  EXPECT_TRUE(v->CajaDuracion()->isVisible());
}

// The time box takes the colon the operator types as well as the one it
// puts itself: "07:30" is taken as "0730" and "730" are, each key shown as
// the box shapes it.
TEST(EventosWindow, a_time_typed_with_or_without_its_colon_is_taken) {
  const struct {
    const char* teclas;
    std::vector<std::string> pasos;
  } casos[] = {
      {"07:30", {"0", "07:", "07:", "07:3", "07:30"}},
      {"7:30", {"07:", "07:", "07:3", "07:30"}},
      {"0730", {"0", "07:", "07:3", "07:30"}},
      {"730", {"07:", "07:3", "07:30"}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.teclas);
    Listas c;
    VentanaEventos* v = HastaLaHora(c);
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->CajaHora()->isVisible());
    v->CajaHora()->clear();
    std::vector<std::string> pasos;
    for (const char* t = caso.teclas; *t != '\0'; ++t) {
      QTest::keyClicks(v->CajaHora(), QString(QLatin1Char(*t)));
      pasos.push_back(v->CajaHora()->text().toStdString());
    }
    EXPECT_EQ(pasos, caso.pasos);
    EXPECT_TRUE(c.Mensajes().empty()) << c.Mensajes().front();
    // Taken at five characters: the bell goes on to its duration.
    EXPECT_FALSE(v->CajaHora()->isVisible());
    EXPECT_TRUE(v->CajaDuracion()->isVisible());
    EXPECT_EQ(v->Grid()->item(0, 2)->text(), QStringLiteral("07:30"));
    EXPECT_EQ(v->Grid()->item(0, 4)->text(), QStringLiteral("8A0730dd"));
  }
}

// The day picker is wide enough for its longest day in the window's
// language, and high enough for its nine days: no scroll bar, nothing cut.
TEST(EventosWindow, the_day_picker_shows_every_day_whole) {
  for (int idioma : {kIdiomaEspanol, kIdiomaPortugues, kIdiomaIngles}) {
    SCOPED_TRACE(NombreIdioma(idioma));
    Listas c(idioma);
    auto* v = qobject_cast<VentanaEventos*>(MenuEventos(c.ctx));
    ASSERT_NE(v, nullptr);
    QCoreApplication::processEvents();
    QTest::keyClick(v->Grid(), Qt::Key_Insert);
    QTest::keyClick(v->PickerEventos(), Qt::Key_Return);
    QTest::keyClick(v->Grid(), Qt::Key_Return);
    QListWidget* dias = v->PickerDias();
    ASSERT_TRUE(dias->isVisible());
    ASSERT_EQ(dias->count(), 9);
    for (int i = 0; i < dias->count(); ++i) {
      const QRect r = dias->visualItemRect(dias->item(i));
      const int texto = dias->fontMetrics().horizontalAdvance(dias->item(i)->text());
      EXPECT_GE(dias->viewport()->width(), texto) << dias->item(i)->text().toStdString();
      EXPECT_LE(r.bottom(), dias->viewport()->height()) << dias->item(i)->text().toStdString();
    }
    EXPECT_GE(dias->viewport()->width(), dias->sizeHintForColumn(0));
    EXPECT_FALSE(dias->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(dias->verticalScrollBar()->isVisible());
    EXPECT_LE(dias->geometry().right(), v->width());
    Capturar(*v, std::string("eventos_dias_") + NombreIdioma(idioma));
    QTest::keyClick(dias, Qt::Key_Return);
    EXPECT_EQ(v->Grid()->item(0, 1)->text(), dias->item(0)->text());
  }
}

// The events file's line behind each row of the grid, the blank row's too.
std::vector<std::string> Registros(VentanaEventos& v) {
  std::vector<std::string> r;
  for (int f = 0; f < v.Grid()->rowCount(); ++f)
    r.push_back(v.Grid()->item(f, 4) ? Win1252DeQString(v.Grid()->item(f, 4)->text()) : "");
  return r;
}

// Three bells; the day picker or the time box opened over the second
// (08:00), then the grid changed under it before it took anything. What
// the box takes goes to the bell it was opened for while that bell keeps
// its row, and to none once a row went at or above it: the box has closed.
TEST(EventosWindow, a_box_over_a_bell_acts_on_that_bell_or_on_none) {
  struct Caso {
    const char* que;
    int columna;  // 1: the day picker; 2: the time box
    std::function<void(VentanaEventos&)> hacer;
    bool abierta;
    std::vector<std::string> registros;
  };
  auto clic = [](VentanaEventos& v, int fila, int columna) {
    QTest::mouseClick(v.Grid()->viewport(), Qt::LeftButton, {},
                      v.Grid()->visualItemRect(v.Grid()->item(fila, columna)).center());
  };
  const Caso casos[] = {
      {"the bell above deleted with Delete", 2,
       [&](VentanaEventos& v) {
         clic(v, 0, 0);
         QTest::keyClick(v.Grid(), Qt::Key_Delete);
       },
       false, {"8A080010", "8A090010", ""}},
      {"its own bell deleted with Eliminar", 1,
       [](VentanaEventos& v) { QTest::mouseClick(v.BotonEliminar(), Qt::LeftButton); }, false,
       {"8A073010", "8A090010", ""}},
      {"the time box opened over the bell above", 1,
       [&](VentanaEventos& v) {
         clic(v, 0, 2);
         QTest::keyClick(v.Grid(), Qt::Key_Return);
         ASSERT_TRUE(v.CajaHora()->isVisible());
       },
       true, {"8A073010", "0A080010", "8A090010", ""}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.que);
    Listas c;
    c.p.Escribir("UNO.EVN", "8A073010\r\n8A080010\r\n8A090010\r\n");
    auto* v = qobject_cast<VentanaEventos*>(MenuEventos(c.ctx, "UNO.EVN"));
    ASSERT_NE(v, nullptr);
    v->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(v));
    v->Grid()->setFocus();
    v->Grid()->setCurrentCell(1, k.columna);
    QTest::keyClick(v->Grid(), Qt::Key_Return);
    QWidget* caja = k.columna == 1 ? static_cast<QWidget*>(v->PickerDias()) : v->CajaHora();
    ASSERT_TRUE(caja->isVisible());
    k.hacer(*v);
    EXPECT_EQ(caja->isVisible(), k.abierta);
    // What the box takes: the day "Domingo" picked, or 11:11 typed.
    if (k.columna == 1) {
      v->PickerDias()->setCurrentRow(2);
      QTest::keyClick(v->PickerDias(), Qt::Key_Return);
    } else {
      v->CajaHora()->clear();
      QTest::keyClicks(v->CajaHora(), QStringLiteral("1111"));
    }
    EXPECT_EQ(Registros(*v), k.registros);
  }
}

TEST(SusHabWindow, the_clocks_editor_opens_a_clocks_list_by_its_name) {
  Listas c;
  c.p.Escribir("RELOJ1.SUS", "000000000007\r\n");
  auto* v = qobject_cast<VentanaSusHab*>(EditarListaDelReloj(c.ctx, "RELOJ1.SUS"));
  ASSERT_NE(v, nullptr);
  QCoreApplication::processEvents();
  EXPECT_EQ(v->windowTitle(), QStringLiteral("Archivo de suspendidos"));
  ASSERT_EQ(v->Lista()->count(), 1);
  v->close();
  auto* h = qobject_cast<VentanaSusHab*>(EditarListaDelReloj(c.ctx, "reloj1.hab"));
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->windowTitle(), QStringLiteral("Archivo de habilitados"));
  h->close();
  // An open events editor keeps its own file.
  auto* e = MenuEventos(c.ctx, "UNO.EVN");
  QCoreApplication::processEvents();
  EXPECT_EQ(MenuEventos(c.ctx, "OTRO.EVN"), e);
  EXPECT_EQ(qobject_cast<VentanaEventos*>(e)->Editor().Archivo(), "UNO.EVN");
}

TEST(MensajesWindow, a_text_typed_is_centred_and_applied) {
  Listas c;
  auto* v = qobject_cast<VentanaMensajes*>(MenuMensajes(c.ctx));
  ASSERT_NE(v, nullptr);
  QCoreApplication::processEvents();
  EXPECT_EQ(v->windowTitle(), QStringDeWin1252("VORNWIN - Programaci\xF3n de mensajes"));
  EXPECT_FALSE(v->Boton("Aplicar")->isEnabled());
  QTest::keyClick(v->ListaMensajes(), Qt::Key_Return);
  ASSERT_TRUE(v->Entrada()->isVisible());
  Teclear(v->Entrada(), QStringLiteral("HOLA"));
  EXPECT_EQ(v->ListaMensajes()->item(0, 1)->text(), QStringLiteral("        HOLA        "));
  EXPECT_TRUE(v->Asignaciones(1)->isEnabled());
  // A card for message 1.
  c.p.dialogos.textos.push_back(std::string("4521"));
  v->Asignaciones(1)->setCurrentCell(0, 0);
  QTest::keyClick(v->Asignaciones(1), Qt::Key_Return);
  EXPECT_EQ(v->Asignaciones(1)->rowCount(), 2);
  Capturar(*v, "mensajes");
  QTest::mouseClick(v->Boton("Aplicar"), Qt::LeftButton);
  EXPECT_EQ(c.programa.shell.ajustes.MensajesReloj[1], "HOLA");
  EXPECT_FALSE(v->Boton("Aplicar")->isEnabled());
  QTest::mouseClick(v->Boton("Aceptar"), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(Unica<VentanaMensajes>(), nullptr);
}

TEST(MensajesWindow, a_card_and_a_day_picked_after_a_text_go_to_that_message) {
  Listas c;
  auto* v = qobject_cast<VentanaMensajes*>(MenuMensajes(c.ctx));
  ASSERT_NE(v, nullptr);
  v->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(v));
  // Message 2's text, confirmed with Enter as the operator does.
  v->ListaMensajes()->setCurrentCell(1, 1);
  QTest::keyClick(v->ListaMensajes(), Qt::Key_Return);
  ASSERT_TRUE(v->Entrada()->hasFocus());
  Teclear(v->Entrada(), QStringLiteral("HOLA"));
  // What is shown is what is edited: message 2 stays highlighted and its
  // grid is the one shown and enabled.
  EXPECT_EQ(v->ListaMensajes()->currentRow(), 1);
  EXPECT_EQ(v->Seleccionado(), 2);
  EXPECT_TRUE(v->Asignaciones(2)->isVisible());
  EXPECT_TRUE(v->Asignaciones(2)->isEnabled());
  EXPECT_FALSE(v->Asignaciones(3)->isVisible());
  // A card, then the to date (End: 90 days from today) for it.
  c.p.dialogos.textos.push_back(std::string("4521"));
  v->Asignaciones(2)->setCurrentCell(0, 0);
  QTest::keyClick(v->Asignaciones(2), Qt::Key_Return);
  v->Asignaciones(2)->setCurrentCell(0, 2);
  QTest::keyClick(v->Asignaciones(2), Qt::Key_Return);
  ASSERT_TRUE(v->Calendario()->isVisible());
  QTest::keyClick(v->Calendario(), Qt::Key_End);
  const FechaHora hoy = c.p.entorno.tiempo.Ahora();
  const std::string dentro90 = Format(FechaDeNumeroDia(NumeroDia(hoy.anio, hoy.mes, hoy.dia) + 90), "dd/MM/yyyy");
  ASSERT_EQ(v->Editor().Filas(2).size(), 2u);
  EXPECT_EQ(v->Editor().Filas(2)[0].tarjeta, "4521");
  EXPECT_EQ(v->Editor().Filas(2)[0].hasta, dentro90);
  EXPECT_EQ(v->Asignaciones(2)->item(0, 2)->text(), QString::fromStdString(dentro90));
  EXPECT_EQ(v->Editor().Filas(3).size(), 1u);  // the next message got nothing
  Capturar(*v, "mensajes_asignacion");
}

// A key the open text box does not take (an arrow up or down, a page up
// or down) moves the list of messages nowhere under it: the text typed
// around it goes to the message the box was opened over, which stays the
// current one; the messages beside it keep theirs.
TEST(MensajesWindow, a_key_the_text_box_does_not_take_leaves_the_list_on_its_message) {
  Listas c;
  auto* v = qobject_cast<VentanaMensajes*>(MenuMensajes(c.ctx));
  ASSERT_NE(v, nullptr);
  v->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(v));
  QTableWidget* lista = v->ListaMensajes();
  for (const Qt::Key tecla : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp}) {
    SCOPED_TRACE(tecla);
    lista->setCurrentCell(1, 1);
    QTest::keyClick(lista, Qt::Key_Return);
    ASSERT_TRUE(v->Entrada()->hasFocus());
    QTest::keyClicks(v->Entrada(), QStringLiteral("HO"));
    QTest::keyClick(v->Entrada(), tecla);
    EXPECT_TRUE(v->Entrada()->isVisible());
    EXPECT_EQ(lista->currentRow(), 1);
    QTest::keyClicks(v->Entrada(), QStringLiteral("LA"));
    QTest::keyClick(v->Entrada(), Qt::Key_Return);
    EXPECT_EQ(lista->currentRow(), 1);
    EXPECT_EQ(v->Seleccionado(), 2);
    EXPECT_EQ(Trim(v->Editor().Texto(2)), "HOLA");
    for (const int k : {1, 3}) EXPECT_EQ(Trim(v->Editor().Texto(k)), "") << k;
  }
}

TEST(HorariosWindow, a_monday_typed_and_accepted) {
  Listas c;
  auto* v = qobject_cast<VentanaHorarios*>(MenuHorarios(c.ctx));
  ASSERT_NE(v, nullptr);
  QCoreApplication::processEvents();
  EXPECT_EQ(v->windowTitle(), QStringDeWin1252("VORNWIN - Configuraci\xF3n de horarios"));
  EXPECT_EQ(v->Grid()->horizontalHeaderItem(0)->text(), QStringLiteral("Horario 1"));
  EXPECT_FALSE(v->Tarjetas()->isEnabled());
  c.p.dialogos.textos = {std::string("Admin"), std::string("8:00 12:00 14:00 18:00"), std::nullopt};
  v->Grid()->setCurrentCell(0, 0);
  QTest::keyClick(v->Grid(), Qt::Key_Return);
  EXPECT_EQ(v->Grid()->item(0, 0)->text(), QStringLiteral("08:00 12:00 14:00 18:00"));
  EXPECT_EQ(v->Grid()->horizontalHeaderItem(0)->text(), QStringLiteral("Horario 1: Admin"));
  Capturar(*v, "horarios");
  QTest::mouseClick(v->Boton("Aceptar"), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(Unica<VentanaHorarios>(), nullptr);
  EXPECT_TRUE(c.p.Existe("Horarios.dat"));
  EXPECT_TRUE(c.p.Existe("HorXCard.dat"));
}

TEST(ListsInProgram, the_archivos_items_are_enabled_and_open_their_windows) {
  ProgramaPrueba t;
  t.P().Escribir("VornWin.ini", "[Idioma]\r\nSP\r\n\r\n[Firmware]\r\n00900=VORN\r\n00901=KORAXL\r\n\r\n");
  t.P().Escribir("VornW.cfg", "00900^1^9600^^REGIS.TXT^^^0^0^Uno^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");
  t.aplicacion->menus().PuertaClave = [] { return true; };
  ASSERT_EQ(t.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  t.Ventana().ActualizarHabilitados();
  struct Caso {
    const char* accion;
    const char* ventana;
  };
  for (const Caso& k : {Caso{"MenuSuspendidos", "SusHab"}, Caso{"MenuHabilitados", "SusHab"},
                        Caso{"MenuEventos", "Eventos"}, Caso{"MenuMensajes", "Mensajes"},
                        Caso{"MenuHorarios", "Horarios"}}) {
    SCOPED_TRACE(k.accion);
    QAction* a = t.Ventana().Accion(QString::fromLatin1(k.accion));
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->isEnabled());
    a->trigger();
    QCoreApplication::processEvents();
    QWidget* w = VentanaAbierta(QString::fromLatin1(k.ventana));
    ASSERT_NE(w, nullptr);
    w->close();
    QCoreApplication::processEvents();
  }
}

}  // namespace
}  // namespace vw
