// The fingerprint administration window acts on the person it shows and
// names, driven as the operator drives it: the detail of a person after
// an enrolment of another, the name editor after another person was looked
// at, a save the module does not answer. Each time the template files on
// disk (HUELLAS and HUELLAS/BACK) and the module's templates are read
// before and after.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fingerprint/names_file.h"
#include "fingerprint/ui/tests/abm_huellas_bench.h"
#include "platform/qt/qt_text.h"

namespace vw::prueba {
namespace {

using Banco = BancoActual;
using Usuarios = std::map<uint32_t, std::vector<std::string>>;

// A person's file, main copy and backup.
struct Copias {
  std::string principal, respaldo;
  bool operator==(const Copias&) const = default;
};
Copias Leer(Banco& b, int64_t id) {
  return {b.Disco(id), b.p.Leer("HUELLAS/BACK/" + huella::NombreArchivoHuella(id))};
}
huella::IdeEnMemoria Persona(Banco& b, int64_t id) {
  huella::IdeEnMemoria p;
  huella::ArchivosHuella(b.p.carpeta.Ruta()).CargarIdeEnMemoria(id, p);
  return p;
}

// Person 10 with the templates `diez` and 11 with `once` in sensor 1's
// module and on disk, and the window opened on the clock; null when it
// did not open.
VentanaABMHuellas* DiezYOnce(Banco& b, const std::vector<std::string>& diez, const std::vector<std::string>& once) {
  if (!b.Abrir(0, 1, [&](sim::ConfiguracionReloj& r) { r.modulos[0].usuarios = {{10, diez}, {11, once}}; }))
    return nullptr;
  b.Archivo(10, "DIEZ", diez);
  b.Archivo(11, "ONCE", once);
  return b.Ventana();
}

// DiezYOnce with 2 and 3 templates, the window made the active one, as a
// click on it does; null when it did not open or become active.
VentanaABMHuellas* DiezYOnceActiva(Banco& b) {
  VentanaABMHuellas* v = DiezYOnce(b, Plantillas(100, 2), Plantillas(110, 3));
  if (v == nullptr) return nullptr;
  v->activateWindow();
  return QTest::qWaitForWindowActive(v) ? v : nullptr;
}

// The disk list shown, and the detail of the person on row `fila` opened
// with "Ver huellas de esta persona".
QTableWidget* Detalle(VentanaABMHuellas* v, int fila) {
  v->SSTab1()->setCurrentIndex(2);
  QCoreApplication::processEvents();
  v->Grid(1)->setCurrentCell(fila, 0);
  v->Boton("VerHuellasDePersona")->click();
  return v->Grid(2);
}

// Person 11's detail (row 1 of the disk list) shown, and the finger chooser
// over it; null when the detail does not show person 11.
QComboBox* ElegidorDeOnce(VentanaABMHuellas* v) {
  const QTableWidget* t = Detalle(v, 1);
  if (t->item(0, 0) == nullptr || t->item(0, 0)->text() != QStringLiteral("ONCE (11)")) return nullptr;
  return v->findChild<QComboBox*>(QStringLiteral("SelDedo"));
}

TEST(VentanaHuellasPersonaMostrada, after_an_enrolment_of_another_person_the_detail_s_buttons_act_on_the_person_shown) {
  Banco b;
  const auto diez = Plantillas(100, 2), once = Plantillas(110, 3);
  VentanaABMHuellas* v = DiezYOnce(b, diez, once);
  ASSERT_NE(v, nullptr);

  // Tab 2: person 11's detail. Tab 0: person 10 enrolled, which succeeds.
  QTableWidget* t = Detalle(v, 1);
  ASSERT_EQ(t->item(0, 0)->text(), QStringLiteral("ONCE (11)"));
  v->SSTab1()->setCurrentIndex(0);
  v->PerId()->setText(QStringLiteral("10"));
  v->PerData0()->setText(QStringLiteral("DIEZ"));
  b.p.dialogos.preguntas.clear();
  v->Boton("Enrolar")->click();
  ASSERT_EQ(Textos(b.p.dialogos), std::vector<std::string>{"Calidad de enrolamiento =  90"});
  ASSERT_EQ(Persona(b, 10).CantidadTemplates(), 3);
  const Copias h10 = Leer(b, 10);
  const Usuarios modulo = b.Modulo();

  // Back on tab 2 the detail still shows person 11.
  v->SSTab1()->setCurrentIndex(2);
  QCoreApplication::processEvents();
  ASSERT_TRUE(t->isVisible());
  EXPECT_EQ(t->item(0, 0)->text(), QStringLiteral("ONCE (11)"));
  EXPECT_EQ(v->PersonaMostrada(), std::optional<int64_t>(11));

  // "Cambiar dedo": template 2's finger becomes "Indice izquierdo" (3).
  t->setCurrentCell(2, 1);
  emit t->cellDoubleClicked(2, 1);
  auto* selDedo = v->findChild<QComboBox*>(QStringLiteral("SelDedo"));
  ASSERT_NE(selDedo, nullptr);
  emit selDedo->activated(3);
  EXPECT_EQ(Persona(b, 11).Dedos, "032");
  EXPECT_EQ(t->item(2, 1)->text(), QStringLiteral("Indice izquierdo"));

  // "Borrar esta huella del disco" on template 1, Yes.
  Presionar(t, 1, 0);
  b.p.dialogos.respuestas = {Respuesta::Yes};
  v->Boton("borrar")->click();
  const huella::IdeEnMemoria p11 = Persona(b, 11);
  EXPECT_EQ(p11.Cantidad, "02");
  EXPECT_EQ(p11.Dedos, "32");
  EXPECT_EQ(p11.Templates, once[1] + "\n" + once[2] + "\n");
  EXPECT_EQ(Leer(b, 11).respaldo, Leer(b, 11).principal);
  EXPECT_EQ(Leer(b, 10), h10) << "the person enrolled keeps its 3 templates";
  // The view stays on person 11, as its file now is.
  EXPECT_EQ(t->item(0, 0)->text(), QStringLiteral("ONCE (11)"));
  EXPECT_EQ(t->rowCount(), 3);
  EXPECT_EQ(v->PersonaMostrada(), std::optional<int64_t>(11));
  b.Foto(v, "detalle_tras_enrolar_otro.png");

  // "Verificar  Huella Seleccionada" on template 1 (person 11's second),
  // the finger placed being that one: the module checks 11's template.
  b.simulador.ConModulo("00123", 0, [&](sim::ModuloSimulado& m) {
    sim::Colocacion c;
    c.templateDedo = once[1];
    m.Colocar(c);
  });
  t->setCurrentCell(1, 0);
  v->Boton("VeriDedo")->click();
  EXPECT_EQ(v->PerId()->text(), QStringLiteral("11"));
  EXPECT_EQ(v->PerData0()->text(), QStringLiteral("ONCE"));
  EXPECT_EQ(v->Situacion()->text(), QStringLiteral("HUELLA CORRECTA"));
  EXPECT_EQ(b.Modulo(), modulo) << "the check leaves nothing in the module";
  v->Cerrar();
  b.simulador.Detener();
}

// Persons 10, 11 and 12 on disk, with 1, 3 and 2 templates; the window
// opened with the clock chosen.
const std::vector<std::string> kDoce = Plantillas(120, 2);
VentanaABMHuellas* ConTresPersonas(Banco& b) {
  if (!b.Abrir(0, 1)) return nullptr;
  b.Archivo(10, "DIEZ", Plantillas(100, 1));
  b.Archivo(11, "ONCE", Plantillas(110, 3));
  b.Archivo(12, "DOCE", kDoce);
  return b.Ventana();
}

TEST(VentanaHuellasPersonaMostrada, a_rename_after_another_person_was_looked_at_changes_only_the_person_edited) {
  Banco b;
  VentanaABMHuellas* v = ConTresPersonas(b);
  ASSERT_NE(v, nullptr);
  const auto& doce = kDoce;
  const Copias h11 = Leer(b, 11), h12 = Leer(b, 12);
  v->SSTab1()->setCurrentIndex(2);
  QCoreApplication::processEvents();
  QTableWidget* d = v->Grid(1);
  ASSERT_EQ(d->rowCount(), 3);

  // Double-click on 12's name: the editor opens. Then row 11, "Ver huellas
  // de esta persona", "Ver todas las huellas en disco"; "NUEVO DOCE", Enter.
  d->setCurrentCell(2, 1);
  emit d->cellDoubleClicked(2, 1);
  auto* editor = v->findChild<QLineEdit*>(QStringLiteral("EditNom"));
  ASSERT_TRUE(editor->isVisible());
  d->setCurrentCell(1, 0);
  v->Boton("VerHuellasDePersona")->click();
  ASSERT_EQ(v->Grid(2)->item(0, 0)->text(), QStringLiteral("ONCE (11)"));
  v->Boton("Volver")->click();
  ASSERT_TRUE(editor->isVisible());
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("NUEVO DOCE"));
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_FALSE(editor->isVisible());

  // 12's files: the new name and 12's own 2 templates; 11's untouched.
  const Copias ahora = Leer(b, 12);
  EXPECT_EQ(ahora.principal.substr(0, 30), huella::NombreDeArchivo("NUEVO DOCE"));
  EXPECT_EQ(ahora.principal.substr(30), h12.principal.substr(30));
  EXPECT_EQ(ahora.respaldo, ahora.principal);
  EXPECT_EQ(Persona(b, 12).Templates, doce[0] + "\n" + doce[1] + "\n");
  EXPECT_EQ(Leer(b, 11), h11);
  const auto nombres = huella::LeerArchivoDeNombres(b.p.carpeta.Ruta());
  ASSERT_EQ(nombres.size(), 1u);
  EXPECT_EQ(nombres[0].ide, 12);
  EXPECT_EQ(d->item(2, 1)->text(), QStringLiteral("NUEVO DOCE"));
  EXPECT_EQ(d->item(1, 1)->text(), QStringLiteral("ONCE"));
  EXPECT_TRUE(b.p.dialogos.preguntas.empty());
  b.Foto(v, "renombrado.png");
  v->Cerrar();
  b.simulador.Detener();
}

// The name editor opened on person 12, then person 5 enrolled: the list
// read again puts 12 a row lower, and the editor follows it. The hint of
// the detail comes back whenever the detail is shown again.
TEST(VentanaHuellasPersonaMostrada, the_name_editor_keeps_its_person_and_the_detail_its_hint_across_an_enrolment) {
  Banco b;
  VentanaABMHuellas* v = ConTresPersonas(b);
  ASSERT_NE(v, nullptr);
  const Copias h11 = Leer(b, 11);
  auto* hint = v->findChild<QLabel*>(QStringLiteral("Desglo"));
  ASSERT_NE(hint, nullptr);
  const QString indicacion = QStringLiteral("Doble Click sobre un dedo permite elegir otro dedo");

  // Tab 2: 11's detail shows the hint; tab 0 and back keeps it.
  QTableWidget* t = Detalle(v, 1);
  ASSERT_EQ(t->item(0, 0)->text(), QStringLiteral("ONCE (11)"));
  EXPECT_EQ(hint->text(), indicacion);
  v->SSTab1()->setCurrentIndex(0);
  v->SSTab1()->setCurrentIndex(2);
  QCoreApplication::processEvents();
  EXPECT_EQ(hint->text(), indicacion);
  v->Boton("Volver")->click();
  EXPECT_TRUE(hint->text().isEmpty());

  // The editor on 12's name (row 2), "NUEVO" typed.
  QTableWidget* d = v->Grid(1);
  d->setCurrentCell(2, 1);
  emit d->cellDoubleClicked(2, 1);
  auto* editor = v->findChild<QLineEdit*>(QStringLiteral("EditNom"));
  ASSERT_TRUE(editor->isVisible());
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("NUEVO"));

  // Tab 0: person 5 enrolled; back on tab 2 the list holds 5, 10, 11, 12.
  v->SSTab1()->setCurrentIndex(0);
  v->PerId()->setText(QStringLiteral("5"));
  v->PerData0()->setText(QStringLiteral("CINCO"));
  b.p.dialogos.preguntas.clear();
  v->Boton("Enrolar")->click();
  ASSERT_EQ(Textos(b.p.dialogos), std::vector<std::string>{"Calidad de enrolamiento =  90"});
  v->SSTab1()->setCurrentIndex(2);
  QCoreApplication::processEvents();
  ASSERT_EQ(d->rowCount(), 4);
  ASSERT_EQ(d->item(3, 0)->text(), QStringLiteral("12"));
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->geometry(), d->visualItemRect(d->item(3, 1))) << "over 12's name, not 11's";
  EXPECT_EQ(d->currentRow(), 3) << "the list stands on 12 too";
  EXPECT_EQ(editor->text(), QStringLiteral("NUEVO"));
  b.Foto(v, "editor_de_nombre_tras_enrolar.png");
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(Persona(b, 12).Nombre, huella::NombreDeArchivo("NUEVO"));
  EXPECT_EQ(d->item(3, 1)->text(), QStringLiteral("NUEVO"));
  EXPECT_EQ(d->item(2, 1)->text(), QStringLiteral("ONCE"));
  EXPECT_EQ(Leer(b, 11), h11);
  // "Ver huellas de esta persona" shows the person renamed.
  v->Boton("VerHuellasDePersona")->click();
  EXPECT_EQ(v->PersonaMostrada(), std::optional<int64_t>(12));
  v->Cerrar();
  b.simulador.Detener();
}

// The name editor over the disk list, closed with Enter, Esc or Tab, and
// the finger chooser over a person's detail, closed with a finger picked
// from the keyboard, leave their list on the cell they were opened on,
// with the keyboard.
TEST(VentanaHuellasPersonaMostrada, the_name_editor_and_the_finger_chooser_leave_their_list_on_their_cell) {
  Banco b;
  VentanaABMHuellas* v = DiezYOnceActiva(b);
  ASSERT_NE(v, nullptr);
  v->SSTab1()->setCurrentIndex(2);
  QCoreApplication::processEvents();
  QTableWidget* d = v->Grid(1);
  auto* editor = v->findChild<QLineEdit*>(QStringLiteral("EditNom"));
  ASSERT_NE(editor, nullptr);
  for (const Qt::Key cierre : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab}) {
    SCOPED_TRACE(cierre);
    d->setFocus();
    d->setCurrentCell(0, 1);
    emit d->cellDoubleClicked(0, 1);
    ASSERT_TRUE(editor->hasFocus());
    QTest::keyClick(editor, cierre);
    EXPECT_EQ(QApplication::focusWidget(), d);
    EXPECT_EQ(d->currentRow(), 0);
    EXPECT_EQ(d->currentColumn(), 1);
  }

  // The finger chooser opened by a double click, then clicked too, which
  // gives it the keyboard: a finger picked from its list each time.
  QTableWidget* t = Detalle(v, 1);
  ASSERT_EQ(t->item(0, 0)->text(), QStringLiteral("ONCE (11)"));
  auto* selDedo = v->findChild<QComboBox*>(QStringLiteral("SelDedo"));
  ASSERT_NE(selDedo, nullptr);
  for (const bool clicado : {false, true}) {
    SCOPED_TRACE(clicado ? "clicked" : "a double click");
    t->setFocus();
    t->setCurrentCell(2, 1);
    emit t->cellDoubleClicked(2, 1);
    if (clicado) {
      selDedo->hidePopup();
      selDedo->setFocus(Qt::MouseFocusReason);
      selDedo->showPopup();
    }
    ASSERT_TRUE(selDedo->view()->isVisible());
    QTest::keyClick(selDedo->view(), clicado ? Qt::Key_Up : Qt::Key_Down);
    QTest::keyClick(selDedo->view(), Qt::Key_Return);
    EXPECT_FALSE(selDedo->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), t);
    EXPECT_EQ(t->currentRow(), 2);
    EXPECT_EQ(t->currentColumn(), 1);
  }
  v->Cerrar();
  b.simulador.Detener();
}

// A key the name editor does not take (an arrow up or down, a page up or
// down) moves the disk list nowhere under it: the name typed around it
// goes to the person it was opened on, whose row stays current.
TEST(VentanaHuellasPersonaMostrada, a_key_the_name_editor_does_not_take_leaves_the_list_on_its_person) {
  Banco b;
  VentanaABMHuellas* v = ConTresPersonas(b);
  ASSERT_NE(v, nullptr);
  v->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(v));
  v->SSTab1()->setCurrentIndex(2);
  QCoreApplication::processEvents();
  QTableWidget* d = v->Grid(1);
  auto* editor = v->findChild<QLineEdit*>(QStringLiteral("EditNom"));
  ASSERT_NE(editor, nullptr);
  for (const Qt::Key tecla : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp}) {
    SCOPED_TRACE(tecla);
    d->setFocus();
    d->setCurrentCell(1, 1);
    emit d->cellDoubleClicked(1, 1);
    ASSERT_TRUE(editor->hasFocus());
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("ON"));
    QTest::keyClick(editor, tecla);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(d->currentRow(), 1);
    QTest::keyClicks(editor, QStringLiteral("ZE"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d);
    EXPECT_EQ(d->currentRow(), 1);
    EXPECT_EQ(d->item(0, 1)->text() + " " + d->item(1, 1)->text() + " " + d->item(2, 1)->text(),
              QStringLiteral("DIEZ ONZE DOCE"));
  }
  EXPECT_EQ(Leer(b, 11).principal.substr(0, 30), huella::NombreDeArchivo("ONZE"));
  v->Cerrar();
  b.simulador.Detener();
}

// The finger chooser changes a template's finger only at a pick on its
// open list, and that template is the one it was opened over. Escape on
// its list closes it; left closed over its row (its list closed by a click
// elsewhere), a notch of the wheel, an arrow or a letter over it choose
// nothing; a pick after a click on another row goes to its own row. The
// person's file is read after each.
TEST(VentanaHuellasPersonaMostrada, the_finger_chooser_changes_only_its_own_template_and_only_at_a_pick) {
  Banco b;
  VentanaABMHuellas* v = DiezYOnceActiva(b);
  ASSERT_NE(v, nullptr);
  QComboBox* selDedo = ElegidorDeOnce(v);
  ASSERT_NE(selDedo, nullptr);
  QTableWidget* t = v->Grid(2);
  const Copias antes = Leer(b, 11);
  const std::string dedos = Persona(b, 11).Dedos;
  const QString dedoUno = t->item(1, 1)->text();
  auto abrir = [&] {
    t->setFocus();
    t->setCurrentCell(2, 1);
    emit t->cellDoubleClicked(2, 1);
    ASSERT_TRUE(selDedo->view()->isVisible());
  };

  abrir();
  QTest::keyClick(selDedo->view(), Qt::Key_Down);
  QTest::keyClick(selDedo->view(), Qt::Key_Escape);
  EXPECT_FALSE(selDedo->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), t);
  EXPECT_EQ(t->currentRow(), 2);
  EXPECT_EQ(Leer(b, 11), antes);

  abrir();
  selDedo->hidePopup();
  selDedo->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(selDedo->isVisible());
  const QPointF medio = QRectF(selDedo->rect()).center();
  for (const int notch : {-120, 120}) {
    QWheelEvent rueda(medio, selDedo->mapToGlobal(medio), {}, {0, notch}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(selDedo, &rueda);
  }
  for (const Qt::Key tecla : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_End, Qt::Key_M, Qt::Key_Return})
    QTest::keyClick(selDedo, tecla);
  EXPECT_EQ(Leer(b, 11), antes);
  EXPECT_EQ(t->currentRow(), 2);
  EXPECT_FALSE(selDedo->view()->isVisible());

  // A click on template 1's cell; the chooser, still over template 2, is
  // opened again and a finger picked.
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(1, 2)).center());
  ASSERT_EQ(t->currentRow(), 1);
  selDedo->showPopup();
  ASSERT_TRUE(selDedo->view()->isVisible());
  selDedo->view()->setCurrentIndex(selDedo->model()->index(3, 0));
  QTest::keyClick(selDedo->view(), Qt::Key_Return);
  EXPECT_FALSE(selDedo->isVisible());
  std::string esperados = dedos;
  esperados[1] = '3';
  EXPECT_EQ(Persona(b, 11).Dedos, esperados);
  EXPECT_EQ(t->item(2, 1)->text(), QStringLiteral("Indice izquierdo"));
  EXPECT_EQ(t->item(1, 1)->text(), dedoUno);
  v->Cerrar();
  b.simulador.Detener();
}

// Over the closed finger chooser (its list closed, the chooser keeping the
// keyboard) no key chooses: not an arrow, not Alt+Up (to the toolkit the
// item before, as only Alt+Down opens the list), not a page, a letter or
// Enter. Alt+Down, F4 and Space open its list and choose nothing either.
// The person's file is read after each.
TEST(VentanaHuellasPersonaMostrada, no_key_over_the_closed_finger_chooser_chooses) {
  struct Caso {
    const char* nombre;
    Qt::Key tecla;
    Qt::KeyboardModifiers modificadores;
    bool abre;  // its list
  };
  const Caso casos[] = {
      {"Alt+Up", Qt::Key_Up, Qt::AltModifier, false},
      {"Up", Qt::Key_Up, Qt::NoModifier, false},
      {"Down", Qt::Key_Down, Qt::NoModifier, false},
      {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier, false},
      {"Page Up", Qt::Key_PageUp, Qt::NoModifier, false},
      {"Page Down", Qt::Key_PageDown, Qt::NoModifier, false},
      {"Home", Qt::Key_Home, Qt::NoModifier, false},
      {"End", Qt::Key_End, Qt::NoModifier, false},
      {"a letter", Qt::Key_P, Qt::NoModifier, false},
      {"Enter", Qt::Key_Return, Qt::NoModifier, false},
      {"Ctrl+F4", Qt::Key_F4, Qt::ControlModifier, false},
      {"Alt+Down", Qt::Key_Down, Qt::AltModifier, true},
      {"F4", Qt::Key_F4, Qt::NoModifier, true},
      {"Space", Qt::Key_Space, Qt::NoModifier, true},
  };
  Banco b;
  VentanaABMHuellas* v = DiezYOnceActiva(b);
  ASSERT_NE(v, nullptr);
  QComboBox* selDedo = ElegidorDeOnce(v);
  ASSERT_NE(selDedo, nullptr);
  QTableWidget* t = v->Grid(2);
  const Copias antes = Leer(b, 11);
  const QString dedo = t->item(2, 1)->text();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    t->setFocus();
    t->setCurrentCell(2, 1);
    emit t->cellDoubleClicked(2, 1);
    selDedo->hidePopup();
    selDedo->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(selDedo->isVisible());
    QTest::keyClick(selDedo, c.tecla, c.modificadores);
    EXPECT_EQ(selDedo->view()->isVisible(), c.abre);
    EXPECT_EQ(Leer(b, 11), antes);
    EXPECT_EQ(t->item(2, 1)->text(), dedo);
    QTest::keyClick(c.abre ? static_cast<QWidget*>(selDedo->view()) : selDedo, Qt::Key_Escape);
    ASSERT_FALSE(selDedo->isVisible());
    EXPECT_EQ(Leer(b, 11), antes);
  }
  v->Cerrar();
  b.simulador.Detener();
}

// The finger chooser left shown over template 2 (its list closed by a
// click elsewhere), then template 1 deleted from the disk: the detail read
// again puts template 3 on row 2. The chooser goes with what it was over,
// and a finger picked on its list, opened again, changes nothing more.
TEST(VentanaHuellasPersonaMostrada, a_deletion_under_the_finger_chooser_closes_it_and_a_pick_then_changes_nothing) {
  Banco b;
  const auto once = Plantillas(110, 3);
  VentanaABMHuellas* v = DiezYOnce(b, Plantillas(100, 2), once);
  ASSERT_NE(v, nullptr);
  QComboBox* selDedo = ElegidorDeOnce(v);
  ASSERT_NE(selDedo, nullptr);
  QTableWidget* t = v->Grid(2);
  ASSERT_EQ(Persona(b, 11).Dedos, "012");
  t->setCurrentCell(2, 1);
  emit t->cellDoubleClicked(2, 1);
  selDedo->hidePopup();
  ASSERT_TRUE(selDedo->isVisible());

  // Template 1 marked, "Borrar esta huella del disco", Yes.
  Presionar(t, 1, 0);
  b.p.dialogos.respuestas = {Respuesta::Yes};
  v->Boton("borrar")->click();
  ASSERT_EQ(Persona(b, 11).Dedos, "12");
  ASSERT_EQ(t->rowCount(), 3);
  EXPECT_FALSE(selDedo->isVisible());
  const Copias despues = Leer(b, 11);
  const QString dedoDos = t->item(2, 1)->text();

  selDedo->showPopup();
  ASSERT_TRUE(selDedo->view()->isVisible());
  selDedo->view()->setCurrentIndex(selDedo->model()->index(3, 0));
  QTest::keyClick(selDedo->view(), Qt::Key_Return);
  EXPECT_FALSE(selDedo->isVisible());
  EXPECT_EQ(Leer(b, 11), despues);
  EXPECT_EQ(Persona(b, 11).Templates, once[1] + "\n" + once[2] + "\n");
  EXPECT_EQ(t->item(2, 1)->text(), dedoDos);
  v->Cerrar();
  b.simulador.Detener();
}

// The module takes the request for person 12's templates but never sends
// them, as many times as the download asks.
TEST(VentanaHuellasPersonaMostrada, a_module_silent_during_a_save_is_said_with_the_person_and_its_file_left_as_it_was) {
  Banco b;
  const auto doce = Plantillas(120, 2), trece = Plantillas(130, 1);
  ASSERT_TRUE(b.Abrir(0, 1, [&](sim::ConfiguracionReloj& r) { r.modulos[0].usuarios = {{12, doce}, {13, trece}}; }));
  b.Archivo(12, "DOCE", {doce[0]});
  const Copias h12 = Leer(b, 12);
  VentanaABMHuellas* v = b.Ventana();
  ASSERT_NE(v, nullptr);
  v->SSTab1()->setCurrentIndex(1);
  QCoreApplication::processEvents();
  QTableWidget* g = v->Grid(0);
  ASSERT_EQ(g->rowCount(), 2);
  v->Boton("SeleccionTotal")->click();
  b.simulador.ConModulo("00123", 0,
                        [](sim::ModuloSimulado& m) { m.Fallas().bloqueFaltante = huella::kReintentosTemplate; });
  b.p.dialogos.preguntas.clear();
  v->Boton("GuardarHuellas")->click();
  EXPECT_EQ(Textos(b.p.dialogos),
            (std::vector<std::string>{"El modulo de huella no responde: no se obtuvieron las huellas de la persona "
                                      "12; el archivo H0000000012.hul no se modific\xF3.\r\nNo se pidieron las "
                                      "personas 13: sus archivos quedan como estaban."}));
  EXPECT_EQ(Leer(b, 12), h12);
  EXPECT_FALSE(huella::ArchivosHuella(b.p.carpeta.Ruta()).Existe(13));
  EXPECT_EQ(Marcadas(g), (std::vector<int>{0, 1})) << "neither was saved: both stay marked";
  EXPECT_FALSE(v->Boton("para")->isVisible());
  b.Foto(v, "guardar_sin_modulo.png");
  v->Cerrar();
  b.simulador.Detener();
}

}  // namespace
}  // namespace vw::prueba
