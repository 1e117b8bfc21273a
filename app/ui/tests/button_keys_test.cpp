#include "app/ui/button_keys.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/ui/tests/held_key.h"
#include "app/ui/tests/window_fixture.h"

namespace vw {
namespace {

using prueba::TeclaSostenida;

// A grid of the program's own kind: what is typed on it goes into its
// current cell, through a filter of the window's, not through Qt's editing.
class GrillaQueEscribe : public QObject {
 public:
  explicit GrillaQueEscribe(QTableWidget& g) : g_(g) { g_.installEventFilter(this); }
  bool eventFilter(QObject* objeto, QEvent* e) override {
    if (objeto != &g_ || e->type() != QEvent::KeyPress) return false;
    const QString texto = static_cast<QKeyEvent*>(e)->text();
    if (texto.isEmpty() || !texto.at(0).isPrint()) return false;
    QTableWidgetItem* celda = g_.currentItem();
    if (celda != nullptr) celda->setText(celda->text() + texto);
    return true;
  }

 private:
  QTableWidget& g_;
};

// A window as the program's editors are: a text box whose edit enables
// "A&plicar", which applies and is disabled until the next edit; an
// "&Eliminar" that stays enabled; a menu bar with "&Archivos"; the kinds of
// field an operator types into.
struct Editor {
  QDialog ventana;
  QMenuBar* barra = new QMenuBar(&ventana);
  QMenu* archivos = barra->addMenu(QStringLiteral("&Archivos"));
  QAction* abrir = archivos->addAction(QStringLiteral("A&brir"));
  QAction* anterior = archivos->addAction(QStringLiteral("&Anterior"));
  QAction* salir = archivos->addAction(QStringLiteral("&Salir"));
  QLineEdit* caja = new QLineEdit(&ventana);
  QPushButton* aplicar = new QPushButton(QStringLiteral("A&plicar"), &ventana);
  QPushButton* eliminar = new QPushButton(QStringLiteral("&Eliminar"), &ventana);
  QPlainTextEdit* texto = new QPlainTextEdit(&ventana);
  QSpinBox* numero = new QSpinBox(&ventana);
  QComboBox* combo = new QComboBox(&ventana);
  QTableWidget* grilla = new QTableWidget(2, 2, &ventana);
  GrillaQueEscribe escribe{*grilla};
  std::vector<std::string> hecho;

  Editor() {
    auto* raiz = new QVBoxLayout(&ventana);
    raiz->setMenuBar(barra);
    for (QWidget* w : std::initializer_list<QWidget*>{caja, aplicar, eliminar, texto, numero, combo, grilla})
      raiz->addWidget(w);
    for (QPushButton* b : {aplicar, eliminar}) b->setAutoDefault(false);
    combo->setEditable(true);
    numero->setRange(0, 999999);
    for (int f = 0; f < 2; ++f)
      for (int c = 0; c < 2; ++c) grilla->setItem(f, c, new QTableWidgetItem);
    grilla->setCurrentCell(0, 0);
    numero->clear();
    aplicar->setEnabled(false);
    QObject::connect(caja, &QLineEdit::textEdited, [this] { aplicar->setEnabled(true); });
    QObject::connect(aplicar, &QPushButton::clicked, [this] {
      hecho.push_back("aplicar " + caja->text().toStdString());
      aplicar->setEnabled(false);
    });
    QObject::connect(eliminar, &QPushButton::clicked, [this] { hecho.push_back("eliminar"); });
    for (QAction* a : {abrir, anterior, salir})
      QObject::connect(a, &QAction::triggered, [this, a] { hecho.push_back(a->text().toStdString()); });
    ventana.show();
    ventana.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&ventana));
  }
  void Foco(QWidget* w) {
    w->setFocus();
    QCoreApplication::processEvents();
  }
};

struct TeclasDeBotonesPrueba : ::testing::Test {
  void SetUp() override {
    AppQt();
    qApp->installEventFilter(&teclas);
  }
  TeclasDeBotones teclas;
};

// A button's key held down clicks it once, however long the keyboard
// repeats it, and the letter never reaches the box with the focus, even
// once the click disabled the button. A release and a new press click
// again.
TEST_F(TeclasDeBotonesPrueba, a_held_key_clicks_its_button_once_and_types_nothing) {
  Editor e;
  e.Foco(e.caja);
  QTest::keyClicks(e.caja, QStringLiteral("A por tecla"));
  ASSERT_TRUE(e.aplicar->isEnabled());

  TeclaSostenida(Qt::Key_P, Qt::AltModifier, 20);
  EXPECT_EQ(e.caja->text().toStdString(), "A por tecla");
  EXPECT_EQ(e.hecho, (std::vector<std::string>{"aplicar A por tecla"}));
  EXPECT_EQ(QApplication::focusWidget(), e.caja);

  e.hecho.clear();
  TeclaSostenida(Qt::Key_E, Qt::AltModifier, 20);
  EXPECT_EQ(e.hecho, (std::vector<std::string>{"eliminar"}));
  TeclaSostenida(Qt::Key_E, Qt::AltModifier, 0);
  TeclaSostenida(Qt::Key_E, Qt::AltModifier, 3);
  EXPECT_EQ(e.hecho, (std::vector<std::string>{"eliminar", "eliminar", "eliminar"}));
  EXPECT_EQ(e.caja->text().toStdString(), "A por tecla");

  // Typed again: Aplicar is back, and its key clicks it once more.
  e.hecho.clear();
  QTest::keyClick(e.caja, Qt::Key_S);
  TeclaSostenida(Qt::Key_P, Qt::AltModifier, 5);
  EXPECT_EQ(e.hecho, (std::vector<std::string>{"aplicar A por teclas"}));
}

// Enter held on a button, or in a field of a dialog, whose default button
// it clicks, clicks once; in a text edit every repeat is a new line, as
// ever.
TEST_F(TeclasDeBotonesPrueba, enter_held_clicks_a_button_once_and_keeps_typing_lines) {
  Editor e;
  e.eliminar->setAutoDefault(true);
  e.Foco(e.eliminar);
  TeclaSostenida(Qt::Key_Return, Qt::NoModifier, 10);
  EXPECT_EQ(e.hecho, (std::vector<std::string>{"eliminar"}));

  e.eliminar->setDefault(true);
  e.Foco(e.caja);
  TeclaSostenida(Qt::Key_Return, Qt::NoModifier, 10);
  EXPECT_EQ(e.hecho, (std::vector<std::string>{"eliminar", "eliminar"}));

  e.Foco(e.texto);
  TeclaSostenida(Qt::Key_Return, Qt::NoModifier, 10);
  EXPECT_EQ(e.texto->toPlainText().toStdString(), std::string(11, '\n'));
  EXPECT_EQ(e.hecho.size(), 2u);
}

// Alt with a letter or a digit no button takes types nothing into any field
// an operator types into; the same keys without Alt type as ever, and
// AltGr's characters (which come with no Alt, with the group switch, or as
// Ctrl+Alt) are typed.
TEST_F(TeclasDeBotonesPrueba, alt_with_a_letter_types_nothing_and_altgr_types_its_characters) {
  Editor e;
  struct Pulso {
    Qt::Key tecla;
    Qt::KeyboardModifiers modificadores;
    QString texto;  // null: the key's own letter or digit
  };
  const Pulso pulsos[] = {
      {Qt::Key_Q, Qt::AltModifier, {}},
      {Qt::Key_4, Qt::NoModifier, {}},
      {Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier, {}},
      {Qt::Key_7, Qt::AltModifier, {}},
      {Qt::Key_2, Qt::NoModifier, {}},
      {Qt::Key_At, Qt::GroupSwitchModifier, QStringLiteral("@")},
      {Qt::Key_NumberSign, Qt::NoModifier, QStringLiteral("#")},
      {Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("\u20ac")},
      {Qt::Key_X, Qt::AltModifier, {}},
  };
  struct Campo {
    const char* nombre;
    QWidget* foco;
    std::function<QString()> contenido;
    const char* esperado;  // UTF-8
  };
  const Campo campos[] = {
      {"line edit", e.caja, [&] { return e.caja->text(); }, "42@#\u20ac"},
      {"text edit", e.texto, [&] { return e.texto->toPlainText(); }, "42@#\u20ac"},
      {"spin box, which takes digits only", e.numero, [&] { return e.numero->text(); }, "42"},
      {"editable combo box", e.combo, [&] { return e.combo->currentText(); }, "42@#\u20ac"},
      {"the program's own grid", e.grilla, [&] { return e.grilla->item(0, 0)->text(); }, "42@#\u20ac"},
  };
  for (const Campo& c : campos) {
    SCOPED_TRACE(c.nombre);
    e.Foco(c.foco);
    ASSERT_EQ(QApplication::focusWidget(), c.foco);
    for (const Pulso& p : pulsos) TeclaSostenida(p.tecla, p.modificadores, 0, p.texto);
    EXPECT_EQ(c.contenido().toStdString(), c.esperado);
    // Held, Alt with a letter types nothing either.
    TeclaSostenida(Qt::Key_Q, Qt::AltModifier, 10);
    EXPECT_EQ(c.contenido().toStdString(), c.esperado);
  }
  EXPECT_TRUE(e.hecho.empty());
}

// The menus keep their Alt keys: Alt+A opens Archivos, and S with Alt
// still down is Salir there. Held, Alt+A opens it once and its repeats
// pick no item of it (Anterior's letter is A too). Alt stays down all
// along: an Alt pressed in an open menu closes it.
TEST_F(TeclasDeBotonesPrueba, menus_keep_their_alt_keys_and_a_held_one_opens_its_menu_once) {
  Editor e;
  e.Foco(e.caja);
  prueba::EventoDeTecla(true, Qt::Key_Alt, Qt::NoModifier, QString(), false);
  prueba::EventoDeTecla(true, Qt::Key_A, Qt::AltModifier, QStringLiteral("a"), false);
  for (int i = 0; i < 15; ++i) {
    prueba::EventoDeTecla(false, Qt::Key_A, Qt::AltModifier, QStringLiteral("a"), true);
    prueba::EventoDeTecla(true, Qt::Key_A, Qt::AltModifier, QStringLiteral("a"), true);
  }
  prueba::EventoDeTecla(false, Qt::Key_A, Qt::AltModifier, QStringLiteral("a"), false);
  EXPECT_EQ(QApplication::activePopupWidget(), e.archivos);
  EXPECT_TRUE(e.hecho.empty());

  prueba::EventoDeTecla(true, Qt::Key_S, Qt::AltModifier, QStringLiteral("s"), false);
  prueba::EventoDeTecla(false, Qt::Key_S, Qt::AltModifier, QStringLiteral("s"), false);
  prueba::EventoDeTecla(false, Qt::Key_Alt, Qt::AltModifier, QString(), false);
  QCoreApplication::processEvents();
  EXPECT_EQ(e.hecho, (std::vector<std::string>{"&Salir"}));
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_TRUE(e.caja->text().isEmpty());
}

}  // namespace
}  // namespace vw
