// Keys pressed and let go at once, as a reader of cards, an on-screen
// keyboard or a remote desktop types them: the press closes its prompt,
// box or window, and its release, sent with it, reaches no window (the
// toolkit drops it with the window the press closed) or the closing one.
// The same key pressed again, from a fraction of a second to almost three
// seconds later, acts: it is a press of its own, not the keyboard's repeat
// of a key still held. Held keys acting once are shown beside these, in
// held_keys_program_test.cpp and held_escape_program_test.cpp.
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTableWidget>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/ui/tests/held_key.h"
#include "clockeditor/ui/clock_editor_window.h"
#include "masterdata/legajo.h"
#include "masterdata/ui/employees_window.h"
#include "platform/qt/qt_text.h"
#include "platform/runtime.h"
#include "program/tests/clock_editor_typing.h"
#include "program/tests/clocks_in_program.h"
#include "program/tests/operator_keys.h"
#include "reports/ui/report_window.h"

namespace vw::prueba {
namespace {

constexpr int kPreguntaNombre = 1146;
constexpr int kPreguntaTarjeta = 1148;
constexpr int kPreguntaLegajo = 1150;

// What the operator does, a step at a time, each once the one before it
// was done and what it waits for holds. Each step runs from a timer of its
// own, in a turn of whatever loop runs then: a prompt or a box that waits
// for its answer holds a loop of its own under the step that put it up,
// and the steps after it go on inside that loop, as a desktop's events do.
// A step that waits more than 20 s fails the script, and the boxes left
// waiting are closed, so that the test ends.
class Guion {
 public:
  void Esperar(std::string que, std::function<bool()> listo) {
    pasos_.push_back({std::move(que), std::move(listo), {}});
  }
  void Hacer(std::string que, std::function<void()> hacer) {
    pasos_.push_back({std::move(que), [] { return true; }, std::move(hacer)});
  }
  // `tecla` as a reader sends it, `despues` ms after the key before it;
  // the next step waits until it was sent.
  void DeLector(Qt::Key tecla, SueltaDeLector suelta, std::uint64_t despues) {
    const std::string que = "key " + std::to_string(tecla) + " " + std::to_string(despues) + " ms later";
    Hacer(que, [this, tecla, suelta, despues] {
      teclas_.push_back(std::make_unique<TeclaDeLector>(tecla, suelta, despues));
    });
    Esperar(que + " sent", [this] { return !teclas_.empty() && teclas_.back()->Enviada(); });
  }
  // `texto` typed where the keyboard is, a key at a time.
  void Teclear(const std::string& texto) {
    Hacer("type " + texto, [texto] {
      for (char c : texto) {
        const Qt::Key tecla = TeclaDe(c);
        const QString escrito = QString(QChar(static_cast<char16_t>(c)));
        const Qt::KeyboardModifiers m = c >= 'A' && c <= 'Z' ? Qt::ShiftModifier : Qt::NoModifier;
        EventoDeTecla(true, tecla, m, escrito, false);
        EventoDeTecla(false, tecla, m, escrito, false);
      }
    });
  }

  // Runs the steps; the step that failed, or "" when all were done.
  std::string Correr(ProgramaReal& p) {
    Siguiente();
    p.Esperar([this] { return terminado_; }, 600000);
    return fallido_;
  }

 private:
  struct Paso {
    std::string que;
    std::function<bool()> listo;
    std::function<void()> hacer;
  };
  static Qt::Key TeclaDe(char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<Qt::Key>(Qt::Key_A + (c - 'A'));
    if (c >= '0' && c <= '9') return static_cast<Qt::Key>(Qt::Key_0 + (c - '0'));
    return Qt::Key_Space;
  }
  void Siguiente() {
    if (siguiente_ == pasos_.size()) {
      terminado_ = true;
      return;
    }
    const std::size_t i = siguiente_++;
    QElapsedTimer desde;
    desde.start();
    Mirar(i, desde);
  }
  void Mirar(std::size_t i, QElapsedTimer desde) {
    QTimer::singleShot(5, &contexto_, [this, i, desde] {
      if (!pasos_[i].listo()) {
        if (desde.elapsed() < 20000) return Mirar(i, desde);
        fallido_ = pasos_[i].que;
        CerrarLoQueEspera();
        terminado_ = true;
        return;
      }
      // The next step is watched before this one acts: what it does may
      // wait in a loop of its own.
      Siguiente();
      if (pasos_[i].hacer) pasos_[i].hacer();
    });
  }
  static void CerrarLoQueEspera() {
    for (int vuelta = 0; vuelta < 10; ++vuelta)
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
  }

  std::vector<Paso> pasos_;
  std::size_t siguiente_ = 0;
  std::vector<std::unique_ptr<TeclaDeLector>> teclas_;
  bool terminado_ = false;
  std::string fallido_;
  QObject contexto_;
};

struct TeclasDeLector : RelojesEnPrograma, ::testing::TestWithParam<SueltaDeLector> {
  void SetUp() override { dialogosDelPrograma = true; }
  void TearDown() override {
    gestor.reset();
    if (p) BorrarVentanasDelPrograma(p->aplicacion->ventana());
    Terminar();
  }

  // The employee editor of a company whose file holds PEREZ JUAN with
  // card 12345, opened from the report window, its grid with the keyboard.
  void AbrirLegajos(const std::string& anfitrion) {
    ajustesExtra = "[Empresas]\r\nPlanta\\Calle 1\\Emples00.dat\r\n\r\n";
    ASSERT_NO_FATAL_FAILURE(Iniciar(Via::Separadas, anfitrion, {{sim::Modelo::Kora, "00881"}}));
    gestor = std::make_unique<GestorDeVentanas>(p->aplicacion->ventana());
    p->Escribir("Emples00.TXT", LineaLegajo({"PEREZ JUAN", "7", "12345", "MANANA"}) + "\r\n");
    p->Escribir("Horarios.Txt", std::string(30, 'M') + "MANANA    \r\n");
    p->aplicacion->ventana().Accion(QStringLiteral("MenuProcesos"))->trigger();
    listados = Activar<VentanaListados>();
    ASSERT_FALSE(listados.isNull());
    listados->Accion("MenuLegajos")->trigger();
    legajos = Activar<VentanaLegajos1>();
    ASSERT_FALSE(legajos.isNull());
    legajos->Grilla()->setFocus();
    legajos->Grilla()->setCurrentCell(0, 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), legajos->Grilla());
  }

  // The employee editor's prompt that asks text `texto` of the table, when
  // it is up and has the keyboard; else null.
  QInputDialog* Pregunta(int texto) {
    auto* d = qobject_cast<QInputDialog*>(QApplication::activeWindow());
    if (d == nullptr || !d->isVisible() || QGuiApplication::focusWindow() != d->windowHandle()) return nullptr;
    return Win1252DeQString(d->labelText()) == T()[texto] ? d : nullptr;
  }
  // The steps: that prompt up, and what it proposes cleared.
  void PreguntaArriba(Guion& g, int texto, const std::string& si) {
    g.Esperar(si, [this, texto] { return Pregunta(texto) != nullptr; });
    g.Hacer("clear", [this, texto] { Pregunta(texto)->setTextValue(QString()); });
  }
  // The step: the window of `w` has the keyboard.
  template <typename V>
  static void ConTeclado(Guion& g, const std::string& si, const QPointer<V>& w) {
    g.Esperar(si, [w] { return !w.isNull() && QGuiApplication::focusWindow() == w->windowHandle(); });
  }
  // The step: a message box has the keyboard.
  static void CajaArriba(Guion& g, const std::string& si) {
    g.Esperar(si, [] {
      auto* caja = qobject_cast<QMessageBox*>(QApplication::activeWindow());
      return caja != nullptr && caja->isVisible() && QGuiApplication::focusWindow() == caja->windowHandle();
    });
  }

  // The row of the grid that names `nombre`: its name, legajo and card.
  std::vector<std::string> Fila(const std::string& nombre) {
    QTableWidget* g = legajos->Grilla();
    for (int f = 0; f < g->rowCount(); ++f) {
      const auto celda = [&](int c) {
        return g->item(f, c) == nullptr ? std::string() : Trim(Win1252DeQString(g->item(f, c)->text()));
      };
      if (celda(0) == nombre) return {celda(0), celda(1), celda(2)};
    }
    return {};
  }

  std::string Anfitrion(int desde) const {
    return "127.0." + std::to_string(desde + static_cast<int>(GetParam())) + ".";
  }

  QPointer<VentanaListados> listados;
  QPointer<VentanaLegajos1> legajos;
  std::unique_ptr<GestorDeVentanas> gestor;
};

// Employees added as a reader types them, "NAME⏎card⏎legajo⏎": the Return
// that closes one prompt goes with its release, and the next Return, from
// 0.1 to 2.9 s after the key before it, answers the next prompt. Each
// employee comes in whole; no digit runs into the next prompt.
TEST_P(TeclasDeLector, each_return_of_the_employee_prompts_acts) {
  ASSERT_NO_FATAL_FAILURE(AbrirLegajos(Anfitrion(161)));
  const struct {
    std::uint64_t despues;
    std::string nombre, tarjeta, legajo;
  } altas[] = {{100, "ZZ UNO", "9901", "1001"},
               {1000, "ZZ DOS", "9902", "1002"},
               {2000, "ZZ TRES", "9903", "1003"},
               {2900, "ZZ CUATRO", "9904", "1004"}};
  Guion g;
  for (const auto& a : altas) {
    ConTeclado(g, "the employee editor has the keyboard before " + a.nombre, legajos);
    g.DeLector(Qt::Key_Insert, GetParam(), a.despues);
    PreguntaArriba(g, kPreguntaNombre, "Insert asks the name of " + a.nombre);
    g.Teclear(a.nombre);
    g.DeLector(Qt::Key_Return, GetParam(), a.despues);
    PreguntaArriba(g, kPreguntaTarjeta, "the Return after the name of " + a.nombre + " asks the card");
    g.Teclear(a.tarjeta);
    g.DeLector(Qt::Key_Return, GetParam(), a.despues);
    PreguntaArriba(g, kPreguntaLegajo, "the Return after the card of " + a.nombre + " asks the legajo");
    g.Teclear(a.legajo);
    g.DeLector(Qt::Key_Return, GetParam(), a.despues);
    g.Esperar("the Return after the legajo of " + a.nombre + " adds it", [&] { return !Fila(a.nombre).empty(); });
  }
  EXPECT_EQ(g.Correr(*p), "");
  for (const auto& a : altas) EXPECT_EQ(Fila(a.nombre), (std::vector<std::string>{a.nombre, a.legajo, a.tarjeta}));
}

// A card another employee has: the box that says so is closed by a
// reader's Enter, the prompt asks the card again, and its Return a second
// later takes the new card.
TEST_P(TeclasDeLector, a_box_closed_by_enter_lets_the_next_enter_act) {
  ASSERT_NO_FATAL_FAILURE(AbrirLegajos(Anfitrion(165)));
  Guion g;
  g.DeLector(Qt::Key_Insert, GetParam(), 20);
  PreguntaArriba(g, kPreguntaNombre, "Insert asks the name");
  g.Teclear("ZZ CINCO");
  g.DeLector(Qt::Key_Return, GetParam(), 300);
  PreguntaArriba(g, kPreguntaTarjeta, "the name's Return asks the card");
  g.Teclear("12345");
  g.DeLector(Qt::Key_Return, GetParam(), 300);
  CajaArriba(g, "the card's Return says the card is another's");
  g.DeLector(Qt::Key_Return, GetParam(), 500);
  PreguntaArriba(g, kPreguntaTarjeta, "the box's Enter closes it and the card is asked again");
  g.Teclear("9905");
  g.DeLector(Qt::Key_Return, GetParam(), 1000);
  PreguntaArriba(g, kPreguntaLegajo, "the Return after the box's Enter asks the legajo");
  g.Teclear("1005");
  g.DeLector(Qt::Key_Return, GetParam(), 1000);
  g.Esperar("the legajo's Return adds the employee", [&] { return !Fila("ZZ CINCO").empty(); });
  EXPECT_EQ(g.Correr(*p), "");
  EXPECT_EQ(Fila("ZZ CINCO"), (std::vector<std::string>{"ZZ CINCO", "1005", "9905"}));
}

// Escape as a reader or an on-screen keyboard sends it: the first closes
// the prompt, the second, a second later, the employee editor; the third,
// once the operator clicked on the report window, closes it. The main
// window stays.
TEST_P(TeclasDeLector, each_escape_closes_one_window) {
  ASSERT_NO_FATAL_FAILURE(AbrirLegajos(Anfitrion(169)));
  Guion g;
  g.DeLector(Qt::Key_Insert, GetParam(), 20);
  PreguntaArriba(g, kPreguntaNombre, "Insert asks the name");
  g.DeLector(Qt::Key_Escape, GetParam(), 300);
  ConTeclado(g, "the prompt's Escape closes it", legajos);
  g.DeLector(Qt::Key_Escape, GetParam(), 1000);
  g.Esperar("the editor's Escape closes it", [&] { return legajos.isNull() || !legajos->isVisible(); });
  g.Hacer("a click on the report window", [&] {
    if (!listados.isNull()) listados->activateWindow();
  });
  ConTeclado(g, "the report window has the keyboard", listados);
  g.DeLector(Qt::Key_Escape, GetParam(), 2000);
  g.Esperar("the report window's Escape closes it", [&] { return listados.isNull() || !listados->isVisible(); });
  EXPECT_EQ(g.Correr(*p), "");
  EXPECT_TRUE(p->aplicacion->ventana().isVisible());
  EXPECT_EQ(p->terminaciones, 0);
}

// The clocks editor with a location typed: Escape pressed four times,
// 0.25 to 0.4 s apart, as a hasty "back". The first is Cancelar and asks
// whether to save the clocks file; that question has no Cancel, and no
// Escape answers it: the edit is neither saved nor dropped, the editor and
// the program stay, and the operator's Enter then answers it (Yes, its
// default button).
TEST_P(TeclasDeLector, quick_escapes_never_answer_the_clocks_editor_s_question) {
  ASSERT_NO_FATAL_FAILURE(Iniciar(Via::Separadas, Anfitrion(173), {{sim::Modelo::Kora, "00891"}}));
  gestor = std::make_unique<GestorDeVentanas>(p->aplicacion->ventana());
  const std::string antes = p->Leer("VornW.cfg");
  p->aplicacion->menus().MenuRegistradores();
  QPointer<VentanaConfig> editor = Activar<VentanaConfig>();
  ASSERT_FALSE(editor.isNull());
  Escribir(*editor, Caja::Ubicacion, "Planta alta");
  Guion g;
  g.DeLector(Qt::Key_Escape, GetParam(), 20);
  CajaArriba(g, "the first Escape asks");
  for (const std::uint64_t despues : {250, 400, 300}) g.DeLector(Qt::Key_Escape, GetParam(), despues);
  g.Hacer("look", [&] {
    auto* pregunta = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(pregunta, nullptr) << "the question was answered";
    EXPECT_NE(Win1252DeQString(pregunta->text()).find("modificado"), std::string::npos);
    EXPECT_TRUE(!editor.isNull() && editor->isVisible());
    EXPECT_EQ(p->terminaciones, 0);
    EXPECT_EQ(p->Leer("VornW.cfg"), antes);
  });
  CajaArriba(g, "the question stays");
  g.DeLector(Qt::Key_Return, GetParam(), 300);
  g.Esperar("Enter answers Yes and the editor closes", [&] { return editor.isNull() || !editor->isVisible(); });
  EXPECT_EQ(g.Correr(*p), "");
  EXPECT_NE(p->Leer("VornW.cfg").find("Planta alta"), std::string::npos);
  EXPECT_EQ(p->terminaciones, 0);
  EXPECT_TRUE(p->aplicacion->ventana().isVisible());
}

INSTANTIATE_TEST_SUITE_P(Sueltas, TeclasDeLector, ::testing::ValuesIn(kSueltasDeLector),
                         [](const ::testing::TestParamInfo<SueltaDeLector>& i) {
                           return std::string(i.param == SueltaDeLector::Juntas ? "Juntas" : "TrasSuVentana");
                         });

}  // namespace
}  // namespace vw::prueba
