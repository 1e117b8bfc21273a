// Keys on a real X server: what the program asks the server for, and keys
// typed ahead of the prompts they go to, as a card reader types them.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ui/button_keys.h"
#include "app/ui/keyboard_handover_x.h"
#include "app/ui/raw_keys_x.h"
#include "app/ui/tests/on_x/toolkit_on_x.h"
#include "app/ui/type_ahead_x.h"

namespace vw {
namespace {


// The toolkit on a server of the test's own, with the program's key
// filters placed as the program places them.
struct ProgramaEnX {
  ServidorX servidor;
  std::unique_ptr<QApplication> app;
  std::unique_ptr<TeclasDeBotones> botones;
  std::unique_ptr<TecleoAnticipadoX> tecleo;
  std::unique_ptr<TecladoAlCerrarX> alCerrar;
  int argc = 1;
  char nombre[24] = "vornwin_app_ui_x_tests";
  char* argv[2] = {nombre, nullptr};

  bool Listo() {
    app = ToolkitEnX(servidor, argc, argv);
    if (!app) return false;
    botones = std::make_unique<TeclasDeBotones>();
    app->installEventFilter(botones.get());
    app->installNativeEventFilter(botones.get());
    tecleo = std::make_unique<TecleoAnticipadoX>();
    app->installNativeEventFilter(tecleo.get());
    alCerrar = std::make_unique<TecladoAlCerrarX>();
    return true;
  }
  ~ProgramaEnX() {
    alCerrar.reset();
    tecleo.reset();
    botones.reset();
    app.reset();
  }
};

void Activar(QWidget& w) {
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }, 10000));
}

// The program asks for raw key events beside what the toolkit asks for on
// the root window, and only while it has the keyboard or a key pressed
// in it is still down.
TEST(TeclasEnX, raw_keys_are_asked_beside_the_toolkits_events_and_only_while_the_program_has_the_keyboard) {
  ProgramaEnX p;
  if (!p.Listo()) GTEST_SKIP() << "no X server to start here (Xvfb)";
  const std::optional<MascaraEventosX> delToolkit = LoPedidoEnLaRaizX();
  ASSERT_TRUE(delToolkit.has_value());
  EXPECT_FALSE(delToolkit->empty()) << "the toolkit hears of devices plugged in";
  QWidget ventana;
  Activar(ventana);
  bool abajo = false;
  TeclasCrudasX crudas([&] { return abajo; });
  ASSERT_TRUE(crudas.Extension().has_value());
  ASSERT_TRUE(QTest::qWaitFor([&] { return crudas.Pedidas(); }, 5000));
  EXPECT_EQ(LoPedidoEnLaRaizX(), ConTeclasCrudas(*delToolkit, true));

  OtroClienteX otro(p.servidor.Pantalla());
  otro.TomarTeclado();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !crudas.Pedidas(); }, 10000));
  EXPECT_EQ(LoPedidoEnLaRaizX(), delToolkit) << "the toolkit's own events stay asked for";

  // Back, then away with a key still down: asked until it is let go.
  otro.DarTeclado(static_cast<std::uint32_t>(ventana.winId()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return crudas.Pedidas(); }, 10000));
  abajo = true;
  otro.TomarTeclado();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::applicationState() != Qt::ApplicationActive; }, 10000));
  EXPECT_TRUE(crudas.Pedidas());
  abajo = false;
  ASSERT_TRUE(QTest::qWaitFor([&] { return !crudas.Pedidas(); }, 5000));
  EXPECT_EQ(LoPedidoEnLaRaizX(), delToolkit);
}

// An editor whose Insert asks a name and then a card in two prompts, one
// after the other, as the employee editor does.
struct Editor {
  QWidget ventana;
  QLineEdit* campo = new QLineEdit(&ventana);
  std::vector<std::string> respuestas;

  Editor() {
    campo->installEventFilter(&filtro);
    filtro.alInsertar = [this] {
      respuestas.push_back(Preguntar());
      respuestas.push_back(Preguntar());
    };
  }
  std::string Preguntar() {
    QDialog d(&ventana);
    auto* caja = new QLineEdit(&d);
    (new QVBoxLayout(&d))->addWidget(caja);
    QObject::connect(caja, &QLineEdit::returnPressed, &d, &QDialog::accept);
    d.exec();
    // Gives the keyboard back to the editor, as a window manager does
    // when a prompt closes (the test's server has none).
    ventana.activateWindow();
    return caja->text().toStdString();
  }

  struct Filtro : QObject {
    std::function<void()> alInsertar;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Insert) return false;
      alInsertar();
      return true;
    }
  } filtro;
};

// Typed as one burst, each key pressed and let go at once: the server
// has it all before the toolkit delivers the first key.
void Rafaga(OtroClienteX& teclado, const std::vector<std::uint32_t>& teclas) {
  for (std::uint32_t t : teclas) {
    teclado.Teclear(t);
    // Each key its own time stamp, as from a reader.
    teclado.Sincronizar();
    usleep(2000);
  }
}

std::vector<std::uint32_t> Empleado(const std::string& nombre, const std::string& tarjeta) {
  std::vector<std::uint32_t> teclas{kInsertX};
  for (char c : nombre) teclas.push_back(static_cast<unsigned char>(c));
  teclas.push_back(kReturnX);
  for (char c : tarjeta) teclas.push_back(static_cast<unsigned char>(c));
  teclas.push_back(kReturnX);
  return teclas;
}

TEST(TeclasEnX, keys_typed_ahead_go_to_the_prompt_they_were_typed_for_and_never_cross_a_return) {
  ProgramaEnX p;
  if (!p.Listo()) GTEST_SKIP() << "no X server to start here (Xvfb)";
  Editor editor;
  Activar(editor.ventana);
  editor.campo->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor.campo->hasFocus(); }, 5000));
  OtroClienteX teclado(p.servidor.Pantalla());
  std::vector<std::uint32_t> teclas = Empleado("juan", "882");
  for (std::uint32_t t : Empleado("ana", "17")) teclas.push_back(t);
  Rafaga(teclado, teclas);
  // A prompt left waiting for keys that never came is closed, with what
  // it holds said, and each opened after it, so that the test ends.
  std::string colgada;
  QTimer cierre;
  cierre.setInterval(15000);
  QObject::connect(&cierre, &QTimer::timeout, [&] {
    cierre.setInterval(100);
    if (QWidget* modal = QApplication::activeModalWidget()) {
      const auto* caja = modal->findChild<QLineEdit*>();
      colgada += "[" + (caja ? caja->text().toStdString() : std::string()) + "]";
      static_cast<QDialog*>(modal)->reject();
    }
  });
  cierre.start();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return editor.respuestas.size() == 4 || (cierre.interval() == 100 && !QApplication::activeModalWidget()); },
      60000));
  EXPECT_EQ(colgada, "") << "a prompt was left waiting";
  EXPECT_EQ(editor.respuestas, (std::vector<std::string>{"juan", "882", "ana", "17"}));
  EXPECT_TRUE(editor.campo->text().isEmpty()) << editor.campo->text().toStdString();
}

// The instant between two prompts: the one the Return closed is off the
// screen and the next is not up yet. A key typed then (a card reader's,
// a quick typist's on a busy PC) goes to the program, which holds it for
// the next prompt, and never to the window that happens to be under the
// pointer, another program's.
TEST(TeclasEnX, a_key_typed_as_a_prompt_closes_goes_to_the_next_prompt_not_to_the_window_under_the_pointer) {
  ProgramaEnX p;
  if (!p.Listo()) GTEST_SKIP() << "no X server to start here (Xvfb)";
  QWidget ventana;
  ventana.setGeometry(0, 0, 300, 200);
  Activar(ventana);
  OtroClienteX otro(p.servidor.Pantalla());
  otro.VentanaBajoElPuntero(600, 400);
  auto preguntar = [&] {
    QDialog d(&ventana);
    auto* caja = new QLineEdit(&d);
    (new QVBoxLayout(&d))->addWidget(caja);
    QObject::connect(caja, &QLineEdit::returnPressed, &d, &QDialog::accept);
    d.exec();
    return caja->text().toStdString();
  };
  std::vector<std::string> respuestas;
  QTimer::singleShot(0, [&] {
    respuestas.push_back(preguntar());
    // The server has taken the first prompt off the screen.
    std::free(xcb_get_input_focus_reply(ConexionX(), xcb_get_input_focus(ConexionX()), nullptr));
    otro.Teclear('7');
    otro.Sincronizar();
    respuestas.push_back(preguntar());
  });
  // The operator's steps, each once the prompt it is for has the keyboard
  // (the prompts wait for their answers inside the steps' own loop). A
  // prompt that never gets it is closed, so that the test ends.
  int paso = 0;
  int esperas = 0;
  QTimer pasos;
  pasos.setInterval(10);
  QObject::connect(&pasos, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || QGuiApplication::focusWindow() != modal->windowHandle()) {
      if (modal != nullptr && ++esperas > 3000) static_cast<QDialog*>(modal)->reject();
      return;
    }
    if (paso == 0 && respuestas.empty()) {
      otro.Teclear('a');
      otro.Teclear(kReturnX);
      otro.Sincronizar();
      paso = 1;
    } else if (paso == 1 && respuestas.size() == 1) {
      otro.Teclear(kReturnX);
      otro.Sincronizar();
      paso = 2;
    }
  });
  pasos.start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return respuestas.size() == 2; }, 60000));
  EXPECT_EQ(respuestas, (std::vector<std::string>{"a", "7"}));
  EXPECT_EQ(otro.TeclasRecibidas(), 0) << "a key went to the window under the pointer";
}

// The last prompt's Return closes it, and the key typed right after it is
// sent by the X server to that prompt, which is gone by the time the
// program reads the key. It reaches the window the operator is back in.
TEST(TeclasEnX, a_key_typed_right_after_the_return_that_closes_the_last_prompt_reaches_the_window_under_it) {
  ProgramaEnX p;
  if (!p.Listo()) GTEST_SKIP() << "no X server to start here (Xvfb)";
  QWidget ventana;
  auto* campo = new QLineEdit(&ventana);
  ventana.setGeometry(0, 0, 300, 200);
  Activar(ventana);
  campo->setFocus();
  OtroClienteX teclado(p.servidor.Pantalla());
  bool cerrada = false;
  QTimer::singleShot(0, [&] {
    QDialog d(&ventana);
    auto* caja = new QLineEdit(&d);
    (new QVBoxLayout(&d))->addWidget(caja);
    QObject::connect(caja, &QLineEdit::returnPressed, &d, [&] {
      // Typed as the Return acts: the prompt still has the keyboard.
      teclado.Teclear('7');
      teclado.Sincronizar();
      d.accept();
    });
    d.exec();
    cerrada = true;
  });
  QTimer paso;
  paso.setInterval(10);
  QObject::connect(&paso, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || QGuiApplication::focusWindow() != modal->windowHandle()) return;
    paso.stop();
    teclado.Teclear(kReturnX);
    teclado.Sincronizar();
  });
  paso.start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return cerrada && ventana.isActiveWindow(); }, 30000));
  // A key typed now goes behind the one typed before it.
  teclado.Teclear('8');
  teclado.Sincronizar();
  ASSERT_TRUE(QTest::qWaitFor([&] { return campo->text().endsWith('8'); }, 30000));
  EXPECT_EQ(campo->text().toStdString(), "78");
}

}  // namespace
}  // namespace vw
