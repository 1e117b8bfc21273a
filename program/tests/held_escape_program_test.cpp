// Escape held down in the program's windows, with the program's own boxes,
// its repeats sent in each of the ways a desktop sends them while the
// windows and boxes go on waiting: Escape closes or answers one window or
// box per press, and a repeat never reaches the one under it. So the
// clocks editor's question about its changes stays up for the operator to
// answer, a session abandons the clock in hand alone, and no held Escape
// ends the program.
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/tests/held_key.h"
#include "clockeditor/ui/clock_editor_window.h"
#include "masterdata/legajo.h"
#include "masterdata/ui/employees_window.h"
#include "platform/qt/qt_text.h"
#include "program/tests/clock_editor_typing.h"
#include "program/tests/clocks_in_program.h"
#include "program/tests/operator_keys.h"
#include "reports/ui/report_window.h"

namespace vw::prueba {
namespace {

// The keyboard repeats a held key about 30 times a second.
constexpr int kRepeticionesEn1_5s = 45;

// The message box on the screen whose text holds `texto`, or null.
QMessageBox* Caja(const std::string& texto) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* c = qobject_cast<QMessageBox*>(w);
        c != nullptr && c->isVisible() && Win1252DeQString(c->text()).find(texto) != std::string::npos)
      return c;
  return nullptr;
}

struct EscapeSostenido : RelojesEnPrograma, ::testing::TestWithParam<FormaDeRepetir> {
  void SetUp() override { dialogosDelPrograma = true; }
  void TearDown() override {
    gestor.reset();
    if (p) BorrarVentanasDelPrograma(p->aplicacion->ventana());
    Terminar();
  }
  void Iniciar(const std::vector<Equipo>& equipos, const std::string& anfitrion) {
    RelojesEnPrograma::Iniciar(Via::Separadas, anfitrion, equipos);
    gestor = std::make_unique<GestorDeVentanas>(p->aplicacion->ventana());
  }
  // Escape held `repeticiones` times (and on while `mientras` holds) where
  // the keyboard is, from the moment `cuando` holds; once it was let go and
  // the windows took it, `luego` looks at them and answers what the press
  // left up. Everything is done from timers, so in a turn of whatever loop
  // runs then: a session's wait on its clock, or a box left waiting. True
  // once `luego` ran.
  bool Sostener(std::function<bool()> cuando, int repeticiones, std::function<bool()> mientras,
                std::function<void()> luego) {
    std::unique_ptr<TeclaQueSeSostiene> tecla;
    int vueltas = 0;
    bool hecho = false;
    QTimer mirar;
    QObject::connect(&mirar, &QTimer::timeout, [&] {
      if (hecho) return;
      if (!tecla) {
        if (cuando()) tecla = std::make_unique<TeclaQueSeSostiene>(Qt::Key_Escape, Qt::NoModifier, repeticiones,
                                                                    GetParam(), mientras);
        return;
      }
      if (!tecla->Soltada() || ++vueltas < 20) return;
      hecho = true;
      luego();
    });
    mirar.start(5);
    return p->Esperar([&] { return hecho; }, 120000);
  }
  static bool Ya() { return true; }
  bool Terminado() const { return p->terminaciones > 0; }
  // The clocks' addresses, one set for each way of repeating: the cases
  // run side by side.
  std::string Anfitrion(int desde) const {
    return "127.0." + std::to_string(desde + static_cast<int>(GetParam())) + ".";
  }

  std::unique_ptr<GestorDeVentanas> gestor;
};

// The clocks editor with a location typed: Escape held 1.5 s. The press is
// Cancelar and asks whether to save the clocks file; the question stays up,
// unanswered by the repeats, over the editor, and the program runs on. The
// operator's No then closes the editor, the file as it was.
TEST_P(EscapeSostenido, in_the_clocks_editor_it_asks_once_and_answers_nothing) {
  ASSERT_NO_FATAL_FAILURE(Iniciar({{sim::Modelo::Kora, "00851"}}, Anfitrion(145)));
  const std::string antes = p->Leer("VornW.cfg");
  p->aplicacion->menus().MenuRegistradores();
  QPointer<VentanaConfig> editor = Activar<VentanaConfig>();
  ASSERT_FALSE(editor.isNull());
  Escribir(*editor, Caja::Ubicacion, "Planta alta");
  ASSERT_EQ(QApplication::focusWidget(), editor->CajaTexto(Caja::Ubicacion));

  ASSERT_TRUE(Sostener(Ya, kRepeticionesEn1_5s, {}, [&] {
    QPointer<QMessageBox> pregunta = Caja("modificado");
    ASSERT_FALSE(pregunta.isNull()) << "the question went unasked or was answered";
    EXPECT_FALSE(editor.isNull() || !editor->isVisible());
    EXPECT_FALSE(Terminado());
    pregunta->button(QMessageBox::No)->click();
  }));
  EXPECT_TRUE(p->Esperar([&] { return editor.isNull() || !editor->isVisible(); }, 10000));
  EXPECT_FALSE(Terminado());
  EXPECT_TRUE(p->aplicacion->ventana().isVisible());
  EXPECT_EQ(p->Leer("VornW.cfg"), antes);
}

// A menu session over two slow clocks: Escape held in the session window
// while the first one is read, and on until the session talks to the
// second. The first clock is abandoned; the second is read and erased as
// ever, never abandoned by a repeat; the program runs on.
TEST_P(EscapeSostenido, in_the_session_window_it_abandons_the_clock_in_hand_alone) {
  ASSERT_NO_FATAL_FAILURE(Iniciar({{sim::Modelo::Kora, "00861"}, {sim::Modelo::Kora, "00862"}}, Anfitrion(149)));
  // Every reply late, so that the first clock's dialogue lasts.
  for (const char* serie : {"00861", "00862"}) {
    ASSERT_NO_FATAL_FAILURE(FichadasLentas(serie, 3));
    ASSERT_TRUE(simulador.CambiarFallas(serie, [](sim::FallasReloj& f) { f.demoraRespuestaMs = 20; }));
  }
  QPointer<VentanaComunica> sesion = AbrirSesion();
  ASSERT_FALSE(sesion.isNull());
  sesion->BotonAccionar()->click();
  // The first clock in hand, past its identification: the operator, at
  // the session window, holds Escape down until the second is in hand.
  const auto enElPrimero = [&] {
    if (Marca("00861") < 3 || sesion.isNull()) return false;
    if (QGuiApplication::focusWindow() != sesion->windowHandle()) {
      sesion->activateWindow();
      return false;
    }
    return true;
  };
  ASSERT_TRUE(Sostener(enElPrimero, kRepeticionesEn1_5s, [&] { return Marca("00862") < 3; }, [] {}));
  EXPECT_TRUE(p->Esperar([&] { return simulador.Datos("00862")->borrados == 1; }, 120000))
      << p->Leer("Reportes.lst");
  EXPECT_EQ(simulador.Datos("00861")->borrados, 0);
  const std::string reporte = p->Leer("Reportes.lst");
  const size_t segundo = reporte.find("00862");
  ASSERT_NE(segundo, std::string::npos) << reporte;
  EXPECT_NE(reporte.substr(0, segundo).find("abandonado por el operador"), std::string::npos) << reporte;
  EXPECT_EQ(reporte.substr(segundo).find("abandonado por el operador"), std::string::npos) << reporte;
  EXPECT_FALSE(Terminado());
  if (!sesion.isNull()) sesion->BotonCancelar()->click();
  EXPECT_TRUE(p->Esperar([&] { return sesion.isNull() || sesion->Terminada(); }, 60000));
  EXPECT_FALSE(Terminado());
}

// The employee editor, opened from the report window, with its prompt for
// a cell up: Escape held 1.5 s closes the prompt alone; the employee
// editor, the report window and the main window stay, nothing more is
// asked, and the program runs on.
TEST_P(EscapeSostenido, on_the_employee_editor_s_prompt_it_closes_the_prompt_alone) {
  ajustesExtra = "[Empresas]\r\nPlanta\\Calle 1\\Emples00.dat\r\n\r\n";
  ASSERT_NO_FATAL_FAILURE(Iniciar({{sim::Modelo::Kora, "00871"}}, Anfitrion(153)));
  p->Escribir("Emples00.TXT", LineaLegajo({"PEREZ JUAN", "7", "12345", "MANANA"}) + "\r\n");
  p->Escribir("Horarios.Txt", std::string(30, 'M') + "MANANA    \r\n");
  p->aplicacion->ventana().Accion(QStringLiteral("MenuProcesos"))->trigger();
  QPointer<VentanaListados> listados = Activar<VentanaListados>();
  ASSERT_FALSE(listados.isNull());
  listados->Accion("MenuLegajos")->trigger();
  QPointer<VentanaLegajos1> legajos = Activar<VentanaLegajos1>();
  ASSERT_FALSE(legajos.isNull());
  QTableWidget* grilla = legajos->Grilla();
  ASSERT_NE(grilla, nullptr);
  grilla->setFocus();
  grilla->setCurrentCell(0, 0);
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), grilla);

  // Enter opens the prompt for the name; Escape is held down once it is up.
  TeclaQueSeSostiene enter(Qt::Key_Return, Qt::NoModifier, 0, GetParam());
  QPointer<QInputDialog> pregunta;
  const auto preguntaArriba = [&] {
    pregunta = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    return !pregunta.isNull() && QGuiApplication::focusWindow() == pregunta->windowHandle();
  };
  ASSERT_TRUE(Sostener(preguntaArriba, kRepeticionesEn1_5s, {}, [&] {
    EXPECT_TRUE(pregunta.isNull() || !pregunta->isVisible());
    EXPECT_FALSE(legajos.isNull() || !legajos->isVisible());
    EXPECT_FALSE(listados.isNull() || !listados->isVisible());
    EXPECT_TRUE(p->aplicacion->ventana().isVisible());
    EXPECT_FALSE(Terminado());
    // No repeat asked the employee editor's question about its changes (the
    // prompt cancelled counts as one) either; whatever a repeat left up is
    // answered, so the test goes on.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* caja = qobject_cast<QMessageBox*>(w); caja && caja->isVisible()) {
        ADD_FAILURE() << "a repeat put up: " << Win1252DeQString(caja->text());
        caja->reject();
      }
  }));
  EXPECT_TRUE(enter.Soltada());
}

INSTANTIATE_TEST_SUITE_P(Formas, EscapeSostenido, ::testing::ValuesIn(kFormasDeRepetir), NombreDeForma);

}  // namespace
}  // namespace vw::prueba
