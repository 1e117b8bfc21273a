// The windows the clocks editor opens (the separation editor of a clock's
// punch file, the punch-code translation, the Ethernet module programmer)
// belong to it and go with it, but never without their own close: the
// editor's Cancelar and Archivos > Salir first close each of them as its
// own close box does. An edit not applied there is asked about over its own
// window; Cancel keeps it, the clocks editor and the program; Yes and No
// do what they say, and the editor closes, or the program ends, in the same
// go.
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "clockeditor/ethernet_module.h"
#include "clockeditor/ui/clock_editor_window.h"
#include "clockeditor/ui/ethernet_window.h"
#include "clockeditor/ui/translation_window.h"
#include "program/tests/operator_keys.h"
#include "program/tests/real_program_fixture.h"
#include "punches/ui/separator_window.h"

namespace vw::prueba {
namespace {

constexpr const char* kSeparacion = "File:Empresa1.txt\r\n100\r\nFile:Empresa2.txt\r\n200\r\n";
constexpr const char* kPregunta = "Se efectuaron modificaciones. Desea guardar los cambios";

struct VentanasDelEditor : ::testing::Test {
  ProgramaReal p{std::filesystem::path(), true};
  Operador operador;
  QPointer<VentanaConfig> editor;

  void SetUp() override {
    p.Escribir("VornWin.ini", "[Idioma]\r\nSP\r\n\r\n");
    // Nothing listens there: no test here talks to the clock.
    p.Escribir("VornW.cfg",
               "00851^IP^9600^127.0.134.1:3001^SEP00851.TXT^^^0^0^Planta^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");
    p.Escribir("SEP00851.SEP", kSeparacion);
    p.aplicacion->menus().PuertaClave = [] { return true; };
    ASSERT_EQ(p.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
    Principal().Accion(QStringLiteral("MenuRegistradores"))->trigger();
    editor = Activar<VentanaConfig>();
    ASSERT_NE(editor, nullptr);
  }

  VentanaInstalar& Principal() { return p.aplicacion->ventana(); }
  bool Terminado() const { return p.terminaciones > 0; }
  template <typename V>
  static bool Ida(const QPointer<V>& w) {
    return w.isNull() || !w->isVisible();
  }
  void Cancelar() { QTest::mouseClick(editor->Boton("Cancelar"), Qt::LeftButton); }
};

// "Editar archivo de separación", then the second company's file cleared
// (Supr on it): Aplicar is enabled.
VentanaSeparado* SeparacionEditada(VentanaConfig& editor) {
  QTest::mouseClick(editor.Boton("EditSep"), Qt::LeftButton);
  auto* separacion = Activar<VentanaSeparado>();
  if (separacion == nullptr) return nullptr;
  separacion->Grid1()->setCurrentCell(1, 1);
  QTest::keyClick(separacion->Grid1(), Qt::Key_Delete);
  return separacion->BotonAplicar()->isEnabled() ? separacion : nullptr;
}

enum class Salida { CancelarDelEditor, Salir };

struct CasoSeparacion {
  const char* nombre;
  Salida salida;
  QMessageBox::StandardButton respuesta;
};

void PrintTo(const CasoSeparacion& caso, std::ostream* os) { *os << caso.nombre; }

struct SeparacionAlIrse : VentanasDelEditor, ::testing::WithParamInterface<CasoSeparacion> {
  void Irse() {
    if (GetParam().salida == Salida::Salir) Principal().Accion(QStringLiteral("MenuSalida"))->trigger();
    else Cancelar();
  }
};

// The clocks editor's Cancelar or Archivos > Salir with the separation
// editor's change not applied: its question, over it. Cancel keeps both
// windows and the program; leaving again, Yes writes the separation file
// and No leaves it as it was, and then both windows are gone (Cancelar) or
// the program ends (Salir).
TEST_P(SeparacionAlIrse, asks_over_the_separation_editor_and_goes_on_at_the_answer) {
  QPointer<VentanaSeparado> separacion = SeparacionEditada(*editor);
  ASSERT_NE(separacion, nullptr);

  operador.Pulsar(Qt::Key_Escape);
  Irse();
  ASSERT_TRUE(operador.Terminado()) << "no question came";
  ASSERT_EQ(operador.Vistos().size(), 1u);
  EXPECT_EQ(operador.Vistos()[0].texto, kPregunta);
  EXPECT_EQ(operador.Vistos()[0].duenio, separacion.data());
  ASSERT_FALSE(Ida(separacion));
  EXPECT_FALSE(Ida(editor));
  EXPECT_TRUE(separacion->BotonAplicar()->isEnabled());
  EXPECT_FALSE(Terminado());
  EXPECT_EQ(p.Leer("SEP00851.SEP"), kSeparacion);

  operador.Elegir(GetParam().respuesta);
  Irse();
  ASSERT_TRUE(operador.Terminado()) << "no question came";
  ASSERT_EQ(operador.Vistos().size(), 2u);
  EXPECT_EQ(operador.Vistos()[1].texto, kPregunta);
  EXPECT_EQ(operador.Vistos()[1].duenio, separacion.data());
  if (GetParam().respuesta == QMessageBox::Yes) {
    EXPECT_EQ(p.Leer("SEP00851.SEP"), "File:Empresa1.txt\r\n100\r\n");
  } else {
    EXPECT_EQ(p.Leer("SEP00851.SEP"), kSeparacion);
  }
  EXPECT_TRUE(Ida(separacion));
  if (GetParam().salida == Salida::Salir) {
    EXPECT_TRUE(Terminado()) << "the exit stopped once the separation editor was answered";
  } else {
    EXPECT_TRUE(Ida(editor));
    EXPECT_FALSE(Terminado());
  }
}

INSTANTIATE_TEST_SUITE_P(Formas, SeparacionAlIrse,
                         ::testing::Values(CasoSeparacion{"cancelar_si", Salida::CancelarDelEditor, QMessageBox::Yes},
                                           CasoSeparacion{"cancelar_no", Salida::CancelarDelEditor, QMessageBox::No},
                                           CasoSeparacion{"salir_si", Salida::Salir, QMessageBox::Yes},
                                           CasoSeparacion{"salir_no", Salida::Salir, QMessageBox::No}),
                         [](const auto& i) { return std::string(i.param.nombre); });

// The punch-code translation with a code typed and not applied, and the
// module programmer with a MAC typed: the clocks editor's Cancelar asks the
// translation's question over the translation, and Cancel keeps the three
// windows. Again, No: the translation table is as it was, the programmer
// keeps what was typed in its file (as its own close does), and the three
// windows are gone.
TEST_F(VentanasDelEditor, the_code_translation_and_the_module_programmer_close_before_the_editor) {
  const auto tabla = p.aplicacion->programa().shell.ajustes.TablaCambioCodigos;
  QTest::mouseClick(editor->Boton("VerTraduCod"), Qt::LeftButton);
  QPointer<VentanaTraduCod> traduccion = Activar<VentanaTraduCod>();
  ASSERT_NE(traduccion, nullptr);
  operador.Escribir("77");
  QTest::keyClick(traduccion->Grid(), Qt::Key_Return);
  // The box holds nobody: its answer comes once the box has gone.
  QPushButton* aplicar = traduccion->findChild<QPushButton*>(QStringLiteral("Aplicar"));
  ASSERT_TRUE(p.Esperar([&] { return operador.Terminado() && aplicar->isEnabled(); }, 60000));

  QTest::mouseClick(editor->Boton("EditModem"), Qt::LeftButton);
  QPointer<VentanaInitEth> modulo = Activar<VentanaInitEth>();
  ASSERT_NE(modulo, nullptr);
  modulo->EthH(0)->setText(QStringLiteral("0A"));
  const size_t vistos = operador.Vistos().size();

  operador.Pulsar(Qt::Key_Escape);
  Cancelar();
  ASSERT_TRUE(operador.Terminado()) << "no question came";
  ASSERT_EQ(operador.Vistos().size(), vistos + 1);
  EXPECT_EQ(operador.Vistos().back().texto, kPregunta);
  EXPECT_EQ(operador.Vistos().back().duenio, traduccion.data());
  EXPECT_FALSE(Ida(traduccion));
  EXPECT_FALSE(Ida(modulo));
  EXPECT_FALSE(Ida(editor));

  operador.Elegir(QMessageBox::No);
  Cancelar();
  ASSERT_TRUE(operador.Terminado()) << "no question came";
  EXPECT_EQ(operador.Vistos().size(), vistos + 2);
  EXPECT_TRUE(Ida(traduccion));
  EXPECT_TRUE(Ida(modulo));
  EXPECT_TRUE(Ida(editor));
  EXPECT_EQ(p.aplicacion->programa().shell.ajustes.TablaCambioCodigos, tabla);
  EXPECT_EQ(p.Leer(std::string(kArchivoInitEth)).substr(0, 4), "0A\r\n") << p.Leer(std::string(kArchivoInitEth));
}

// The windows the clocks editor's buttons open over a table or a file are
// one window each: pressed again, the button brings the open one to the
// front with what was typed in it, as Archivos > Cambio de códigos does
// with the translation. Two translations would each apply their own grid,
// two programmers each write InitEth.Ini and the address as they close,
// the last one over the other's.
TEST_F(VentanasDelEditor, a_button_pressed_again_brings_its_open_window_to_the_front) {
  auto visibles = [](auto* tipo) {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* v = qobject_cast<decltype(tipo)>(w); v && v->isVisible()) ++n;
    return n;
  };
  QTest::mouseClick(editor->Boton("VerTraduCod"), Qt::LeftButton);
  QPointer<VentanaTraduCod> traduccion = Activar<VentanaTraduCod>();
  ASSERT_NE(traduccion, nullptr);
  operador.Escribir("77");
  QTest::keyClick(traduccion->Grid(), Qt::Key_Return);
  ASSERT_TRUE(p.Esperar([&] { return operador.Terminado() && traduccion->BotonAplicar()->isEnabled(); }, 60000));
  QTest::mouseClick(editor->Boton("VerTraduCod"), Qt::LeftButton);
  Principal().Accion(QStringLiteral("MenuChangeCodes"))->trigger();
  EXPECT_EQ(visibles(static_cast<VentanaTraduCod*>(nullptr)), 1);
  EXPECT_EQ(Activar<VentanaTraduCod>(), traduccion.data());
  EXPECT_TRUE(traduccion->BotonAplicar()->isEnabled());

  QTest::mouseClick(editor->Boton("EditModem"), Qt::LeftButton);
  QPointer<VentanaInitEth> modulo = Activar<VentanaInitEth>();
  ASSERT_NE(modulo, nullptr);
  modulo->EthH(0)->setText(QStringLiteral("0A"));
  QTest::mouseClick(editor->Boton("EditModem"), Qt::LeftButton);
  EXPECT_EQ(visibles(static_cast<VentanaInitEth*>(nullptr)), 1);
  EXPECT_EQ(Activar<VentanaInitEth>(), modulo.data());
  EXPECT_EQ(modulo->EthH(0)->text(), QStringLiteral("0A"));
}

}  // namespace
}  // namespace vw::prueba
