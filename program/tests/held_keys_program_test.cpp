// A button's Alt key held down, in the program's editors as the operator
// reaches them from the menus: the button is clicked once, however long
// the keyboard repeats the key, and its letter never reaches the field with
// the focus, so what the editor writes is what the operator typed.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "app/ui/tests/held_key.h"
#include "clockeditor/ui/clock_editor_window.h"
#include "lists/ui/single_list_window.h"
#include "platform/qt/qt_text.h"
#include "program/tests/clock_editor_typing.h"
#include "program/tests/operator_keys.h"
#include "program/tests/real_program_fixture.h"

namespace vw::prueba {
namespace {

// The keyboard repeats a held key about 30 times a second.
constexpr int kRepeticionesEn1_5s = 45;
constexpr int kRepeticionesEn2s = 60;

struct TeclaSostenidaEnPrograma : ::testing::Test {
  ProgramaReal p;

  void SetUp() override {
    p.Escribir("VornWin.ini", "[Idioma]\r\nSP\r\n\r\n");
    p.Escribir("VornW.cfg",
               "00900^IP^9600^127.0.120.1:3001^REGIS.TXT^^^0^0^Comedor^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");
    p.aplicacion->menus().PuertaClave = [] { return true; };
    ASSERT_EQ(p.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != &p.aplicacion->ventana() && w->parentWidget() == nullptr && w->isVisible()) w->hide();
  }

  // A menu item of the main window, as the operator picks it.
  void Elegir(const char* nombre) { p.aplicacion->ventana().Accion(QString::fromLatin1(nombre))->trigger(); }
};

// Clocks editor: a box typed over, then Alt+P (A&plicar) held 1.5 s. The
// clocks file holds the text as typed: the key applied once, and the
// repeats after Aplicar went disabled typed no "p" into the box (which
// would have enabled Aplicar again for the next repeat to write). In the
// address box that would leave the clock unreachable.
TEST_F(TeclaSostenidaEnPrograma, alt_p_held_in_the_clocks_editor_applies_the_box_as_typed) {
  struct Caso {
    Caja caja;
    const char* tecleado;
    const char* enArchivo;
  };
  for (const Caso& c : {Caso{Caja::Ubicacion, "A por tecla", "^A por tecla^"},
                        Caso{Caja::Telefono, "127.0.120.2:3001", "^127.0.120.2:3001^"}}) {
    SCOPED_TRACE(c.tecleado);
    Elegir("MenuRegistradores");
    auto* editor = Activar<VentanaConfig>();
    ASSERT_NE(editor, nullptr);
    Escribir(*editor, c.caja, c.tecleado);
    ASSERT_EQ(QApplication::focusWidget(), editor->CajaTexto(c.caja));
    ASSERT_TRUE(editor->Boton("Aplicar")->isEnabled());

    TeclaSostenida(Qt::Key_P, Qt::AltModifier, kRepeticionesEn1_5s);
    EXPECT_EQ(Win1252DeQString(editor->CajaTexto(c.caja)->text()), c.tecleado);
    EXPECT_FALSE(editor->Boton("Aplicar")->isEnabled());
    const std::string relojes = p.Leer("VornW.cfg");
    EXPECT_NE(relojes.find(c.enArchivo), std::string::npos) << relojes;
    editor->close();
  }
}

// Habilitados list editor: a list of six cards opened, Alt+E (&Eliminar)
// held 2 s with the first card chosen, then Guardar: the list saved lacks
// that card alone, and the card box took no "e".
TEST_F(TeclaSostenidaEnPrograma, alt_e_held_in_the_list_editor_removes_one_card) {
  std::string tarjetas;
  for (int i = 1; i <= 6; ++i) tarjetas += "00000000000" + std::to_string(i) + "\r\n";
  p.Escribir("Lista.hab", tarjetas);
  Elegir("MenuHabilitados");
  auto* editor = Activar<VentanaSusHab>();
  ASSERT_NE(editor, nullptr);
  p.dialogos.archivos.push_back(p.entorno.Archivo("Lista.hab").string());
  editor->Accion("Abrir")->trigger();
  auto* lista = editor->findChild<QListWidget*>(QStringLiteral("TarList"));
  ASSERT_NE(lista, nullptr);
  ASSERT_EQ(lista->count(), 6);
  ASSERT_EQ(lista->currentRow(), 0);
  ASSERT_EQ(QApplication::focusWidget(), editor->Tarjeta());

  TeclaSostenida(Qt::Key_E, Qt::AltModifier, kRepeticionesEn2s);
  EXPECT_EQ(lista->count(), 5);
  EXPECT_TRUE(editor->Tarjeta()->text().isEmpty()) << Win1252DeQString(editor->Tarjeta()->text());

  editor->Accion("Guardar")->trigger();
  EXPECT_EQ(p.Leer("Lista.hab"), tarjetas.substr(tarjetas.find("\r\n") + 2));
}

}  // namespace
}  // namespace vw::prueba
