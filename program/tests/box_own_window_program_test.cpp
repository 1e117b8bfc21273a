// A box keeps its own window waiting, and no other. With the program's own
// dialogs: Eliminar's question in the clocks editor left open, the main
// window's menus open and its commands (Listados, Comunicaciones >
// Comunicar) work, while the editor itself takes nothing until the
// question is answered; and the older fingerprint window's enrolment
// prompt, which waits for the finger on the sensor, leaves the main window
// usable too. Clicks reach the windows as the window system hands them
// over, where a box modal to the whole program would stop them.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/qt/qt_own_window_modal.h"
#include "program/tests/clocks_in_program.h"
#include "program/tests/older_enrolment.h"
#include "program/tests/operator_keys.h"
#include "program/tests/waiting_boxes.h"
#include "reports/ui/report_window.h"

namespace vw::prueba {
namespace {

// A click of the operator's at the middle of `rect` (in `widget`'s
// coordinates), as the window system hands it to the widget's window.
void Clic(QWidget& widget, const QRect& rect) {
  QWidget* ventana = widget.window();
  QTest::mouseClick(ventana->windowHandle(), Qt::LeftButton, {}, widget.mapTo(ventana, rect.center()));
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

struct CajaEnSuVentana : RelojesEnPrograma, ::testing::Test {
  void SetUp() override { dialogosDelPrograma = true; }
  void TearDown() override {
    CerrarCajas();
    // The clocks editor's question as it closes (its changes) answered
    // Esc; the windows it may close meanwhile are looked at afresh. The
    // report window opened here goes too: it is nobody's child.
    Contestador contestador;
    std::vector<QPointer<QWidget>> ventanas;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<VentanaConfig*>(w) || qobject_cast<VentanaListados*>(w)) ventanas.emplace_back(w);
    for (const QPointer<QWidget>& v : ventanas)
      if (v) v->close();
    QCoreApplication::processEvents();
    Terminar();
  }
  QMainWindow& Principal() { return p->aplicacion->ventana(); }

  // "Listados", an item of the main window's menu bar, clicked: true when
  // the report window came up.
  bool Listados() {
    QMenuBar* barra = Principal().menuBar();
    Clic(*barra, barra->actionGeometry(p->aplicacion->ventana().Accion(QStringLiteral("MenuProcesos"))));
    return Abierta<VentanaListados>() != nullptr;
  }
  // Comunicaciones > Comunicar clicked: true when the menu opened and the
  // session window came up.
  bool Comunicar() {
    QMenuBar* barra = Principal().menuBar();
    auto* menu = Principal().findChild<QMenu*>(QStringLiteral("MenuComunicacion"));
    if (menu == nullptr) return false;
    Clic(*barra, barra->actionGeometry(menu->menuAction()));
    if (!p->Esperar([menu] { return menu->isVisible(); }, 5000)) return false;
    Clic(*menu, menu->actionGeometry(p->aplicacion->ventana().Accion(QStringLiteral("MenuComunicar"))));
    return Abierta<VentanaComunica>() != nullptr;
  }
  // "Enrolar nueva huella" pressed in `v`, and the operator at it:
  // `alPrimero` at the first finger prompt, then Ok to each prompt; the
  // end's message (a box that waits, or with a session waiting a notice
  // over `v`) read into `fin`. How many prompts came.
  int Enrolar(VentanaABMHuellasOld& v, std::vector<std::string>& fin,
              const std::function<void(QMessageBox&)>& alPrimero) {
    int avisos = 0;
    QTimer operador;
    QObject::connect(&operador, &QTimer::timeout, [&] {
      if (QMessageBox* aviso = CajaVisible("Coloque el dedo en el sensor")) {
        if (avisos++ == 0) alPrimero(*aviso);
        aviso->button(QMessageBox::Ok)->click();
        return;
      }
      if (fin.empty()) TomarFinDeEnrolamiento(&v, fin);
    });
    operador.start(10);
    v.Boton("Enrolar")->click();
    p->Esperar([&] { return !fin.empty(); }, 60000);
    return avisos;
  }
};

// Eliminar's question, left open in the clocks editor: the main window's
// menus work, the editor's own buttons do nothing until it is answered, and
// the answer acts on the clock it asked about.
TEST_F(CajaEnSuVentana, eliminar_s_question_leaves_the_main_window_s_menus_working) {
  ASSERT_NO_FATAL_FAILURE(
      Iniciar(Via::Separadas, "127.0.107.", {{sim::Modelo::Kora, "00851"}, {sim::Modelo::Kora, "00852"}}));
  VentanaConfig* editor = Editor(0);
  ASSERT_NE(editor, nullptr);
  editor->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
  Clic(*editor->Boton("Eliminar"), editor->Boton("Eliminar")->rect());
  QPointer<QMessageBox> pregunta = CajaVisible(T()[428]);
  ASSERT_FALSE(pregunta.isNull());
  EXPECT_EQ(pregunta->parentWidget(), editor);
  EXPECT_TRUE(RetieneSuVentana(pregunta));

  EXPECT_TRUE(Listados()) << "Listados did nothing";
  EXPECT_TRUE(Comunicar()) << "Comunicaciones > Comunicar did nothing";
  CapturarPantalla("eliminar_abierta_con_listados_y_sesion");
  // The editor takes no click meanwhile: Agregar adds nothing.
  Clic(*editor->Boton("Agregar"), editor->Boton("Agregar")->rect());
  EXPECT_EQ(editor->ComboRel()->count(), 2);
  ASSERT_FALSE(pregunta.isNull()) << "the question went unanswered";

  pregunta->button(QMessageBox::Yes)->click();
  QCoreApplication::processEvents();
  ASSERT_EQ(editor->ComboRel()->count(), 1);
  EXPECT_EQ(Win1252DeQString(editor->ComboRel()->itemText(0)), "00852 : Reloj 00852");
  if (auto* sesion = Abierta<VentanaComunica>()) sesion->BotonCancelar()->click();
}

// The older fingerprint window's enrolment: the module waits for the
// finger, and the prompt "Coloque el dedo en el sensor" is up. The main
// window's Listados works meanwhile; Comunicar is taken, and its session
// waits for the enrolment, whose line it would otherwise take from under
// it. Once the finger is placed and the prompt answered, the enrolment
// ends, said over its window in a notice that holds nobody, and then the
// session window comes.
TEST_F(CajaEnSuVentana, the_enrolment_prompt_leaves_the_main_window_usable) {
  ASSERT_NO_FATAL_FAILURE(Iniciar(Via::Separadas, "127.0.108.", {RelojConModuloAnterior()}));
  VentanaABMHuellasOld* v = AnteriorParaEnrolar(*this);
  ASSERT_NE(v, nullptr);
  v->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(v));

  // The operator, while the enrolment runs: at the first prompt Listados
  // on the main window, then Ok to each prompt; the end's message read.
  bool listados = false;
  bool sesionDurante = false;
  std::vector<std::string> fin;
  const int avisos = Enrolar(*v, fin, [&](QMessageBox& aviso) {
    EXPECT_EQ(aviso.parentWidget(), v);
    listados = Listados();
    sesionDurante = Comunicar();
  });
  ASSERT_FALSE(fin.empty());

  EXPECT_TRUE(listados) << "Listados did nothing while the prompt was up";
  EXPECT_FALSE(sesionDurante) << "a session began under the enrolment";
  EXPECT_EQ(avisos, 2);
  EXPECT_EQ(fin, std::vector<std::string>{"Enrolamiento exitoso"});
  ASSERT_TRUE(p->Esperar([] { return Abierta<VentanaComunica>() != nullptr; }, 10000))
      << "the session asked for never came";
  Abierta<VentanaComunica>()->BotonCancelar()->click();
  bool enrolado = false;
  ASSERT_TRUE(simulador.ConModuloAnterior("00881", 0, [&](sim::ModuloAnteriorSimulado& m) {
    enrolado = m.Datos().personas.count(9) == 1;
  }));
  EXPECT_TRUE(enrolado);
  v->Cerrar();
}

// The operator clicks the main window just as the older fingerprint
// window's enrolment comes to its prompt: the prompt is still the
// fingerprint window's, over it and holding it, and the main window, left
// free, takes its clicks (Listados works).
TEST_F(CajaEnSuVentana, the_enrolment_prompt_belongs_to_its_window_when_the_main_window_was_clicked_just_before) {
  ASSERT_NO_FATAL_FAILURE(Iniciar(Via::Separadas, "127.0.184.", {RelojConModuloAnterior()}));
  VentanaABMHuellasOld* v = AnteriorParaEnrolar(*this);
  ASSERT_NE(v, nullptr);
  Principal().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Principal()));

  QWidget* duenia = nullptr;
  bool retiene = false;
  bool listados = false;
  std::vector<std::string> fin;
  const int avisos = Enrolar(*v, fin, [&](QMessageBox& aviso) {
    duenia = aviso.parentWidget();
    retiene = RetieneSuVentana(&aviso) && duenia != nullptr;
    listados = Listados();
  });
  ASSERT_FALSE(fin.empty());

  EXPECT_EQ(duenia, v) << "the prompt stood over " << (duenia ? duenia->objectName().toStdString() : "nothing");
  EXPECT_TRUE(retiene);
  EXPECT_TRUE(listados) << "the main window was held by the prompt";
  EXPECT_EQ(avisos, 2);
  EXPECT_EQ(fin, std::vector<std::string>{"Enrolamiento exitoso"});
  v->Cerrar();
}

}  // namespace
}  // namespace vw::prueba
