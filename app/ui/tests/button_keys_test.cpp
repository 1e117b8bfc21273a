#include "app/ui/button_keys.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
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

struct TeclasDeBotonesPrueba : ::testing::TestWithParam<prueba::FormaDeRepetir> {
  void SetUp() override {
    AppQt();
    // As the program places it: on the application, and on its event
    // dispatcher for the X server's events.
    qApp->installEventFilter(&teclas);
    qApp->installNativeEventFilter(&teclas);
  }
  TeclasDeBotones teclas;
};

// A button's key held down clicks it once, however long the keyboard
// repeats it, and the letter never reaches the box with the focus, even
// once the click disabled the button. A release and a new press click
// again.
TEST_P(TeclasDeBotonesPrueba, a_held_key_clicks_its_button_once_and_types_nothing) {
  Editor e;
  e.Foco(e.caja);
  QTest::keyClicks(e.caja, QStringLiteral("A por tecla"));
  ASSERT_TRUE(e.aplicar->isEnabled());

  TeclaSostenida(Qt::Key_P, Qt::AltModifier, 20, GetParam());
  EXPECT_EQ(e.caja->text().toStdString(), "A por tecla");
  EXPECT_EQ(e.hecho, (std::vector<std::string>{"aplicar A por tecla"}));
  EXPECT_EQ(QApplication::focusWidget(), e.caja);

  e.hecho.clear();
  TeclaSostenida(Qt::Key_E, Qt::AltModifier, 20, GetParam());
  EXPECT_EQ(e.hecho, (std::vector<std::string>{"eliminar"}));
  TeclaSostenida(Qt::Key_E, Qt::AltModifier, 0);
  TeclaSostenida(Qt::Key_E, Qt::AltModifier, 3, GetParam());
  EXPECT_EQ(e.hecho, (std::vector<std::string>{"eliminar", "eliminar", "eliminar"}));
  EXPECT_EQ(e.caja->text().toStdString(), "A por tecla");

  // Typed again: Aplicar is back, and its key clicks it once more.
  e.hecho.clear();
  QTest::keyClick(e.caja, Qt::Key_S);
  TeclaSostenida(Qt::Key_P, Qt::AltModifier, 5, GetParam());
  EXPECT_EQ(e.hecho, (std::vector<std::string>{"aplicar A por teclas"}));
}

// Enter held on a button, or in a field of a dialog, whose default button
// it clicks, clicks once; in a text edit every repeat is a new line, as
// ever.
TEST_P(TeclasDeBotonesPrueba, enter_held_clicks_a_button_once_and_keeps_typing_lines) {
  Editor e;
  e.eliminar->setAutoDefault(true);
  e.Foco(e.eliminar);
  TeclaSostenida(Qt::Key_Return, Qt::NoModifier, 10, GetParam());
  EXPECT_EQ(e.hecho, (std::vector<std::string>{"eliminar"}));

  e.eliminar->setDefault(true);
  e.Foco(e.caja);
  TeclaSostenida(Qt::Key_Return, Qt::NoModifier, 10, GetParam());
  EXPECT_EQ(e.hecho, (std::vector<std::string>{"eliminar", "eliminar"}));

  e.Foco(e.texto);
  TeclaSostenida(Qt::Key_Return, Qt::NoModifier, 10, GetParam());
  EXPECT_EQ(e.texto->toPlainText().toStdString(), std::string(11, '\n'));
  EXPECT_EQ(e.hecho.size(), 2u);
}

const QString kAbecedario = QStringLiteral("abcdefghijklmnopqrstuvwxyz");

// A window as the program's lists and grids are: a list and a grid whose
// keys the window's filter takes (Delete removes the current row, Insert
// makes room on the list, Enter opens the list's row, the grid's cell
// editor, or on the grid's last column the day's note, which Enter writes
// as the report window's observation), and the fields an operator types
// into.
struct Filas : QObject {
  QDialog ventana;
  QListWidget* lista = new QListWidget(&ventana);
  QTableWidget* grilla = new QTableWidget(20, 2, &ventana);
  QPlainTextEdit* nota = new QPlainTextEdit(grilla->viewport());
  QLineEdit* caja = new QLineEdit(&ventana);
  QSpinBox* numero = new QSpinBox(&ventana);
  QComboBox* combo = new QComboBox(&ventana);
  QPlainTextEdit* texto = new QPlainTextEdit(&ventana);
  std::vector<std::string> hecho;

  Filas() {
    auto* raiz = new QVBoxLayout(&ventana);
    for (QWidget* w : std::initializer_list<QWidget*>{lista, grilla, caja, numero, combo, texto}) raiz->addWidget(w);
    for (int f = 0; f < 20; ++f) {
      lista->addItem(QString::number(f + 1));
      for (int c = 0; c < 2; ++c) grilla->setItem(f, c, new QTableWidgetItem(QString::number(f + 1)));
    }
    lista->setCurrentRow(0);
    grilla->setCurrentCell(0, 0);
    numero->setRange(0, 2000000000);
    combo->setEditable(true);
    lista->installEventFilter(this);
    grilla->installEventFilter(this);
    nota->installEventFilter(this);
    nota->hide();
    ventana.show();
    ventana.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&ventana));
  }
  bool eventFilter(QObject* objeto, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (objeto == lista && tecla == Qt::Key_Delete) delete lista->currentItem();
    else if (objeto == lista && tecla == Qt::Key_Insert) lista->insertItem(lista->currentRow(), QString());
    else if (objeto == lista && enter) hecho.push_back("abrir " + lista->currentItem()->text().toStdString());
    else if (objeto == grilla && tecla == Qt::Key_Delete) grilla->removeRow(grilla->currentRow());
    else if (objeto == grilla && enter && grilla->currentColumn() == 1) {
      hecho.push_back("abrir nota");
      nota->show();
      nota->setFocus();
    } else if (objeto == grilla && enter) {
      hecho.push_back("editar " + grilla->currentItem()->text().toStdString());
      grilla->editItem(grilla->currentItem());
    } else if (objeto == nota && enter) {
      hecho.push_back("escribir nota");
      nota->hide();
      grilla->setFocus();
    } else return false;
    return true;
  }
  void Foco(QWidget* w) {
    w->setFocus();
    QCoreApplication::processEvents();
  }
  // `campo` holding the alphabet.
  QWidget* Escrito(QWidget* campo) {
    if (auto* c = qobject_cast<QLineEdit*>(campo)) c->setText(kAbecedario);
    if (auto* c = qobject_cast<QComboBox*>(campo)) c->setEditText(kAbecedario);
    if (auto* c = qobject_cast<QPlainTextEdit*>(campo)) c->setPlainText(kAbecedario);
    return campo;
  }
  // What the window did, and whether the note is open.
  std::string HechoYNota() const {
    std::string r;
    for (const std::string& h : hecho) r += h + ", ";
    return r + (nota->isVisible() ? "abierta" : "cerrada");
  }
  // The grid's open cell editor, or null.
  QLineEdit* EditorDeCelda() const {
    for (auto* e : grilla->viewport()->findChildren<QLineEdit*>())
      if (e->isVisible()) return e;
    return nullptr;
  }
};

std::string Cuenta(int n) { return std::to_string(n); }

// A key held down for five repeats where the keyboard is. Delete, Insert
// and Enter act once on a list's or a grid's rows, whatever the repeat;
// where they edit text, in a box, a spin box, an editable combo box, a
// text edit or a cell's open editor, each repeat edits again, and so do
// Backspace and the arrows everywhere.
TEST_P(TeclasDeBotonesPrueba, a_held_key_acts_once_on_rows_and_repeats_in_text) {
  struct Caso {
    const char* nombre;
    Qt::Key tecla;
    std::function<QWidget*(Filas&)> preparar;  // the widget with the keyboard
    std::function<std::string(Filas&)> resultado;
    const char* esperado;
  };
  const Caso casos[] = {
      {"list, Delete removes one row", Qt::Key_Delete, [](Filas& f) { return f.lista; },
       [](Filas& f) { return Cuenta(f.lista->count()) + " " + f.lista->currentItem()->text().toStdString(); },
       "19 2"},
      {"list, Insert makes room once", Qt::Key_Insert, [](Filas& f) { return f.lista; },
       [](Filas& f) { return Cuenta(f.lista->count()); }, "21"},
      {"list, Enter opens the row once", Qt::Key_Return, [](Filas& f) { return f.lista; },
       [](Filas& f) { return f.hecho.empty() ? std::string() : f.hecho.back() + " x" + Cuenta(int(f.hecho.size())); },
       "abrir 1 x1"},
      {"list, Down moves at each repeat", Qt::Key_Down, [](Filas& f) { return f.lista; },
       [](Filas& f) { return Cuenta(f.lista->currentRow()); }, "6"},
      {"grid, Delete removes one row", Qt::Key_Delete, [](Filas& f) { return f.grilla; },
       [](Filas& f) { return Cuenta(f.grilla->rowCount()); }, "19"},
      {"grid, Enter opens the cell's editor once and leaves it open", Qt::Key_Enter,
       [](Filas& f) { return f.grilla; },
       [](Filas& f) { return Cuenta(int(f.hecho.size())) + (f.EditorDeCelda() != nullptr ? " abierto" : " cerrado"); },
       "1 abierto"},
      {"grid, Enter on the note's column opens the note and writes nothing", Qt::Key_Return,
       [](Filas& f) {
         f.grilla->setCurrentCell(0, 1);
         return f.grilla;
       },
       [](Filas& f) { return f.HechoYNota(); },
       "abrir nota, abierta"},
      {"note, Enter writes it once", Qt::Key_Return,
       [](Filas& f) {
         f.grilla->setCurrentCell(0, 1);
         f.nota->show();
         return f.nota;
       },
       [](Filas& f) { return f.HechoYNota(); },
       "escribir nota, cerrada"},
      {"cell's open editor, Delete deletes a character at each repeat", Qt::Key_Delete,
       [](Filas& f) -> QWidget* {
         f.grilla->item(0, 0)->setText(kAbecedario);
         f.grilla->editItem(f.grilla->item(0, 0));
         return f.EditorDeCelda();
       },
       [](Filas& f) {
         return (f.EditorDeCelda() ? f.EditorDeCelda()->text().toStdString() : "-") + " " +
                Cuenta(f.grilla->rowCount());
       },
       "ghijklmnopqrstuvwxyz 20"},
      {"text box, Delete", Qt::Key_Delete, [](Filas& f) { return f.Escrito(f.caja); },
       [](Filas& f) { return f.caja->text().toStdString(); }, "ghijklmnopqrstuvwxyz"},
      {"text box, a digit types at each repeat", Qt::Key_7, [](Filas& f) { return f.caja; },
       [](Filas& f) { return f.caja->text().toStdString(); }, "777777"},
      {"text edit, a letter types at each repeat", Qt::Key_A, [](Filas& f) { return f.texto; },
       [](Filas& f) { return f.texto->toPlainText().toStdString(); }, "aaaaaa"},
      {"text box, Backspace", Qt::Key_Backspace, [](Filas& f) { return f.Escrito(f.caja); },
       [](Filas& f) { return f.caja->text().toStdString(); }, "abcdefghijklmnopqrst"},
      {"spin box, Delete", Qt::Key_Delete,
       [](Filas& f) {
         f.numero->setValue(1234567890);
         return f.numero;
       },
       [](Filas& f) { return f.numero->text().toStdString(); }, "7890"},
      {"editable combo box, Delete", Qt::Key_Delete, [](Filas& f) { return f.Escrito(f.combo); },
       [](Filas& f) { return f.combo->currentText().toStdString(); }, "ghijklmnopqrstuvwxyz"},
      {"text edit, Delete", Qt::Key_Delete, [](Filas& f) { return f.Escrito(f.texto); },
       [](Filas& f) { return f.texto->toPlainText().toStdString(); }, "ghijklmnopqrstuvwxyz"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Filas f;
    QWidget* foco = c.preparar(f);
    ASSERT_NE(foco, nullptr);
    f.Foco(foco);
    ASSERT_EQ(QApplication::focusWidget(), foco);
    // A field's cursor first goes where the held key takes characters from.
    if (c.tecla == Qt::Key_Delete) TeclaSostenida(Qt::Key_Home, Qt::NoModifier, 0);
    if (c.tecla == Qt::Key_Backspace) TeclaSostenida(Qt::Key_End, Qt::NoModifier, 0);
    TeclaSostenida(c.tecla, Qt::NoModifier, 5, GetParam());
    EXPECT_EQ(c.resultado(f), c.esperado);
  }
}

// Whether `ventana` has the keyboard, once what the window system was
// asked for is done.
bool TieneElTeclado(QWidget& ventana) {
  return QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == ventana.windowHandle(); });
}

// `caja` opened over `ventana`, its answers counted. The window manager
// gives the keyboard back to the window a box stood over as soon as the box
// goes (the offscreen platform leaves that to us).
struct AbiertaSobre {
  int respuestas = 0;
  AbiertaSobre(QDialog& caja, QWidget& ventana) {
    QObject::connect(&caja, &QDialog::finished, &ventana, [this, &ventana] {
      ++respuestas;
      ventana.activateWindow();
    });
    caja.open();
  }
};

// A box over the window answered by a held Enter is answered once, and
// the repeats that come after it reach the window below it no more than
// they reach a box of its own; a held Delete in the prompt's field deletes
// a character at each repeat.
TEST_P(TeclasDeBotonesPrueba, a_held_enter_answers_a_box_once_and_never_reaches_the_window_below) {
  Filas f;
  f.Foco(f.lista);
  {
    QInputDialog pregunta(&f.ventana);
    pregunta.setTextValue(kAbecedario);
    AbiertaSobre abierta(pregunta, f.ventana);
    ASSERT_TRUE(TieneElTeclado(pregunta));
    auto* campo = pregunta.findChild<QLineEdit*>();
    ASSERT_NE(campo, nullptr);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), campo);
    campo->setCursorPosition(0);
    TeclaSostenida(Qt::Key_Delete, Qt::NoModifier, 5, GetParam());
    EXPECT_EQ(campo->text().toStdString(), "ghijklmnopqrstuvwxyz");

    TeclaSostenida(Qt::Key_Return, Qt::NoModifier, 5, GetParam());
    EXPECT_EQ(abierta.respuestas, 1);
    EXPECT_EQ(pregunta.result(), QDialog::Accepted);
    EXPECT_EQ(pregunta.textValue().toStdString(), "ghijklmnopqrstuvwxyz");
  }
  ASSERT_TRUE(TieneElTeclado(f.ventana));
  {
    QMessageBox pregunta(QMessageBox::Question, QStringLiteral("Eliminar"), QStringLiteral("Eliminar?"),
                         QMessageBox::Yes | QMessageBox::No, &f.ventana);
    pregunta.setDefaultButton(QMessageBox::Yes);
    AbiertaSobre abierta(pregunta, f.ventana);
    ASSERT_TRUE(TieneElTeclado(pregunta));
    TeclaSostenida(Qt::Key_Return, Qt::NoModifier, 5, GetParam());
    EXPECT_EQ(abierta.respuestas, 1);
    EXPECT_EQ(pregunta.result(), QMessageBox::Yes);
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), f.lista);
  EXPECT_TRUE(f.hecho.empty()) << f.hecho.size();
}

// A window as the program's editors are, over another: Escape (its
// Cancelar) asks about its changes in a box that waits for nobody, whose
// Escape is No; No closes it. The window under it counts the Escapes that
// reach it (the main window's is the exit).
struct EditorSobreOtra : QObject {
  QWidget debajo;
  QDialog editor;
  QPointer<QMessageBox> pregunta;
  int escapesDebajo = 0;
  int preguntas = 0;

  EditorSobreOtra() {
    debajo.installEventFilter(this);
    debajo.show();
    debajo.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&debajo));
    editor.setParent(&debajo, Qt::Dialog);
    QObject::connect(&editor, &QDialog::rejected, [this] { editor.show(); });
    editor.installEventFilter(this);
    editor.show();
    editor.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([this] { return QGuiApplication::focusWindow() == editor.windowHandle(); }));
  }
  bool eventFilter(QObject* objeto, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Escape) return false;
    if (objeto == &debajo) ++escapesDebajo;
    if (objeto != &editor) return false;
    ++preguntas;
    pregunta = new QMessageBox(QMessageBox::Question, QStringLiteral("ATENCION"), QStringLiteral("Desea guardarlo"),
                               QMessageBox::Yes | QMessageBox::No, &editor);
    pregunta->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(pregunta, &QMessageBox::finished, [this](int r) {
      if (r == QMessageBox::No) {
        editor.hide();
        debajo.activateWindow();
      } else {
        editor.activateWindow();
      }
    });
    pregunta->open();
    return true;
  }
};

// Escape held in an editor with changes asks once, and its repeats answer
// nothing: the question stays up, the editor open, and none of them reaches
// the window under it. Held on the question itself, Escape answers it once
// (No: the editor goes), and still none reaches the window under it.
TEST_P(TeclasDeBotonesPrueba, escape_held_closes_or_answers_one_window_and_never_reaches_the_one_below) {
  EditorSobreOtra v;
  TeclaSostenida(Qt::Key_Escape, Qt::NoModifier, 45, GetParam());
  EXPECT_EQ(v.preguntas, 1);
  ASSERT_FALSE(v.pregunta.isNull());
  EXPECT_TRUE(v.pregunta->isVisible());
  EXPECT_TRUE(v.editor.isVisible());
  EXPECT_EQ(v.escapesDebajo, 0);

  ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == v.pregunta->windowHandle(); }));
  TeclaSostenida(Qt::Key_Escape, Qt::NoModifier, 45, GetParam());
  EXPECT_TRUE(v.pregunta.isNull());
  EXPECT_FALSE(v.editor.isVisible());
  EXPECT_EQ(v.preguntas, 1);
  EXPECT_EQ(v.escapesDebajo, 0);
}

// Space held on a button clicks it once, whatever the window system makes
// of the repeats' releases.
TEST_P(TeclasDeBotonesPrueba, space_held_on_a_button_clicks_it_once) {
  Editor e;
  e.Foco(e.eliminar);
  TeclaSostenida(Qt::Key_Space, Qt::NoModifier, 20, GetParam());
  EXPECT_EQ(e.hecho, (std::vector<std::string>{"eliminar"}));
  TeclaSostenida(Qt::Key_Space, Qt::NoModifier, 0, GetParam());
  EXPECT_EQ(e.hecho, (std::vector<std::string>{"eliminar", "eliminar"}));
}

// Alt let go before the letter: the letter's repeats, now without Alt, are
// still the repeats of Eliminar's key, and type nothing into the box.
TEST_P(TeclasDeBotonesPrueba, alt_let_go_before_the_letter_leaves_its_repeats_with_the_button) {
  Editor e;
  e.Foco(e.caja);
  prueba::EventoDeTecla(true, Qt::Key_Alt, Qt::NoModifier, QString(), false);
  prueba::EventoDeTecla(true, Qt::Key_E, Qt::AltModifier, QStringLiteral("e"), false);
  prueba::Repeticion(Qt::Key_E, Qt::AltModifier, QStringLiteral("e"), GetParam(), 0);
  prueba::EventoDeTecla(false, Qt::Key_Alt, Qt::AltModifier, QString(), false);
  for (int i = 1; i < 20; ++i) prueba::Repeticion(Qt::Key_E, Qt::NoModifier, QStringLiteral("e"), GetParam(), i);
  prueba::EventoDeTecla(false, Qt::Key_E, Qt::NoModifier, QStringLiteral("e"), false);
  QCoreApplication::processEvents();
  EXPECT_EQ(e.hecho, (std::vector<std::string>{"eliminar"}));
  EXPECT_TRUE(e.caja->text().isEmpty()) << e.caja->text().toStdString();
}

// Alt with a letter or a digit no button takes types nothing into any field
// an operator types into; the same keys without Alt type as ever, and
// AltGr's characters (which come with no Alt, with the group switch, or as
// Ctrl+Alt) are typed.
TEST_P(TeclasDeBotonesPrueba, alt_with_a_letter_types_nothing_and_altgr_types_its_characters) {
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
    for (const Pulso& p : pulsos) TeclaSostenida(p.tecla, p.modificadores, 0, GetParam(), p.texto);
    EXPECT_EQ(c.contenido().toStdString(), c.esperado);
    // Held, Alt with a letter types nothing either.
    TeclaSostenida(Qt::Key_Q, Qt::AltModifier, 10, GetParam());
    EXPECT_EQ(c.contenido().toStdString(), c.esperado);
  }
  EXPECT_TRUE(e.hecho.empty());
}

// The menus keep their Alt keys: Alt+A opens Archivos, and S with Alt
// still down is Salir there. Held, Alt+A opens it once and its repeats
// pick no item of it (Anterior's letter is A too). Alt stays down all
// along: an Alt pressed in an open menu closes it.
TEST_P(TeclasDeBotonesPrueba, menus_keep_their_alt_keys_and_a_held_one_opens_its_menu_once) {
  Editor e;
  e.Foco(e.caja);
  prueba::EventoDeTecla(true, Qt::Key_Alt, Qt::NoModifier, QString(), false);
  prueba::EventoDeTecla(true, Qt::Key_A, Qt::AltModifier, QStringLiteral("a"), false);
  for (int i = 0; i < 15; ++i) prueba::Repeticion(Qt::Key_A, Qt::AltModifier, QStringLiteral("a"), GetParam(), i);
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

INSTANTIATE_TEST_SUITE_P(Formas, TeclasDeBotonesPrueba, ::testing::ValuesIn(prueba::kFormasDeRepetir),
                         prueba::NombreDeForma);

}  // namespace
}  // namespace vw
