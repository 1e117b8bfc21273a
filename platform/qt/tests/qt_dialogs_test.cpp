#include "platform/qt/qt_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QStyle>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTreeView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/qt/qt_file_list.h"
#include "platform/qt/qt_own_window_modal.h"
#include "platform/qt/qt_print_preview.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/qt_text.h"

namespace vw {
namespace {

QApplication& App() {
  static int argc = 1;
  static char nombre[] = "vornwin_platform_qt_tests";
  static char* argv[] = {nombre, nullptr};
  // Never destroyed: a QApplication torn down among the static objects at
  // exit, after Qt's own, crashes the test program on its way out.
  static QApplication* app = new QApplication(argc, argv);
  // Qt's file dialog keeps its columns and folders in the user's settings:
  // the tests keep theirs in a folder of their own, starting afresh.
  static QTemporaryDir* ajustes = [] {
    auto* d = new QTemporaryDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, d->path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, d->path());
    return d;
  }();
  (void)ajustes;
  return *app;
}

TEST(FiltroQt, converts_the_logic_filters_to_qt_filters) {
  struct Caso {
    std::string filtro;
    QString esperado;
  };
  const Caso casos[] = {
      {"Archivos de suspendidos|*.sus", "Archivos de suspendidos (*.sus *.SUS)"},
      {"Habilitados|*.hab|Todos|*.*", "Habilitados (*.hab *.HAB);;Todos (*.*)"},
      {"Par\xE1metros|*.pr1;*.PR2", QString::fromUtf8("Parámetros (*.pr1 *.PR1 *.PR2 *.pr2)")},
      {"Texto (viejo)|*.txt", "Texto [viejo] (*.txt *.TXT)"},
      {"", ""},
      {"Sin patr\xF3n", ""},
      {"Uno|*.a|Sin patr\xF3n", "Uno (*.a *.A)"},
  };
  for (const auto& c : casos) EXPECT_EQ(FiltroQt(c.filtro), c.esperado) << c.filtro;
}

TEST(TextoQt, round_trips_windows_1252_and_breaks_lines_for_widgets) {
  const std::string texto = "Atenci\xF3n \x80 \xF1\r\nL\xEDnea 2";
  EXPECT_EQ(Win1252DeQString(QStringDeWin1252(texto)), texto);
  EXPECT_EQ(TextoVisible(texto), QString::fromUtf8("Atención € ñ\nLínea 2"));
  EXPECT_EQ(TextoVisible("a\rb"), QStringLiteral("a\nb"));
}

// Presses a key on the message box once it is up.
void PulsarEnCaja(int tecla) {
  QTimer::singleShot(0, [tecla] {
    auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(caja, nullptr);
    QTest::keyClick(caja, static_cast<Qt::Key>(tecla));
  });
}

TEST(DialogosQt, enter_answers_the_default_button_and_esc_never_answers_yes) {
  App();
  DialogosQt dialogos;
  Mensaje m{"Desea eliminarlo?", "ATENCION", Botones::YesNo, Icono::Pregunta, 2};
  PulsarEnCaja(Qt::Key_Return);
  EXPECT_EQ(dialogos.MsgBox(m), Respuesta::No);

  m.botonPorDefecto = 1;
  PulsarEnCaja(Qt::Key_Return);
  EXPECT_EQ(dialogos.MsgBox(m), Respuesta::Yes);

  m.botones = Botones::YesNoCancel;
  PulsarEnCaja(Qt::Key_Escape);
  EXPECT_EQ(dialogos.MsgBox(m), Respuesta::Cancel);
}

// Esc and the close box answer a box that has a way out, as that way out:
// its Cancel, or the one button of a box that only says something. A
// question with none (Yes and No, Abort, Retry and Ignore) is answered by
// its buttons alone: Esc, pressed again and again, and the close box leave
// it up with the focus where it was, and its own keys still answer it.
TEST(DialogosQt, escape_and_the_close_box_answer_only_a_box_with_a_way_out) {
  App();
  struct Caso {
    Botones botones;
    std::optional<Respuesta> alSalir;  // what Esc and the close box answer
    Qt::Key tecla;                     // then: the key that answers it
    Respuesta porTecla;
  };
  const Caso casos[] = {
      {Botones::Ok, Respuesta::Ok, Qt::Key_Return, Respuesta::Ok},
      {Botones::OkCancel, Respuesta::Cancel, Qt::Key_Return, Respuesta::Ok},
      {Botones::YesNoCancel, Respuesta::Cancel, Qt::Key_Return, Respuesta::Yes},
      {Botones::RetryCancel, Respuesta::Cancel, Qt::Key_Return, Respuesta::Retry},
      {Botones::YesNo, std::nullopt, Qt::Key_Return, Respuesta::Yes},
      {Botones::YesNo, std::nullopt, Qt::Key_N, Respuesta::No},
      {Botones::AbortRetryIgnore, std::nullopt, Qt::Key_Return, Respuesta::Abort},
  };
  DialogosQt dialogos;
  for (const Caso& c : casos) {
    for (const bool cerrar : {false, true}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(c.botones)) + (cerrar ? " close box" : " Esc"));
      bool seguia = false;
      QTimer::singleShot(0, [&] {
        QPointer<QMessageBox> caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_FALSE(caja.isNull());
        for (int i = 0; i < 3 && !caja.isNull() && caja->isVisible(); ++i) {
          if (cerrar) caja->close();
          else QTest::keyClick(caja, Qt::Key_Escape);
          QCoreApplication::processEvents();
        }
        seguia = !caja.isNull() && caja->isVisible();
        if (seguia) QTest::keyClick(caja->focusWidget() != nullptr ? caja->focusWidget() : caja.data(), c.tecla);
      });
      const Respuesta r = dialogos.MsgBox(Mensaje{"Desea guardarlo", "ATENCION", c.botones, Icono::Pregunta, 1});
      EXPECT_EQ(seguia, !c.alSalir.has_value());
      EXPECT_EQ(r, c.alSalir.value_or(c.porTecla));
    }
  }
}

// The main window, an editor in front of it where the operator works, and
// the program's dialogs, given the main window as their parent.
struct Ventanas {
  QWidget principal;
  QWidget editor;
  DialogosQt dialogos;
  Ventanas() { dialogos.FijarPadre(&principal); }
  bool EditorActivo() {
    principal.setWindowTitle(QStringLiteral("principal"));
    principal.show();
    editor.setWindowTitle(QStringLiteral("editor"));
    editor.show();
    editor.activateWindow();
    return QTest::qWaitForWindowActive(&editor);
  }
};

// Every dialog belongs to the window being worked in, not to the main
// window given as the parent: while it is up it is that window's child, and
// once it is answered that window is still the active one, in front of the
// main window (the next click lands on it, not on the main menu).
TEST(DialogosQt, every_dialog_belongs_to_the_window_worked_in_and_leaves_it_in_front) {
  App();
  Ventanas v;
  ASSERT_TRUE(v.EditorActivo());
  QWidget& editor = v.editor;
  DialogosQt& dialogos = v.dialogos;
  QTemporaryDir carpeta;
  PedidoArchivo pedido;
  pedido.carpetaInicial = Win1252DeQString(carpeta.path());

  const std::vector<std::pair<const char*, std::function<void()>>> dialogosDelPrograma = {
      {"message box", [&] { dialogos.MsgBox("Listo."); }},
      {"input box", [&] { dialogos.InputBox("Ingrese nombre del empleado", "ABM de empleados", ""); }},
      {"open dialog", [&] { dialogos.AbrirArchivo(pedido); }},
      {"save dialog", [&] { dialogos.GuardarArchivo(pedido); }},
  };
  for (const auto& [nombre, mostrar] : dialogosDelPrograma) {
    QWidget* padre = nullptr;
    QTimer::singleShot(0, [&] {
      QWidget* d = QApplication::activeModalWidget();
      ASSERT_NE(d, nullptr);
      padre = d->parentWidget();
      QMetaObject::invokeMethod(d, "reject");
    });
    mostrar();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(padre, &editor) << nombre;
    EXPECT_EQ(QApplication::activeWindow(), &editor) << nombre;
  }
}

// The dialog of that type on the screen, or null.
template <typename D>
D* Visible() {
  for (QWidget* w : QApplication::allWidgets())
    if (auto* d = qobject_cast<D*>(w); d && d->isVisible()) return d;
  return nullptr;
}

// A question that holds nobody returns at once: no loop of its own runs
// under the caller, so a wait below it goes on. Its window takes no input
// meanwhile; the answer reaches the caller when given, and closing the box
// answers as a waiting box's closing does.
TEST(DialogosQt, a_question_that_holds_nobody_returns_at_once_and_answers_later) {
  App();
  Ventanas v;
  ASSERT_TRUE(v.EditorActivo());
  std::vector<Respuesta> respuestas;
  v.dialogos.Preguntar(Mensaje{"Desea eliminarlo?", "ATENCION", Botones::YesNo, Icono::Pregunta, 2},
                       [&](Respuesta r) { respuestas.push_back(r); });
  EXPECT_TRUE(respuestas.empty());
  QPointer<QMessageBox> caja;
  caja = Visible<QMessageBox>();
  ASSERT_FALSE(caja.isNull());
  EXPECT_EQ(caja->parentWidget(), &v.editor);
  EXPECT_TRUE(caja->isVisible());
  EXPECT_TRUE(RetieneSuVentana(caja.data()));
  caja->button(QMessageBox::Yes)->click();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(respuestas, std::vector<Respuesta>{Respuesta::Yes});
  EXPECT_TRUE(caja.isNull());  // gone once answered

  v.dialogos.Preguntar(Mensaje{"Otra vez?", "", Botones::YesNoCancel, Icono::Pregunta, 1},
                       [&](Respuesta r) { respuestas.push_back(r); });
  caja = Visible<QMessageBox>();
  ASSERT_FALSE(caja.isNull());
  caja->close();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(respuestas, (std::vector<Respuesta>{Respuesta::Yes, Respuesta::Cancel}));
}

// A question whose window goes before anybody answered it answers as
// closing it does, once the window is gone: the asker is never left
// waiting for an answer that cannot come.
TEST(DialogosQt, a_question_gone_with_its_window_answers_as_closing_it_does) {
  App();
  DialogosQt dialogos;
  auto* ventana = new QWidget;
  ventana->show();
  ventana->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(ventana));
  std::vector<Respuesta> respuestas;
  dialogos.Preguntar(Mensaje{"Guardar los cambios?", "", Botones::YesNoCancel, Icono::Pregunta, 1},
                     [&](Respuesta r) { respuestas.push_back(r); });
  std::vector<std::optional<std::string>> textos;
  dialogos.PedirTexto("Tarjeta", "", "12", [&](std::optional<std::string> t) { textos.push_back(t); });
  ASSERT_NE(Visible<QMessageBox>(), nullptr);
  delete ventana;
  EXPECT_TRUE(respuestas.empty());  // not from inside the window's going
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(respuestas, std::vector<Respuesta>{Respuesta::Cancel});
  ASSERT_EQ(textos.size(), 1u);
  EXPECT_FALSE(textos[0].has_value());
}

// The main window and two windows of its own, as the program has them, each
// a button that counts the clicks it takes.
struct VentanasDelPrograma {
  QPushButton principal{QStringLiteral("principal")};
  QPushButton* editor = new QPushButton(QStringLiteral("editor"), &principal);
  QPushButton* otra = new QPushButton(QStringLiteral("otra"), &principal);
  DialogosQt dialogos;
  ServicioImpresionQt impresion;
  std::map<QPushButton*, int> clics;

  VentanasDelPrograma() {
    dialogos.FijarPadre(&principal);
    impresion.CompartirDuenios(dialogos.Duenios());
    impresion.FijarPadre(&principal);
    for (QPushButton* b : {&principal, editor, otra}) {
      if (b != &principal) b->setWindowFlag(Qt::Window);
      QObject::connect(b, &QPushButton::clicked, [this, b] { ++clics[b]; });
      b->resize(200, 80);
      b->show();
    }
  }
  bool EditorActivo() {
    editor->activateWindow();
    return QTest::qWaitForWindowActive(editor);
  }
  // A click and a press of the space bar on `b`, as the window system
  // hands them over: through the window, where Qt's own modality holds
  // them; how many of the two reached the button.
  int Pulsar(QPushButton* b) {
    const int antes = clics[b];
    QTest::mouseClick(b->windowHandle(), Qt::LeftButton, {}, b->rect().center());
    b->setFocus();
    QTest::keyClick(b->windowHandle(), Qt::Key_Space);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    return clics[b] - antes;
  }
};

// A box that holds nobody keeps its own window from input, and no other:
// the main window it belongs to and the program's other windows take their
// clicks and keys while it is up. Once it is answered its window takes
// input again. The same for each such box, and for the print preview.
TEST(DialogosQt, a_box_that_holds_nobody_keeps_only_its_own_window_waiting) {
  App();
  VentanasDelPrograma v;
  QTemporaryDir carpeta;
  PedidoArchivo pedido;
  pedido.carpetaInicial = Win1252DeQString(carpeta.path());
  int respuestas = 0;
  const std::vector<std::pair<const char*, std::function<void()>>> cajas = {
      {"question", [&] { v.dialogos.Preguntar(Mensaje{"Desea eliminarlo?", "", Botones::YesNo}, [&](Respuesta) { ++respuestas; }); }},
      {"input", [&] { v.dialogos.PedirTexto("Tarjeta", "", "", [&](std::optional<std::string>) { ++respuestas; }); }},
      {"open", [&] { v.dialogos.ElegirArchivoAbrir(pedido, [&](std::optional<std::string>) { ++respuestas; }); }},
      {"save", [&] { v.dialogos.ElegirArchivoGuardar(pedido, [&](std::optional<std::string>) { ++respuestas; }); }},
      {"preview",
       [&] { v.impresion.Imprimir("Vales", [](Impresora& i) { i.Texto(0, 0, "x"); }, [&](ResultadoImpresion) { ++respuestas; }); }},
  };
  for (const auto& [nombre, abrir] : cajas) {
    SCOPED_TRACE(nombre);
    ASSERT_TRUE(v.EditorActivo());
    respuestas = 0;
    abrir();
    QDialog* caja = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) caja = d;
    ASSERT_NE(caja, nullptr);
    EXPECT_EQ(caja->parentWidget(), v.editor);
    EXPECT_TRUE(RetieneSuVentana(caja));
    EXPECT_EQ(v.Pulsar(v.editor), 0);
    EXPECT_EQ(v.Pulsar(&v.principal), 2);
    EXPECT_EQ(v.Pulsar(v.otra), 2);
    EXPECT_EQ(respuestas, 0);
    QMetaObject::invokeMethod(caja, "reject");
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(respuestas, 1);
    EXPECT_EQ(v.Pulsar(v.editor), 2);
  }
}

// A notice a window gives of itself from its own timer stands over that
// window, whichever window is worked in then, holds nobody, and goes with
// the window.
TEST(DialogosQt, a_notice_about_a_window_stands_over_it_and_goes_with_it) {
  App();
  VentanasDelPrograma v;
  ASSERT_TRUE(v.EditorActivo());
  v.otra->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(v.otra));
  v.dialogos.AvisoSobre(v.editor, Mensaje{"El reloj 00864 cambi\xF3 en el archivo de relojes.", "ATENCION"});
  QPointer<QMessageBox> aviso = Visible<QMessageBox>();
  ASSERT_FALSE(aviso.isNull());
  EXPECT_EQ(aviso->parentWidget(), v.editor);
  EXPECT_EQ(aviso->windowModality(), Qt::NonModal);
  EXPECT_FALSE(RetieneSuVentana(aviso));
  EXPECT_EQ(v.Pulsar(v.editor), 2);
  delete v.editor;
  v.editor = nullptr;
  EXPECT_TRUE(aviso.isNull());
}

// A question asked from the answer to another (Eliminar's last clock, then
// whether to delete the configuration) belongs to the same window, not to
// the box just answered, which goes.
TEST(DialogosQt, a_question_asked_from_an_answer_belongs_to_the_window_of_the_first) {
  App();
  VentanasDelPrograma v;
  ASSERT_TRUE(v.EditorActivo());
  std::vector<Respuesta> respuestas;
  v.dialogos.Preguntar(Mensaje{"Desea eliminarlo?", "", Botones::YesNo}, [&](Respuesta r) {
    respuestas.push_back(r);
    v.dialogos.Preguntar(Mensaje{"Desea eliminar la configuracion?", "", Botones::YesNo},
                         [&](Respuesta s) { respuestas.push_back(s); });
  });
  QPointer<QMessageBox> primera = Visible<QMessageBox>();
  ASSERT_FALSE(primera.isNull());
  primera->button(QMessageBox::Yes)->click();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  QPointer<QMessageBox> segunda = Visible<QMessageBox>();
  ASSERT_FALSE(segunda.isNull()) << "the second question went with the first";
  EXPECT_EQ(segunda->parentWidget(), v.editor);
  EXPECT_TRUE(RetieneSuVentana(segunda));
  segunda->button(QMessageBox::No)->click();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(respuestas, (std::vector<Respuesta>{Respuesta::Yes, Respuesta::No}));
}

// What an answer does may take the box's own window away: the window it
// belonged to closed and deleted, the next box opened over it. The answer
// reaches the asker once the box's code has returned, never from inside
// the box's signal, and what the asker does then cannot pull the box away
// under that code.
TEST(DialogosQt, an_answer_that_takes_the_box_s_window_away_comes_after_the_box_s_own_code) {
  App();
  Ventanas v;
  ASSERT_TRUE(v.EditorActivo());
  auto* ventana = new QWidget;
  ventana->show();
  ventana->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(ventana));
  QPointer<QWidget> vigilada(ventana);
  std::vector<Respuesta> respuestas;
  v.dialogos.Preguntar(Mensaje{"Cerrar la ventana?", "", Botones::YesNo, Icono::Pregunta, 1},
                       [&](Respuesta r) {
                         respuestas.push_back(r);
                         delete vigilada.data();
                       });
  QPointer<QMessageBox> caja = Visible<QMessageBox>();
  ASSERT_FALSE(caja.isNull());
  ASSERT_EQ(caja->parentWidget(), ventana);
  caja->button(QMessageBox::Yes)->click();
  EXPECT_TRUE(respuestas.empty()) << "answered from inside the box's own signal";
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(respuestas, std::vector<Respuesta>{Respuesta::Yes});
  EXPECT_TRUE(vigilada.isNull());
  EXPECT_TRUE(caja.isNull());
}

// A window just hidden (a progress window closed as its send ended) may
// still count as the active one for a moment. A box asked then belongs to
// the window it stood over: given to the hidden window, it would go when
// that window goes, unanswered.
TEST(DialogosQt, a_box_asked_as_the_active_window_hides_belongs_to_the_window_under_it) {
  App();
  Ventanas v;
  ASSERT_TRUE(v.EditorActivo());
  auto* progreso = new QWidget(&v.editor, Qt::Dialog);
  progreso->setAttribute(Qt::WA_DeleteOnClose);
  progreso->show();
  progreso->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(progreso));
  progreso->close();
  // The window system has not told yet that another window is active.
  QApplication::setActiveWindow(progreso);
  std::vector<Respuesta> respuestas;
  v.dialogos.Preguntar(Mensaje{"Continuar?", "", Botones::YesNo, Icono::Pregunta, 1},
                       [&](Respuesta r) { respuestas.push_back(r); });
  QPointer<QMessageBox> caja = Visible<QMessageBox>();
  ASSERT_FALSE(caja.isNull());
  EXPECT_EQ(caja->parentWidget(), &v.editor);
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  ASSERT_FALSE(caja.isNull()) << "the box went with the window that was hidden";
  EXPECT_TRUE(respuestas.empty());
  caja->button(QMessageBox::Yes)->click();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(respuestas, std::vector<Respuesta>{Respuesta::Yes});
}

// The file dialog that holds nobody gives the file chosen when accepted,
// and nothing when cancelled.
TEST(DialogosQt, a_file_dialog_that_holds_nobody_gives_the_file_when_accepted) {
  App();
  Ventanas v;
  ASSERT_TRUE(v.EditorActivo());
  QTemporaryDir carpeta;
  PedidoArchivo pedido;
  pedido.carpetaInicial = Win1252DeQString(carpeta.path());
  std::vector<std::optional<std::string>> elegidos;
  for (bool aceptar : {true, false}) {
    v.dialogos.ElegirArchivoGuardar(pedido, [&](std::optional<std::string> n) { elegidos.push_back(n); });
    QFileDialog* d = Visible<QFileDialog>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
    if (aceptar) {
      auto* caja = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(caja, nullptr);
      caja->setText(QStringLiteral("consola.txt"));
      QMetaObject::invokeMethod(d, "accept");
    } else {
      QMetaObject::invokeMethod(d, "reject");
    }
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  ASSERT_EQ(elegidos.size(), 2u);
  ASSERT_TRUE(elegidos[0].has_value());
  EXPECT_EQ(QStringDeWin1252(*elegidos[0]), carpeta.filePath(QStringLiteral("consola.txt")));
  EXPECT_FALSE(elegidos[1].has_value());
}

// A message that only says something, from inside a wait, is put up and
// answered at once: nobody has to close it for the wait to go on.
TEST(DialogosQt, a_message_said_inside_a_wait_holds_nobody) {
  App();
  Ventanas v;
  ASSERT_TRUE(v.EditorActivo());
  bool enEspera = true;
  v.dialogos.FijarDentroDeEspera([&] { return enEspera; });
  EXPECT_EQ(v.dialogos.MsgBox("El archivo no existe."), Respuesta::Ok);
  QMessageBox* caja = Visible<QMessageBox>();
  ASSERT_NE(caja, nullptr);
  EXPECT_EQ(caja->windowModality(), Qt::NonModal);
  caja->close();
  // A question still waits for its answer: what it asks cannot be taken
  // for granted.
  QTimer::singleShot(0, [] {
    auto* pregunta = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(pregunta, nullptr);
    pregunta->button(QMessageBox::Yes)->click();
  });
  EXPECT_EQ(v.dialogos.MsgBox("Seguir?", Botones::YesNo), Respuesta::Yes);
  enEspera = false;
}

// A notice said again while it is still up (the operator pressed again
// what it answers, Salir during a session) is the same box, not a second
// one over it; another text is a box of its own, and once the operator
// closed a notice the next one is shown again.
TEST(DialogosQt, a_notice_said_again_while_it_is_up_is_not_stacked) {
  App();
  Ventanas v;
  ASSERT_TRUE(v.EditorActivo());
  auto avisos = [] {
    std::vector<QMessageBox*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* caja = qobject_cast<QMessageBox*>(w); caja && caja->isVisible()) r.push_back(caja);
    return r;
  };
  for (int i = 0; i < 3; ++i) v.dialogos.Aviso("Hay una comunicaci\xF3n en curso.");
  v.dialogos.Aviso("Otra cosa.");
  ASSERT_EQ(avisos().size(), 2u);
  for (QMessageBox* caja : avisos()) caja->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(avisos().empty());
  v.dialogos.Aviso("Hay una comunicaci\xF3n en curso.");
  ASSERT_EQ(avisos().size(), 1u);
  avisos().front()->close();
}

// A chain of dialogs (a prompt, the refusal of what was typed, the next
// prompt, a print preview) opened one right after another, before the
// window system has made any window active again: each belongs to the
// window worked in, and once the last is answered that window, not the
// main window, is the active one.
TEST(DialogosQt, a_chain_of_dialogs_and_the_preview_after_it_belong_to_the_window_worked_in) {
  App();
  Ventanas v;
  ASSERT_TRUE(v.EditorActivo());
  QWidget& principal = v.principal;
  QWidget& editor = v.editor;
  DialogosQt& dialogos = v.dialogos;
  ServicioImpresionQt impresion;
  impresion.CompartirDuenios(dialogos.Duenios());
  impresion.FijarPadre(&principal);

  std::vector<QWidget*> duenios;
  QPointer<QWidget> ultimo;
  QTimer respuestas;
  respuestas.setInterval(1);
  QObject::connect(&respuestas, &QTimer::timeout, [&] {
    QWidget* d = QApplication::activeModalWidget();
    if (d == nullptr || d == ultimo.data()) return;
    ultimo = d;
    duenios.push_back(d->parentWidget());
    QMetaObject::invokeMethod(d, "reject");
  });
  respuestas.start();
  dialogos.InputBox("Ingrese la hora desde", "Hora", "");
  dialogos.MsgBox("Ingreso incorrecto");
  dialogos.InputBox("Ingrese la hora desde", "Hora", "");
  respuestas.stop();
  // The preview holds nobody: the call returns with it up, and the
  // operator closes it afterwards.
  std::optional<FinImpresion> fin;
  impresion.Imprimir("Vales", [](Impresora& i) { i.Texto(0, 0, "x"); },
                     [&](ResultadoImpresion r) { fin = r.fin; });
  QWidget* vista = Visible<VistaPreviaImpresion>();
  ASSERT_NE(vista, nullptr);
  EXPECT_FALSE(fin);
  duenios.push_back(vista->parentWidget());
  QMetaObject::invokeMethod(vista, "reject");
  EXPECT_EQ(fin, FinImpresion::Cancelada);
  ASSERT_EQ(duenios.size(), 4u);
  for (QWidget* d : duenios) EXPECT_EQ(d, &editor);
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_EQ(QApplication::activeWindow(), &editor);
}

// The words on the buttons of a question follow the program's language, and
// the language may change between two questions.
TEST(DialogosQt, the_buttons_speak_the_program_language) {
  App();
  struct Caso {
    int idioma;
    QStringList botones;  // Yes, No, Cancel, without their accelerator marks
  };
  const Caso casos[] = {
      {0, {QString::fromUtf8("Sí"), QStringLiteral("No"), QStringLiteral("Cancelar")}},
      {1, {QStringLiteral("Sim"), QString::fromUtf8("Não"), QStringLiteral("Cancelar")}},
      {2, {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")}},
      {0, {QString::fromUtf8("Sí"), QStringLiteral("No"), QStringLiteral("Cancelar")}},
  };
  int idioma = 0;
  DialogosQt dialogos;
  dialogos.FijarIdioma([&] { return idioma; });
  for (const Caso& c : casos) {
    idioma = c.idioma;
    QStringList vistos;
    QTimer::singleShot(0, [&] {
      auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(caja, nullptr);
      for (auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        vistos << caja->button(b)->text().remove(QLatin1Char('&'));
      QTest::keyClick(caja, Qt::Key_Escape);
    });
    EXPECT_EQ(dialogos.MsgBox("Salir?", Botones::YesNoCancel), Respuesta::Cancel);
    EXPECT_EQ(vistos, c.botones) << c.idioma;
  }
}

TEST(DialogosQt, a_short_message_is_as_wide_as_its_title) {
  App();
  DialogosQt dialogos;
  QString titulo;
  int ancho = 0;
  QTimer::singleShot(0, [&] {
    auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(caja, nullptr);
    titulo = caja->windowTitle();
    ancho = caja->width();
    QTest::keyClick(caja, Qt::Key_Return);
  });
  dialogos.MsgBox("Listo.", Botones::Ok, "Comunicaciones: advertencia de capturas programadas pendientes");
  // Qt leaves 50 pixels beside the title; a title bar's icon and its three
  // buttons take more than twice that.
  EXPECT_GE(ancho, QFontMetrics(QApplication::font()).horizontalAdvance(titulo) + 120);
}

// A path in a message (where the manual is, a file that could not be
// written) is never broken in the middle: the box is as wide as the path.
TEST(DialogosQt, a_path_in_a_message_is_never_broken) {
  App();
  DialogosQt dialogos;
  const QString ruta = QStringLiteral("/home/operador/programas/vornwin-7.6/compilado/app/README.md");
  // The lines the box's text is laid out in, as its label lays them out.
  QStringList lineas;
  QTimer::singleShot(0, [&] {
    auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(caja, nullptr);
    auto* etiqueta = caja->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(etiqueta, nullptr);
    for (const QString& parrafo : etiqueta->text().split(QLatin1Char('\n'))) {
      QTextLayout disposicion(parrafo, etiqueta->font());
      QTextOption opcion;
      opcion.setWrapMode(QTextOption::WordWrap);
      disposicion.setTextOption(opcion);
      disposicion.beginLayout();
      for (QTextLine l = disposicion.createLine(); l.isValid(); l = disposicion.createLine()) {
        l.setLineWidth(etiqueta->contentsRect().width());
        lineas << parrafo.mid(l.textStart(), l.textLength()).remove(QChar(0x2060)).trimmed();
      }
      disposicion.endLayout();
    }
    const QByteArray capturas = qgetenv("VORNWIN_CAPTURAS");
    if (!capturas.isEmpty()) caja->grab().save(QString::fromLocal8Bit(capturas) + QStringLiteral("/mensaje_con_ruta.png"));
    QTest::keyClick(caja, Qt::Key_Return);
  });
  dialogos.MsgBox("No se pudo abrir el manual del programa con el visor del escritorio:\r\nxdg-open no est\xE1 "
                  "instalado\r\nPuede abrirlo con cualquier visor de texto; el manual est\xE1 en: " +
                      Win1252DeQString(ruta),
                  Botones::Ok, "", Icono::Exclamacion);
  EXPECT_TRUE(lineas.contains(ruta)) << lineas.join(QLatin1Char('|')).toStdString();
}

// A path copied from a message with Ctrl+C pastes as the path: the joiners
// that keep it whole on the screen stay on the screen.
TEST(DialogosQt, a_path_copied_from_a_message_pastes_as_the_path) {
  App();
  DialogosQt dialogos;
  const std::string texto =
      "No se pudo grabar el archivo /home/operador/VornWin/ACU/MC240516.ACU\r\nni C:\\VornWin\\Comedor.dat";
  QGuiApplication::clipboard()->clear();
  bool unida = false;
  QTimer::singleShot(0, [&] {
    auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(caja, nullptr);
    auto* etiqueta = caja->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(etiqueta, nullptr);
    unida = etiqueta->text().contains(QChar(0x2060));
    // The operator selects the text with the mouse, which gives it the
    // keyboard, and copies it.
    etiqueta->setFocus(Qt::MouseFocusReason);
    etiqueta->setSelection(0, static_cast<int>(etiqueta->text().size()));
    QTest::keyClick(etiqueta, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(caja, Qt::Key_Escape);
  });
  dialogos.MsgBox(texto, Botones::Ok, "", Icono::Exclamacion);
  EXPECT_TRUE(unida) << "on the screen the paths are held together";
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), TextoVisible(texto).toStdString());
}

// The joiners go only into paths: a date, a time or a number in the same
// message reads on the screen as it was written.
TEST(DialogosQt, only_paths_get_the_joiners_not_dates) {
  App();
  DialogosQt dialogos;
  QString mostrado;
  QTimer::singleShot(0, [&] {
    auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(caja, nullptr);
    auto* etiqueta = caja->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(etiqueta, nullptr);
    mostrado = etiqueta->text();
    QTest::keyClick(caja, Qt::Key_Return);
  });
  dialogos.MsgBox("El 31/12/2026 (1/2 jornada) no se pudo grabar /home/op/VornWin/ACU/MC261231.ACU ni "
                  "C:\\VornWin\\Feriados.txt",
                  Botones::Ok);
  const QChar j(0x2060);
  EXPECT_TRUE(mostrado.contains(QStringLiteral("El 31/12/2026 (1/2 jornada)"))) << mostrado.toStdString();
  EXPECT_TRUE(mostrado.contains(QStringLiteral("/") + j + QStringLiteral("home/") + j + QStringLiteral("op/") + j))
      << mostrado.toStdString();
  EXPECT_TRUE(mostrado.contains(QStringLiteral("C:\\") + j + QStringLiteral("VornWin\\") + j))
      << mostrado.toStdString();
}

// Runs `elegir` while the file dialog it shows is looked at by `mirar`,
// gets `nombre` typed and is accepted; false in `visto` when no dialog came.
std::optional<std::string> ElegirEscribiendo(const QString& nombre,
                                             const std::function<std::optional<std::string>()>& elegir,
                                             const std::function<void(QFileDialog&)>& mirar, bool& visto) {
  visto = false;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    visto = true;
    mirar(*d);
    auto* caja = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(caja, nullptr);
    caja->setText(nombre);
    QMetaObject::invokeMethod(d, "accept");
  });
  return elegir();
}

// The file dialogs are Qt's own, listing types and dates in the
// program's language; the file typed is the one chosen.
TEST(DialogosQt, the_file_dialog_speaks_the_programs_language_and_returns_the_file_chosen) {
  App();
  QTemporaryDir carpeta;
  ASSERT_TRUE(QDir(carpeta.path()).mkdir(QStringLiteral("ACU")));
  QFile f(carpeta.filePath(QStringLiteral("VORN.TXT")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  const QLocale antes;
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  DialogosQt dialogos;
  PedidoArchivo pedido;
  pedido.titulo = "Abrir";
  pedido.carpetaInicial = Win1252DeQString(carpeta.path());
  bool visto = false;
  const auto elegido = ElegirEscribiendo(
      QStringLiteral("VORN.TXT"), [&] { return dialogos.AbrirArchivo(pedido); },
      [](QFileDialog& d) {
        EXPECT_TRUE(d.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_NE(dynamic_cast<ListaArchivosEnIdioma*>(d.proxyModel()), nullptr);
        const QByteArray capturas = qgetenv("VORNWIN_CAPTURAS");
        if (!capturas.isEmpty()) {
          // Lets the file list fill before looking at it.
          for (int i = 0; i < 50; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
          d.grab().save(QString::fromLocal8Bit(capturas) + QStringLiteral("/dialogo_archivo_es.png"));
        }
      },
      visto);
  QLocale::setDefault(antes);
  EXPECT_TRUE(visto);
  ASSERT_TRUE(elegido.has_value());
  EXPECT_EQ(QStringDeWin1252(*elegido), carpeta.filePath(QStringLiteral("VORN.TXT")));
}

// The file list shows each file's size, type and date whole, whatever the
// language's words ("372 bytes", "Archivo txt", "Carpeta").
TEST(DialogosQt, the_file_list_shows_sizes_types_and_dates_whole) {
  App();
  QTemporaryDir carpeta;
  ASSERT_TRUE(QDir(carpeta.path()).mkdir(QStringLiteral("ACU")));
  for (const char* nombre : {"VORN.TXT", "Reportes.his", "VornWin.ini"}) {
    QFile f(carpeta.filePath(QString::fromLatin1(nombre)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(372, 'x'));
  }
  const QLocale antes;
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  DialogosQt dialogos;
  int vistas = 0;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    auto* lista = d->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(lista, nullptr);
    // The list fills in the background.
    for (int i = 0; i < 200 && lista->model()->rowCount(lista->rootIndex()) < 4; ++i)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const QFontMetrics fm(lista->font());
    // The margin the list's cells keep on each side of their text.
    const int margen = lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1;
    const QModelIndex raiz = lista->rootIndex();
    for (int fila = 0; fila < lista->model()->rowCount(raiz); ++fila)
      for (int columna = 1; columna <= 3; ++columna) {
        const QString texto = lista->model()->index(fila, columna, raiz).data().toString();
        EXPECT_LE(fm.horizontalAdvance(texto) + 2 * margen, lista->columnWidth(columna)) << texto.toStdString();
        ++vistas;
      }
    const QByteArray capturas = qgetenv("VORNWIN_CAPTURAS");
    if (!capturas.isEmpty()) d->grab().save(QString::fromLocal8Bit(capturas) + QStringLiteral("/dialogo_archivo_columnas.png"));
    QMetaObject::invokeMethod(d, "reject");
  });
  PedidoArchivo pedido;
  pedido.titulo = "Abrir";
  pedido.carpetaInicial = Win1252DeQString(carpeta.path());
  EXPECT_FALSE(dialogos.AbrirArchivo(pedido).has_value());
  QLocale::setDefault(antes);
  EXPECT_EQ(vistas, 4 * 3);
}

// A save dialog takes the name of a file that is not there yet, with the
// asking before a replacement off when the caller asks its own question.
TEST(DialogosQt, the_save_dialog_takes_a_new_name) {
  App();
  QTemporaryDir carpeta;
  DialogosQt dialogos;
  PedidoArchivo pedido;
  pedido.filtro = "Archivo de Configuracion (*.pr1)|*.pr1";
  pedido.carpetaInicial = Win1252DeQString(carpeta.path());
  pedido.preguntarReemplazo = false;
  bool visto = false;
  const auto elegido = ElegirEscribiendo(
      QStringLiteral("nuevo.pr1"), [&] { return dialogos.GuardarArchivo(pedido); },
      [](QFileDialog& d) {
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_TRUE(d.testOption(QFileDialog::DontConfirmOverwrite));
      },
      visto);
  EXPECT_TRUE(visto);
  ASSERT_TRUE(elegido.has_value());
  EXPECT_EQ(QStringDeWin1252(*elegido), carpeta.filePath(QStringLiteral("nuevo.pr1")));
}

}  // namespace
}  // namespace vw
