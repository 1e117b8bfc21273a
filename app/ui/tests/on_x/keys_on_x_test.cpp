// Keys on a real X server: what the program asks the server for, and keys
// typed ahead of the prompts they go to, as a card reader types them.
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/button_keys.h"
#include "app/ui/keyboard_handover_x.h"
#include "app/ui/raw_keys_x.h"
#include "app/ui/tests/on_x/toolkit_on_x.h"
#include "app/ui/type_ahead_x.h"
#include "platform/qt/qt_dialogs.h"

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
  // How many times the operator was told keys were dropped.
  int avisos = 0;
  int argc = 1;
  char nombre[24] = "vornwin_app_ui_x_tests";
  char* argv[2] = {nombre, nullptr};

  bool Listo() {
    app = ToolkitEnX(servidor, argc, argv);
    if (!app) return false;
    botones = std::make_unique<TeclasDeBotones>();
    app->installEventFilter(botones.get());
    app->installNativeEventFilter(botones.get());
    tecleo = std::make_unique<TecleoAnticipadoX>(nullptr, [this] { ++avisos; });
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
  // What the program does between the two prompts.
  std::function<void()> entrePreguntas = [] {};

  Editor() {
    campo->installEventFilter(&filtro);
    filtro.alInsertar = [this] {
      respuestas.push_back(Preguntar());
      entrePreguntas();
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

// Each employee added: Insert, its name, Return, its card, Return.
std::vector<std::uint32_t> Empleados(const std::vector<std::pair<std::string, std::string>>& empleados) {
  std::vector<std::uint32_t> teclas;
  for (const auto& [nombre, tarjeta] : empleados) {
    teclas.push_back(kInsertX);
    for (char c : nombre) teclas.push_back(static_cast<unsigned char>(c));
    teclas.push_back(kReturnX);
    for (char c : tarjeta) teclas.push_back(static_cast<unsigned char>(c));
    teclas.push_back(kReturnX);
  }
  return teclas;
}

// The window shown and active, with the keyboard in its field.
void TecladoEnCampo(QWidget& ventana, QLineEdit& campo) {
  Activar(ventana);
  campo.setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return campo.hasFocus(); }, 5000));
}

TEST(TeclasEnX, keys_typed_ahead_go_to_the_prompt_they_were_typed_for_and_never_cross_a_return) {
  ProgramaEnX p;
  if (!p.Listo()) GTEST_SKIP() << "no X server to start here (Xvfb)";
  Editor editor;
  ASSERT_NO_FATAL_FAILURE(TecladoEnCampo(editor.ventana, *editor.campo));
  OtroClienteX teclado(p.servidor.Pantalla());
  Rafaga(teclado, Empleados({{"juan", "882"}, {"ana", "17"}}));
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

// An editor whose prompts hold its window only (as every editor's do
// while a capture waits on its line): Insert asks a name and then a card,
// each prompt opened once the one before it was answered.
struct EditorSinModales {
  QWidget ventana;
  QLineEdit* campo = new QLineEdit(&ventana);
  DialogosQt dialogos;
  std::vector<std::string> respuestas;

  EditorSinModales() {
    dialogos.FijarPadre(&ventana);
    campo->installEventFilter(&filtro);
    filtro.alInsertar = [this] {
      dialogos.PedirTexto("Nombre", "", "", [this](std::optional<std::string> nombre) {
        respuestas.push_back(nombre.value_or("<cancelado>"));
        dialogos.PedirTexto("Tarjeta", "", "", [this](std::optional<std::string> tarjeta) {
          respuestas.push_back(tarjeta.value_or("<cancelado>"));
        });
      });
    };
  }
  Editor::Filtro filtro;
};

// Each key typed ahead reaches the prompt it was typed for, whole, the key
// right after Insert and right after each Return among them, also where
// the prompt holds its window only: the window it holds takes none of them.
TEST(TeclasEnX, keys_typed_ahead_through_prompts_that_hold_their_window_only_arrive_whole_in_each) {
  ProgramaEnX p;
  if (!p.Listo()) GTEST_SKIP() << "no X server to start here (Xvfb)";
  EditorSinModales editor;
  ASSERT_NO_FATAL_FAILURE(TecladoEnCampo(editor.ventana, *editor.campo));
  OtroClienteX teclado(p.servidor.Pantalla());
  Rafaga(teclado, Empleados({{"s02b", "4007"}, {"s04d", "17"}}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor.respuestas.size() == 4; }, 30000))
      << editor.respuestas.size() << " answers; the editor's field holds " << editor.campo->text().toStdString();
  EXPECT_EQ(editor.respuestas, (std::vector<std::string>{"s02b", "4007", "s04d", "17"}));
  EXPECT_TRUE(editor.campo->text().isEmpty()) << editor.campo->text().toStdString();
}

// A dead key and the letter it accents compose one character in the field
// they were typed into, typed at a person's pace or in a burst; neither
// press is a key dropped, and the keys after them go on.
TEST(TeclasEnX, a_dead_key_and_the_letter_it_accents_make_one_character_and_no_beep) {
  ProgramaEnX p;
  if (p.servidor.Pantalla().empty()) GTEST_SKIP() << "no X server to start here (Xvfb)";
  constexpr std::uint32_t kAgudo = 0xfe51;  // the dead key of the acute accent
  OtroClienteX teclado(p.servidor.Pantalla());
  ASSERT_NE(teclado.AgregarTecla(kAgudo), 0) << "the test's server has no free key";
  ASSERT_TRUE(p.Listo());
  QWidget ventana;
  auto* campo = new QLineEdit(&ventana);
  ASSERT_NO_FATAL_FAILURE(TecladoEnCampo(ventana, *campo));
  const std::vector<std::uint32_t> jose = {'J', 'o', 's', kAgudo, 'e', 'x'};
  for (const bool rafaga : {false, true}) {
    SCOPED_TRACE(rafaga ? "in a burst" : "at a person's pace");
    campo->clear();
    for (std::uint32_t t : jose) {
      teclado.Teclear(t);
      teclado.Sincronizar();
      if (!rafaga) QTest::qWait(80);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return campo->text().endsWith(QChar('x')); }, 10000))
        << campo->text().toStdString();
    // The beep for a press is decided before a key typed after it goes on.
    EXPECT_EQ(campo->text(), QString::fromUtf8("Jos\u00e9x"));
    EXPECT_EQ(p.avisos, 0);
  }
}

// The window thread held, right after a prompt's Return, for longer than a
// key waits for its window (a capture's dialogue with a clock, on a busy
// PC): the keys typed before it for the next prompt were waiting on the
// program, not on their window, and reach that prompt whole, unsaid.
TEST(TeclasEnX, keys_held_while_the_program_itself_is_held_reach_their_prompt) {
  ProgramaEnX p;
  if (!p.Listo()) GTEST_SKIP() << "no X server to start here (Xvfb)";
  Editor editor;
  editor.entrePreguntas = [] { usleep(static_cast<useconds_t>(TecleoAnticipado::kMaximaRetencion + 1500) * 1000); };
  ASSERT_NO_FATAL_FAILURE(TecladoEnCampo(editor.ventana, *editor.campo));
  OtroClienteX teclado(p.servidor.Pantalla());
  Rafaga(teclado, Empleados({{"ana", "4007"}}));
  // A prompt left waiting for keys that never came is closed, so that the
  // test ends.
  QTimer cierre;
  cierre.setInterval(20000);
  QObject::connect(&cierre, &QTimer::timeout, [] {
    if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->reject();
  });
  cierre.start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor.respuestas.size() == 2; }, 60000))
      << editor.respuestas.size() << " answers; the editor's field holds " << editor.campo->text().toStdString();
  EXPECT_EQ(editor.respuestas, (std::vector<std::string>{"ana", "4007"}));
  EXPECT_EQ(p.avisos, 0);
}

// A prompt answered while something runs under its loop (a capture's
// dialogue with a clock, waiting on its line) hands its answer over only
// once that returns; what is typed meanwhile waits for what the answer
// opens, however long that takes, and never goes to the window the prompt
// belonged to.
TEST(TeclasEnX, keys_typed_after_a_prompts_return_wait_for_its_answer_however_long_it_is_on_its_way) {
  ProgramaEnX p;
  if (!p.Listo()) GTEST_SKIP() << "no X server to start here (Xvfb)";
  QWidget ventana;
  auto* campo = new QLineEdit(&ventana);
  ventana.setGeometry(0, 0, 300, 200);
  ASSERT_NO_FATAL_FAILURE(TecladoEnCampo(ventana, *campo));
  DialogosQt dialogos;
  dialogos.FijarPadre(&ventana);
  OtroClienteX teclado(p.servidor.Pantalla());
  std::vector<std::string> respuestas;
  bool enCampo = false;
  // Inside the first prompt's loop, the capture's dialogue starts and
  // runs the window events until the keys typed meanwhile were all read.
  QTimer::singleShot(0, [&] {
    QTimer captura;
    captura.setSingleShot(true);
    QObject::connect(&captura, &QTimer::timeout, [&] {
      Rafaga(teclado, {'a', 'n', 'a', kReturnX, '1', '7', kReturnX});
      QEventLoop dialogo;
      QTimer::singleShot(0, [&] {
        ASSERT_TRUE(AlDiaX().Esperar(ventana));
        QTest::qWait(300);
        enCampo = !campo->text().isEmpty();
        dialogo.quit();
      });
      dialogo.exec();
    });
    QTimer primero;
    primero.setInterval(10);
    QObject::connect(&primero, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || QGuiApplication::focusWindow() != modal->windowHandle()) return;
      primero.stop();
      captura.start(0);
    });
    primero.start();
    respuestas.push_back(dialogos.InputBox("Nombre", "", "").value_or("<cancelado>"));
    respuestas.push_back(dialogos.InputBox("Tarjeta", "", "").value_or("<cancelado>"));
  });
  // A prompt left waiting for keys that never came is closed, so that the
  // test ends.
  QTimer cierre;
  cierre.setInterval(20000);
  QObject::connect(&cierre, &QTimer::timeout, [] {
    if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->reject();
  });
  cierre.start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return respuestas.size() == 2; }, 90000));
  EXPECT_FALSE(enCampo) << "keys typed for the next prompt reached the window under it";
  EXPECT_EQ(respuestas, (std::vector<std::string>{"ana", "17"}));
  EXPECT_TRUE(campo->text().isEmpty()) << campo->text().toStdString();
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
