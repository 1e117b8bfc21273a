// A key held down, in the program's windows as the operator reaches them
// from the menus, its repeats sent in each of the ways a desktop sends
// them. A button's Alt key clicks it once, however long the keyboard
// repeats the key, and its letter never reaches the field with the focus,
// so what the editor writes is what the operator typed; a window's Alt key
// that closes it reaches no menu of the window under it. Delete and Insert
// held on a list's or a grid's row act on that row alone, once.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ui/options_dialog.h"
#include "app/ui/tests/held_key.h"
#include "clockeditor/ui/clock_editor_window.h"
#include "lists/ui/single_list_window.h"
#include "masterdata/legajo.h"
#include "platform/qt/qt_text.h"
#include "platform/text_file.h"
#include "program/tests/clock_editor_typing.h"
#include "program/tests/operator_keys.h"
#include "program/tests/real_program_fixture.h"
#include "reports/tests/report_fixture.h"
#include "reports/ui/report_window.h"
#include "scheduler/ui/capture_schedule_window.h"

namespace vw::prueba {
namespace {

// The keyboard repeats a held key about 30 times a second.
constexpr int kRepeticionesEn1_5s = 45;
constexpr int kRepeticionesEn2s = 60;

struct TeclaSostenidaEnPrograma : ::testing::TestWithParam<FormaDeRepetir> {
  ProgramaReal p;

  void SetUp() override {
    p.Escribir("VornWin.ini", "[Idioma]\r\nSP\r\n\r\n");
    p.Escribir("VornW.cfg",
               "00900^IP^9600^127.0.120.1:3001^REGIS.TXT^^^0^0^Comedor^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");
    p.aplicacion->menus().PuertaClave = [] { return true; };
    ASSERT_EQ(p.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
    alIrse_.principal = &p.aplicacion->ventana();
  }
  // Gives the keyboard back to the main window when a window it is set on
  // hides, as the window manager does.
  struct AlIrse : QObject {
    QWidget* principal = nullptr;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Hide && principal != nullptr) principal->activateWindow();
      return false;
    }
  } alIrse_;

  void TearDown() override { BorrarVentanasDelPrograma(p.aplicacion->ventana()); }

  // A menu item of the main window, as the operator picks it.
  void Elegir(const char* nombre) { p.aplicacion->ventana().Accion(QString::fromLatin1(nombre))->trigger(); }

  // `Lista.hab` with six cards, and the Habilitados list editor opened: the
  // file's text.
  std::string SeisTarjetas() {
    std::string tarjetas;
    for (int i = 1; i <= 6; ++i) tarjetas += "00000000000" + std::to_string(i) + "\r\n";
    p.Escribir("Lista.hab", tarjetas);
    Elegir("MenuHabilitados");
    return tarjetas;
  }
  // The six cards opened in the editor, the first chosen: its card list,
  // or null when that is not what the editor shows.
  QListWidget* AbrirTarjetas(VentanaSusHab& editor) {
    p.dialogos.archivos.push_back(p.entorno.Archivo("Lista.hab").string());
    editor.Accion("Abrir")->trigger();
    auto* lista = editor.findChild<QListWidget*>(QStringLiteral("TarList"));
    if (lista == nullptr || lista->count() != 6 || lista->currentRow() != 0) return nullptr;
    return lista;
  }
};

// Clocks editor: a box typed over, then Alt+P (A&plicar) held 1.5 s. The
// clocks file holds the text as typed: the key applied once, and the
// repeats after Aplicar went disabled typed no "p" into the box (which
// would have enabled Aplicar again for the next repeat to write). In the
// address box that would leave the clock unreachable.
TEST_P(TeclaSostenidaEnPrograma, alt_p_held_in_the_clocks_editor_applies_the_box_as_typed) {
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

    TeclaSostenida(Qt::Key_P, Qt::AltModifier, kRepeticionesEn1_5s, GetParam());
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
TEST_P(TeclaSostenidaEnPrograma, alt_e_held_in_the_list_editor_removes_one_card) {
  const std::string tarjetas = SeisTarjetas();
  auto* editor = Activar<VentanaSusHab>();
  ASSERT_NE(editor, nullptr);
  auto* lista = AbrirTarjetas(*editor);
  ASSERT_NE(lista, nullptr);
  ASSERT_EQ(QApplication::focusWidget(), editor->Tarjeta());

  TeclaSostenida(Qt::Key_E, Qt::AltModifier, kRepeticionesEn2s, GetParam());
  EXPECT_EQ(lista->count(), 5);
  EXPECT_TRUE(editor->Tarjeta()->text().isEmpty()) << Win1252DeQString(editor->Tarjeta()->text());

  editor->Accion("Guardar")->trigger();
  EXPECT_EQ(p.Leer("Lista.hab"), tarjetas.substr(tarjetas.find("\r\n") + 2));
}

// Habilitados list editor: a list of six cards opened, Delete held 2 s on
// the list with the first card chosen, then Guardar: the list saved lacks
// that card alone.
TEST_P(TeclaSostenidaEnPrograma, delete_held_in_the_list_editor_removes_one_card) {
  const std::string tarjetas = SeisTarjetas();
  auto* editor = Activar<VentanaSusHab>();
  ASSERT_NE(editor, nullptr);
  auto* lista = AbrirTarjetas(*editor);
  ASSERT_NE(lista, nullptr);
  lista->setFocus();
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), lista);

  TeclaSostenida(Qt::Key_Delete, Qt::NoModifier, kRepeticionesEn2s, GetParam());
  EXPECT_EQ(lista->count(), 5);

  editor->Accion("Guardar")->trigger();
  EXPECT_EQ(p.Leer("Lista.hab"), tarjetas.substr(tarjetas.find("\r\n") + 2));
}

// The report window's month grid, on 25 March 2018, PEREZ JUAN's four
// punches of the 5th processed. Enter held on a punch opens its time box
// once; Delete held 2 s on the 08:00 punch deletes that punch alone (a
// repeat would close the gap it left, pulling 12:00 under the cursor, and
// delete that next, and so on along the day). Aplicar writes that one
// deletion to the day's file, nothing else.
TEST_P(TeclaSostenidaEnPrograma, enter_and_delete_held_in_the_month_grid_act_once) {
  p.tiempo.Detener(FechaHora{2018, 3, 25, 10, 0, 0});
  p.Escribir("Emples00.TXT", LineaLegajo({"PEREZ JUAN", "7", "12345", "H1"}) + "\r\n");
  p.Escribir("Horarios.Txt", TodosLosDias("0800120013001700").Registro() + "\r\n");
  std::filesystem::create_directories(p.entorno.Archivo("ACU"));
  const std::filesystem::path diario = p.entorno.Archivo("ACU") / "MN180305.ACU";
  const std::vector<std::string> lineas = {
      Linea("12345", "05/03/18", "08:00", "00900"), Linea("12345", "05/03/18", "12:00", "00900"),
      Linea("12345", "05/03/18", "13:00", "00900"), Linea("12345", "05/03/18", "17:00", "00900")};
  ASSERT_TRUE(EscribirLineas(diario, lineas));
  auto& ajustes = p.aplicacion->programa().shell.ajustes;
  ajustes.DirectorioACU = "ACU\\";
  ajustes.TablaEmpresas.Fijar(1, "PLANTA\\Calle 1\\Emples00.dat");

  Elegir("MenuProcesos");
  auto* listados = Activar<VentanaListados>();
  ASSERT_NE(listados, nullptr);
  listados->ProcesarMesCompleto();
  ASSERT_EQ(listados->Emple()->count(), 1);
  listados->Emple()->item(0)->setCheckState(Qt::Checked);
  listados->ProceseFich();
  QTableWidget* grilla = listados->GridFM();
  const auto celda = [grilla](int columna) {
    QTableWidgetItem* it = grilla->item(4, columna);
    return it != nullptr ? Win1252DeQString(it->text()) : std::string();
  };
  ASSERT_EQ(celda(1) + " " + celda(2) + " " + celda(3) + " " + celda(4), "08:00 12:00 13:00 17:00");
  grilla->setFocus();
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), grilla);

  // Enter held on the 13:00 punch opens its time box once and leaves it
  // open, the punch in it: a repeat would take the box's time and close it,
  // and the next open it again (an odd number of repeats left it shut).
  grilla->setCurrentCell(4, 3);
  TeclaSostenida(Qt::Key_Return, Qt::NoModifier, kRepeticionesEn2s + 1, GetParam());
  ASSERT_TRUE(listados->InputFichada()->isVisible());
  EXPECT_EQ(Win1252DeQString(listados->InputFichada()->text()), "13:00");
  TeclaSostenida(Qt::Key_Escape, Qt::NoModifier, 0);
  EXPECT_FALSE(listados->InputFichada()->isVisible());
  ASSERT_EQ(QApplication::focusWidget(), grilla);

  // Insert held on the 12:00 punch makes room before it once and opens
  // the time box there: a repeat would make room again, pushing the day's
  // punches on along the row. Esc leaves the gap, Delete closes it.
  grilla->setCurrentCell(4, 2);
  TeclaSostenida(Qt::Key_Insert, Qt::NoModifier, kRepeticionesEn2s, GetParam());
  EXPECT_TRUE(listados->InputFichada()->isVisible());
  EXPECT_EQ(celda(1) + "|" + celda(2) + "|" + celda(3) + "|" + celda(4) + "|" + celda(5) + "|" + celda(6),
            "08:00||12:00|13:00|17:00|");
  TeclaSostenida(Qt::Key_Escape, Qt::NoModifier, 0);
  ASSERT_EQ(QApplication::focusWidget(), grilla);
  grilla->setCurrentCell(4, 2);
  TeclaSostenida(Qt::Key_Delete, Qt::NoModifier, 0);
  ASSERT_EQ(celda(1) + " " + celda(2) + " " + celda(3) + " " + celda(4), "08:00 12:00 13:00 17:00");

  grilla->setCurrentCell(4, 1);
  TeclaSostenida(Qt::Key_Delete, Qt::NoModifier, kRepeticionesEn2s, GetParam());
  EXPECT_EQ(celda(1) + "|" + celda(2) + " " + celda(3) + " " + celda(4), "|12:00 13:00 17:00");

  listados->Boton("AplicarFich")->click();
  std::vector<std::string> cambios;
  for (const std::string& l : LeerLineas(diario).value_or(std::vector<std::string>{}))
    if (std::find(lineas.begin(), lineas.end(), l) == lineas.end()) cambios.push_back(l);
  EXPECT_EQ(cambios, (std::vector<std::string>{"0000012345 05/03/18 08:00 DELET xx"}));
  listados->close();
}


// Clocks editor: Alt+R (Ag&regar) held 1.5 s adds one clock, not one a
// repeat.
TEST_P(TeclaSostenidaEnPrograma, alt_r_held_in_the_clocks_editor_adds_one_clock) {
  Elegir("MenuRegistradores");
  auto* editor = Activar<VentanaConfig>();
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->ComboRel()->count(), 1);
  TeclaSostenida(Qt::Key_R, Qt::AltModifier, kRepeticionesEn1_5s, GetParam());
  EXPECT_EQ(editor->ComboRel()->count(), 2);
  editor->close();
}

// A window that an Alt key closes, held: Aceptar of the options window
// (Alt+A) and Cancelar of the capture schedule (Alt+C). The window goes
// once; its repeats reach the main window, which has the keyboard again,
// and open none of its menus (Archivos, Comunicación), let alone choose in
// one (Archivos > Salir ends the program).
TEST_P(TeclaSostenidaEnPrograma, an_alt_key_held_that_closes_its_window_opens_no_menu_of_the_one_below) {
  struct Caso {
    const char* menu;
    Qt::Key tecla;
    std::function<QWidget*()> ventana;
  };
  const Caso casos[] = {{"MenuOpcionesVornwin", Qt::Key_A, [] { return Activar<DialogoOpciones>(); }},
                        {"MenuProgMome", Qt::Key_C, [] { return Activar<VentanaCapturas>(); }}};
  QWidget& principal = p.aplicacion->ventana();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.menu);
    Elegir(c.menu);
    QPointer<QWidget> ventana = c.ventana();
    ASSERT_FALSE(ventana.isNull());
    // The window manager gives the keyboard back to the main window as
    // soon as the window goes (the offscreen platform leaves that to us).
    ventana->installEventFilter(&alIrse_);
    TeclaSostenida(c.tecla, Qt::AltModifier, kRepeticionesEn2s, GetParam());
    EXPECT_TRUE(ventana.isNull() || !ventana->isVisible());
    EXPECT_EQ(QGuiApplication::focusWindow(), principal.windowHandle());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(p.terminaciones, 0);
    EXPECT_TRUE(principal.isVisible());
    if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
  }
}

INSTANTIATE_TEST_SUITE_P(Formas, TeclaSostenidaEnPrograma, ::testing::ValuesIn(kFormasDeRepetir), NombreDeForma);

}  // namespace
}  // namespace vw::prueba
