// The program's boxes on a real X server with a window manager, while
// another program has the keyboard: a question that waits for its answer
// and a notice that waits for nobody show without taking the keyboard and
// ask for attention; keys typed meanwhile go to the other program, never
// to the box; the box takes the keyboard once the operator switches to it.
// While a window of the program has the keyboard, a question the operator's
// action asks takes it as it always did; one the program asks by itself
// leaves it there, and holds nothing until the operator comes to it. A
// minimised window brought back by itself says, before it is asked for
// again, that it starts on the screen.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/keyboard_owner.h"
#include "app/ui/tests/on_x/toolkit_on_x.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_show_without_keyboard.h"

namespace vw {
namespace {


// The program's side: its toolkit on the test's server with its window
// manager, a main window, and the program's dialogs, which leave the
// keyboard where it is while another program has it.
struct ProgramaEnX {
  ServidorX servidor{ServidorX::Gestor::Openbox};
  std::unique_ptr<QApplication> app;
  std::unique_ptr<QWidget> principal;
  // A window of the program where the operator types (an editor).
  std::unique_ptr<QWidget> editor;
  QLineEdit* campo = nullptr;
  std::unique_ptr<DialogosQt> dialogos;
  std::unique_ptr<OtroClienteX> otro;
  TeclasEnElPrograma teclas;
  int argc = 1;
  char nombre[32] = "vornwin_app_ui_x_tests";
  char* argv[2] = {nombre, nullptr};

  bool Listo() {
    app = ToolkitEnX(servidor, argc, argv);
    if (!app) return false;
    app->installEventFilter(&teclas);
    principal = std::make_unique<QWidget>();
    principal->setWindowTitle(QStringLiteral("principal"));
    principal->resize(400, 300);
    editor = std::make_unique<QWidget>();
    editor->setWindowTitle(QStringLiteral("editor"));
    editor->setGeometry(450, 50, 320, 60);
    campo = new QLineEdit(editor.get());
    campo->setGeometry(10, 10, 300, 30);
    dialogos = std::make_unique<DialogosQt>();
    dialogos->FijarPadre(principal.get());
    dialogos->FijarLugarDelTeclado([] { return DondeEstaElTeclado(); });
    dialogos->IniciativaPropia().FijarProfundidad([] { return QThread::currentThread()->loopLevel(); });
    otro = std::make_unique<OtroClienteX>(servidor.Pantalla());
    return true;
  }
  ~ProgramaEnX() {
    otro.reset();
    dialogos.reset();
    editor.reset();
    principal.reset();
    if (app) app->removeEventFilter(&teclas);
    app.reset();
  }

  // The main window on the screen, given the keyboard as a new window is;
  // then the keyboard with the other program, as the server says and as
  // the toolkit has heard by now (as it has when the operator has been
  // typing there for a while).
  void TecladoEnOtro() {
    principal->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == principal->windowHandle(); }, 60000));
    otro->TomarTeclado();
    ASSERT_TRUE(QTest::qWaitFor([&] { return otro->Foco() == otro->Ventana(); }, 60000));
    ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::focusWindow() == nullptr; }, 60000));
  }
};

// What a person does while a box waits for its answer, one step after the
// other, each looked at every few milliseconds inside the box's wait; a
// step that does not come to pass within a minute (a bound for what never
// comes) is said, and the box is taken down so that the test ends.
class Operador {
 public:
  struct Paso {
    std::string nombre;
    std::function<bool()> hecho;
  };
  explicit Operador(std::vector<Paso> pasos) : pasos_(std::move(pasos)) {
    reloj_.setInterval(20);
    QObject::connect(&reloj_, &QTimer::timeout, [this] { Mirar(); });
    reloj_.start();
    inicio_.start();
  }
  // The step that did not come to pass; empty when all did.
  std::string falla;
  bool Terminado() const { return paso_ >= pasos_.size(); }

 private:
  void Mirar() {
    if (Terminado()) {
      reloj_.stop();
      return;
    }
    if (pasos_[paso_].hecho()) {
      ++paso_;
      inicio_.restart();
      return;
    }
    if (inicio_.elapsed() < 60000) return;
    falla = pasos_[paso_].nombre;
    reloj_.stop();
    if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->done(QDialog::Rejected);
    // A box that holds nothing yet is taken down too.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* caja = qobject_cast<QMessageBox*>(w); caja != nullptr && caja->isVisible()) caja->done(QDialog::Rejected);
  }
  std::vector<Paso> pasos_;
  size_t paso_ = 0;
  QTimer reloj_;
  QElapsedTimer inicio_;
};

// The box of the program on the screen, as the server shows it.
QWidget* CajaVisible(OtroClienteX& otro) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<QMessageBox*>(w) && w->isVisible() && otro.Visible(static_cast<std::uint32_t>(w->winId())))
      return w;
  return nullptr;
}

std::uint32_t Id(QWidget* w) { return static_cast<std::uint32_t>(w->winId()); }

TEST(PorSiMismasEnX, a_question_that_waits_leaves_the_keyboard_with_another_program_until_the_operator_comes_to_it) {
  ProgramaEnX p;
  if (!p.Listo()) GTEST_SKIP() << "no X server with a window manager to start here (Xvfb, openbox)";
  ASSERT_NO_FATAL_FAILURE(p.TecladoEnOtro());
  OtroClienteX& otro = *p.otro;
  const std::vector<std::uint32_t> tecleadas{kEscapeX, kReturnX, 'n', kEspacioX, kTabX, 's', kEscapeX, kReturnX};
  bool conFoco = true;
  bool modal = false;
  int teclasAntes = -1;
  Operador operador({
      {"the box is on the screen, asking for attention",
       [&] {
         QWidget* caja = CajaVisible(otro);
         return caja != nullptr && otro.PideAtencion(Id(caja));
       }},
      {"keys typed into the other program reach it",
       [&, enviadas = false]() mutable {
         if (!enviadas) {
           QWidget* caja = CajaVisible(otro);
           conFoco = otro.Foco() == otro.Ventana();
           modal = QApplication::activeModalWidget() == caja;
           for (std::uint32_t t : tecleadas) otro.Teclear(t);
           otro.Sincronizar();
           enviadas = true;
         }
         return otro.TeclasRecibidas() == static_cast<int>(tecleadas.size());
       }},
      {"the operator switches to the box",
       [&, pedido = false]() mutable {
         QWidget* caja = CajaVisible(otro);
         if (caja == nullptr) return false;
         teclasAntes = p.teclas.teclas;
         if (!pedido) otro.Activar(Id(caja));
         pedido = true;
         return otro.Foco() == Id(caja);
       }},
      {"Return answers it", [&, pulsada = false]() mutable {
         if (!pulsada) otro.Teclear(kReturnX);
         otro.Sincronizar();
         pulsada = true;
         return CajaVisible(otro) == nullptr;
       }},
  });
  const Respuesta r = p.dialogos->MsgBox("\xBFSigue?", Botones::YesNo, "", Icono::Pregunta);
  EXPECT_EQ(operador.falla, "");
  EXPECT_TRUE(conFoco) << "the box took the keyboard";
  EXPECT_TRUE(modal) << "the box holds the program's windows while it waits";
  EXPECT_EQ(teclasAntes, 0) << "keys typed into the other program reached the program";
  EXPECT_EQ(r, Respuesta::Yes) << "Return pressed its default button";
}

TEST(PorSiMismasEnX, a_notice_leaves_the_keyboard_with_another_program_and_stays_until_answered) {
  ProgramaEnX p;
  if (!p.Listo()) GTEST_SKIP() << "no X server with a window manager to start here (Xvfb, openbox)";
  ASSERT_NO_FATAL_FAILURE(p.TecladoEnOtro());
  OtroClienteX& otro = *p.otro;
  p.dialogos->Aviso("La captura termin\xF3.");
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return CajaVisible(otro) != nullptr && otro.PideAtencion(Id(CajaVisible(otro))); }, 60000));
  QWidget* caja = CajaVisible(otro);
  EXPECT_EQ(otro.Foco(), otro.Ventana());
  for (std::uint32_t t : {kEscapeX, kReturnX, kEspacioX}) otro.Teclear(t);
  otro.Sincronizar();
  ASSERT_TRUE(QTest::qWaitFor([&] { return otro.TeclasRecibidas() == 3; }, 60000));
  // Whatever of them reached the program has been handed on by now.
  otro.Sincronizar();
  QCoreApplication::processEvents();
  EXPECT_EQ(p.teclas.teclas, 0);
  EXPECT_EQ(CajaVisible(otro), caja);
  otro.Activar(Id(caja));
  ASSERT_TRUE(QTest::qWaitFor([&] { return otro.Foco() == Id(caja); }, 60000));
  otro.Teclear(kReturnX);
  otro.Sincronizar();
  EXPECT_TRUE(QTest::qWaitFor([&] { return CajaVisible(otro) == nullptr; }, 60000));
}

TEST(PorSiMismasEnX, while_a_window_of_the_program_has_the_keyboard_a_question_takes_it_as_ever) {
  ProgramaEnX p;
  if (!p.Listo()) GTEST_SKIP() << "no X server with a window manager to start here (Xvfb, openbox)";
  ASSERT_NO_FATAL_FAILURE(p.TecladoEnOtro());
  OtroClienteX& otro = *p.otro;
  otro.Activar(Id(p.principal.get()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return otro.Foco() == Id(p.principal.get()); }, 60000));
  Operador operador({
      {"the box takes the keyboard",
       [&] {
         QWidget* caja = CajaVisible(otro);
         return caja != nullptr && otro.Foco() == Id(caja);
       }},
      {"Escape answers it", [&, pulsada = false]() mutable {
         if (!pulsada) otro.Teclear(kEscapeX);
         otro.Sincronizar();
         pulsada = true;
         return CajaVisible(otro) == nullptr;
       }},
  });
  const Respuesta r = p.dialogos->MsgBox("\xBFSigue?", Botones::OkCancel);
  EXPECT_EQ(operador.falla, "");
  EXPECT_EQ(r, Respuesta::Cancel);
}

TEST(PorSiMismasEnX, a_question_asked_by_itself_leaves_the_keyboard_with_the_programs_window_and_holds_it_not) {
  ProgramaEnX p;
  if (!p.Listo()) GTEST_SKIP() << "no X server with a window manager to start here (Xvfb, openbox)";
  ASSERT_NO_FATAL_FAILURE(p.TecladoEnOtro());
  OtroClienteX& otro = *p.otro;
  p.editor->show();
  otro.Activar(Id(p.editor.get()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return otro.Foco() == Id(p.editor.get()); }, 60000));
  p.campo->setFocus();
  const std::vector<std::uint32_t> tecleadas{'a', kEscapeX, 'b', kReturnX, kEspacioX, 'c'};
  bool conFoco = true;
  bool modalAntes = true;
  bool modalDespues = false;
  Operador operador({
      {"the box is on the screen, asking for attention",
       [&] {
         QWidget* caja = CajaVisible(otro);
         return caja != nullptr && otro.PideAtencion(Id(caja));
       }},
      {"keys typed into the editor reach its field",
       [&, enviadas = false]() mutable {
         if (!enviadas) {
           conFoco = otro.Foco() == Id(p.editor.get());
           modalAntes = QApplication::activeModalWidget() != nullptr;
           for (std::uint32_t t : tecleadas) otro.Teclear(t);
           otro.Sincronizar();
           enviadas = true;
         }
         return p.campo->text() == QStringLiteral("ab c");
       }},
      {"the operator switches to the box, which now holds the program's windows",
       [&, pedido = false]() mutable {
         QWidget* caja = CajaVisible(otro);
         if (caja == nullptr) return false;
         if (!pedido) otro.Activar(Id(caja));
         pedido = true;
         modalDespues = QApplication::activeModalWidget() == caja;
         return otro.Foco() == Id(caja) && modalDespues;
       }},
      {"Return answers it", [&, pulsada = false]() mutable {
         if (!pulsada) otro.Teclear(kReturnX);
         otro.Sincronizar();
         pulsada = true;
         return CajaVisible(otro) == nullptr;
       }},
  });
  Respuesta r = Respuesta::Cancel;
  {
    const Iniciativa::Propia porSiMisma(p.dialogos->IniciativaPropia());
    r = p.dialogos->MsgBox("\xBFSigue?", Botones::YesNo, "", Icono::Pregunta);
  }
  EXPECT_EQ(operador.falla, "");
  EXPECT_TRUE(conFoco) << "the box took the keyboard from the program's window";
  EXPECT_FALSE(modalAntes) << "the box held the window the operator types in";
  EXPECT_TRUE(modalDespues);
  EXPECT_EQ(p.campo->text(), QStringLiteral("ab c"));
  EXPECT_EQ(r, Respuesta::Yes) << "Return pressed its default button";
}

// The main window restored for a scheduled capture: minimised, withdrawn,
// and asked for again maximised. The toolkit asks for a minimised window
// before it says it no longer is; a window manager that reads "minimised"
// then takes the request as the operator's and gives it the keyboard,
// seen on a busy PC. Withdrawn, it already says it starts on the screen.
TEST(PorSiMismasEnX, a_minimised_window_brought_back_by_itself_says_it_starts_on_the_screen) {
  ProgramaEnX p;
  if (!p.Listo()) GTEST_SKIP() << "no X server with a window manager to start here (Xvfb, openbox)";
  ASSERT_NO_FATAL_FAILURE(p.TecladoEnOtro());
  OtroClienteX& otro = *p.otro;
  QWidget& ventana = *p.principal;
  ventana.showMinimized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return otro.EstadoWm(Id(&ventana)) == 3; }, 60000));
  ASSERT_EQ(otro.Foco(), otro.Ventana());

  RetirarMinimizada(ventana);
  EXPECT_EQ(otro.EstadoInicial(Id(&ventana)), 1u);
  EXPECT_FALSE(otro.EnEstado(Id(&ventana), "_NET_WM_STATE_HIDDEN"));

  MostrarVentana(ventana, false, [&] { ventana.showMaximized(); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return otro.EstadoWm(Id(&ventana)) == 1 && otro.Visible(Id(&ventana)); }, 60000));
  EXPECT_EQ(otro.Foco(), otro.Ventana()) << "the window brought back took the keyboard";
}

}  // namespace
}  // namespace vw
