// One card-list editor window, as the operator reaches it: Archivos >
// Suspendidos, Habilitados and Personas sin huella, and the clocks
// editor's "Editar" beside a clock's card list, all open the one editor.
// Asked again for the list it holds, it comes to the front with what was
// typed in it; asked for another list (another kind, layout or file), it
// asks about its changes not saved as its own close does, and Cancel keeps
// it and opens nothing. Two editors over one file would each save their own
// list, the last save dropping what the other saved.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clockeditor/ui/clock_editor_window.h"
#include "lists/ui/employee_list_window.h"
#include "lists/ui/multi_list_window.h"
#include "lists/ui/single_list_window.h"
#include "program/tests/operator_keys.h"
#include "program/tests/real_program_fixture.h"

namespace vw::prueba {
namespace {

constexpr const char* kCincoTarjetas =
    "000000001000\r\n000000001001\r\n000000001002\r\n000000001003\r\n000000001004\r\n";
constexpr const char* kPreguntaSalvar = "Los datos fueron modificados. Desea salvarlos.";
constexpr const char* kPreguntaGuardar = "El archivo fue modificado. Desea guardarlo";

struct UnaListaEnPrograma : ::testing::Test {
  ProgramaReal p{std::filesystem::path(), true};
  Operador operador;

  void SetUp() override {
    // A VORN clock known: Archivos > Suspendidos is enabled.
    p.Escribir("VornWin.ini", "[Idioma]\r\nSP\r\n\r\n[Firmware]\r\n00900=VORN\r\n\r\n");
    // Nothing listens there: no test here talks to the clock.
    p.Escribir("VornW.cfg",
               "00900^IP^9600^127.0.137.1:3001^REGIS.TXT^LST.HAB^^0^0^Planta^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");
    p.Escribir("LST.HAB", kCincoTarjetas);
    p.Escribir("Emples00.TXT", "0000001000PEREZ JUAN\r\n0000001001GOMEZ ANA\r\n");
    p.aplicacion->menus().PuertaClave = [] { return true; };
    ASSERT_EQ(p.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  }

  void TearDown() override { BorrarVentanasDelPrograma(Principal()); }

  VentanaInstalar& Principal() { return p.aplicacion->ventana(); }
  // A menu item of the main window, as the operator picks it.
  void Elegir(const char* nombre) { Principal().Accion(QString::fromLatin1(nombre))->trigger(); }

  // The card-list editors on the screen, of every layout.
  static std::vector<VentanaListaTarjetas*> Editores() {
    std::vector<VentanaListaTarjetas*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* v = qobject_cast<VentanaListaTarjetas*>(w); v && v->isVisible()) r.push_back(v);
    return r;
  }

  // The next dialog, a file dialog: the file of the program folder chosen.
  void ElegirArchivo(const std::string& nombre) {
    const QString ruta = QString::fromStdString(p.entorno.Archivo(nombre).string());
    operador.Hacer([ruta](QWidget& foco) {
      auto* dialogo = qobject_cast<QFileDialog*>(foco.window());
      auto* caja = dialogo ? dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
      if (caja == nullptr) return;
      caja->setText(ruta);
      QMetaObject::invokeMethod(dialogo, "accept");
    });
  }

  // Archivo > Abrir in the editor, the file dialog answered with the file
  // (the dialog holds nobody: the file is read once it is answered).
  void AbrirArchivo(VentanaSusHab& editor, const std::string& nombre) {
    ElegirArchivo(nombre);
    editor.Accion("Abrir")->trigger();
    ASSERT_TRUE(p.Esperar([&] { return operador.Terminado() && editor.Marco()->title() != QString(); }, 60000));
  }

  // The next question: its buttons noted, then `boton` clicked.
  void Responder(QMessageBox::StandardButton boton, QMessageBox::StandardButtons& botones) {
    operador.Hacer([boton, &botones](QWidget& foco) {
      auto* caja = qobject_cast<QMessageBox*>(foco.window());
      if (caja == nullptr) return;
      botones = caja->standardButtons();
      caja->button(boton)->click();
    });
  }

  // The clocks editor's "Editar" beside the clock's card list (LST.HAB).
  void EditarDelReloj() {
    Elegir("MenuRegistradores");
    auto* relojes = Activar<VentanaConfig>();
    ASSERT_NE(relojes, nullptr);
    QPushButton* editar = relojes->Boton("EditExcepciones");
    ASSERT_TRUE(editar->isEnabled());
    QTest::mouseClick(editar, Qt::LeftButton);
  }
};

void Teclear(QLineEdit* caja, const char* tarjeta) {
  QTest::keyClicks(caja, QString::fromLatin1(tarjeta));
  QTest::keyClick(caja, Qt::Key_Return);
}

// LST.HAB opened from Archivos > Habilitados and 1000 deleted, not saved;
// the editor behind the main window, Habilitados chosen again: the same
// editor comes to the front, the deletion in it. 7777 added and saved
// there: the file has both edits.
TEST_F(UnaListaEnPrograma, habilitados_chosen_again_brings_its_editor_and_every_edit_is_saved) {
  Elegir("MenuHabilitados");
  QPointer<VentanaSusHab> editor = Activar<VentanaSusHab>();
  ASSERT_NE(editor, nullptr);
  ASSERT_NO_FATAL_FAILURE(AbrirArchivo(*editor, "LST.HAB"));
  ASSERT_EQ(editor->Lista()->count(), 5);
  editor->Lista()->setCurrentRow(0);
  QTest::keyClick(editor->Lista(), Qt::Key_Delete);
  ASSERT_EQ(editor->Lista()->count(), 4);

  Principal().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Principal()));
  Elegir("MenuHabilitados");
  ASSERT_EQ(Editores().size(), 1u) << "a second editor of the list opened";
  EXPECT_EQ(Editores()[0], editor.data());
  EXPECT_EQ(VentanaActivaTrasDialogos(), editor.data());
  EXPECT_EQ(editor->Marco()->title(), QStringLiteral("LST.HAB"));
  EXPECT_EQ(editor->Lista()->count(), 4);

  Teclear(editor->Tarjeta(), "7777");
  editor->Accion("Guardar")->trigger();
  EXPECT_EQ(p.Leer("LST.HAB"), "000000001001\r\n000000001002\r\n000000001003\r\n000000001004\r\n000000007777\r\n");
  EXPECT_EQ(operador.Vistos().size(), 1u) << "a question came after the file dialog";
}

// Each card-list editor, opened from Archivos > Habilitados and holding a
// change not saved, then Archivos > Suspendidos: the editor's own question
// over it, with its own buttons. Cancel keeps it as it is and opens
// nothing; chosen again and answered Yes, the list is saved (under a name
// asked for, the list having none) and the suspended-cards editor opens
// once it is.
struct EditorConCambios {
  const char* nombre;
  VentanaListaTarjetas* (*preparar)(UnaListaEnPrograma&);
  const char* pregunta;
  const char* guardado;  // NUEVA.HAB
};

void PrintTo(const EditorConCambios& c, std::ostream* os) { *os << c.nombre; }

VentanaListaTarjetas* TablaUnica(UnaListaEnPrograma& t) {
  t.Elegir("MenuHabilitados");
  auto* v = Activar<VentanaSusHab>();
  if (v != nullptr) Teclear(v->Tarjeta(), "4242");
  return v;
}

VentanaListaTarjetas* Legajos(UnaListaEnPrograma& t) {
  t.p.aplicacion->programa().shell.ajustes.UsaLegaSH = true;
  t.Elegir("MenuHabilitados");
  auto* v = Activar<VentanaSusHabNew>();
  if (v == nullptr) return nullptr;
  const QRect marca = v->Grid()->visualRect(v->Grid()->model()->index(0, 2));
  QTest::mouseClick(v->Grid()->viewport(), Qt::LeftButton, {}, marca.center());
  QTest::mouseDClick(v->Grid()->viewport(), Qt::LeftButton, {}, marca.center());
  return v->Editor().Modificada() ? v : nullptr;
}

VentanaListaTarjetas* CuatroTablas(UnaListaEnPrograma& t) {
  t.Elegir("MenuHabilitados");
  auto* unica = Activar<VentanaSusHab>();
  if (unica == nullptr) return nullptr;
  unica->Accion("menuMultiplesTablas")->trigger();
  auto* v = Activar<VentanaSusHabMul>();
  if (v == nullptr) return nullptr;
  v->Accion("Nuevo")->trigger();
  Teclear(v->Tarjeta(), "42");
  return v->Editor().Modificada() ? v : nullptr;
}

struct OtraListaConCambios : UnaListaEnPrograma, ::testing::WithParamInterface<EditorConCambios> {};

TEST_P(OtraListaConCambios, another_list_asks_the_open_editor_first_as_its_close_does) {
  QPointer<VentanaListaTarjetas> editor = GetParam().preparar(*this);
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(Editores().size(), 1u);

  QMessageBox::StandardButtons botones;
  Responder(QMessageBox::Cancel, botones);
  Elegir("MenuSuspendidos");
  ASSERT_TRUE(operador.Terminado()) << "no question came";
  ASSERT_EQ(operador.Vistos().size(), 1u);
  EXPECT_EQ(operador.Vistos()[0].texto, GetParam().pregunta);
  EXPECT_EQ(operador.Vistos()[0].duenio, editor.data());
  EXPECT_EQ(botones, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  ASSERT_EQ(Editores().size(), 1u) << "another editor opened";
  EXPECT_EQ(Editores()[0], editor.data());
  EXPECT_EQ(editor->Tipo(), TipoLista::Habilitados);
  EXPECT_EQ(p.aplicacion->programa().shell.OperacionActual, "ABMHAB");

  // Its change is still there: the next choice asks again.
  operador.Elegir(QMessageBox::Yes);
  ElegirArchivo("NUEVA.HAB");
  Elegir("MenuSuspendidos");
  ASSERT_TRUE(p.Esperar([&] { return operador.Terminado() && Editores().size() == 1u && Editores()[0] != editor; },
                        60000));
  ASSERT_EQ(operador.Vistos().size(), 3u);
  EXPECT_EQ(operador.Vistos()[1].texto, GetParam().pregunta);
  EXPECT_EQ(p.Leer("NUEVA.HAB"), GetParam().guardado);
  EXPECT_TRUE(editor.isNull() || !editor->isVisible());
  auto* suspendidos = qobject_cast<VentanaSusHab*>(Editores()[0]);
  ASSERT_NE(suspendidos, nullptr);
  EXPECT_EQ(suspendidos->windowTitle(), QStringLiteral("Archivo de suspendidos"));
  EXPECT_EQ(p.aplicacion->programa().shell.OperacionActual, "ABMSUS");
  EXPECT_EQ(p.Leer("LST.HAB"), kCincoTarjetas);
}

INSTANTIATE_TEST_SUITE_P(Editores, OtraListaConCambios,
                         ::testing::Values(EditorConCambios{"tabla_unica", &TablaUnica, kPreguntaSalvar,
                                                            "000000004242\r\n"},
                                           EditorConCambios{"legajos", &Legajos, kPreguntaGuardar, "00001000\r\n"},
                                           EditorConCambios{"cuatro_tablas", &CuatroTablas, kPreguntaSalvar,
                                                            "T0\r\n0000000042\r\nT1\r\nT2\r\nT3\r\n"}),
                         [](const auto& i) { return std::string(i.param.nombre); });

// The clocks editor's "Editar" beside LST.HAB while Archivos > Habilitados
// holds an unnamed list with a card typed: another file, so the editor's
// question; Cancel keeps the typed card, No opens LST.HAB in the same one
// editor. With 1000 deleted there, Habilitados and "Editar" again bring
// that editor to the front as it is, asking nothing.
TEST_F(UnaListaEnPrograma, the_clocks_editor_s_editar_opens_the_one_card_list_editor) {
  QPointer<VentanaListaTarjetas> menu = TablaUnica(*this);
  ASSERT_NE(menu, nullptr);

  QMessageBox::StandardButtons botones;
  Responder(QMessageBox::Cancel, botones);
  ASSERT_NO_FATAL_FAILURE(EditarDelReloj());
  ASSERT_TRUE(operador.Terminado()) << "no question came";
  ASSERT_EQ(operador.Vistos().size(), 1u);
  EXPECT_EQ(operador.Vistos()[0].texto, kPreguntaSalvar);
  EXPECT_EQ(operador.Vistos()[0].duenio, menu.data());
  ASSERT_EQ(Editores().size(), 1u) << "another editor opened";
  EXPECT_EQ(Editores()[0], menu.data());
  EXPECT_EQ(qobject_cast<VentanaSusHab*>(menu.data())->Lista()->count(), 1);

  operador.Elegir(QMessageBox::No);
  ASSERT_NO_FATAL_FAILURE(EditarDelReloj());
  ASSERT_TRUE(operador.Terminado()) << "no question came";
  EXPECT_TRUE(menu.isNull() || !menu->isVisible());
  ASSERT_EQ(Editores().size(), 1u);
  QPointer<VentanaSusHab> reloj = qobject_cast<VentanaSusHab*>(Editores()[0]);
  ASSERT_NE(reloj, nullptr);
  EXPECT_EQ(reloj->Marco()->title(), QStringLiteral("LST.HAB"));
  ASSERT_EQ(reloj->Lista()->count(), 5);
  reloj->Lista()->setCurrentRow(0);
  QTest::keyClick(reloj->Lista(), Qt::Key_Delete);

  const std::size_t vistos = operador.Vistos().size();
  Elegir("MenuHabilitados");
  ASSERT_NO_FATAL_FAILURE(EditarDelReloj());
  EXPECT_EQ(operador.Vistos().size(), vistos) << operador.Vistos().back().texto;
  ASSERT_EQ(Editores().size(), 1u);
  EXPECT_EQ(Editores()[0], reloj.data());
  EXPECT_EQ(VentanaActivaTrasDialogos(), reloj.data());
  EXPECT_EQ(reloj->Lista()->count(), 4);
  EXPECT_EQ(p.Leer("LST.HAB"), kCincoTarjetas);
}

}  // namespace
}  // namespace vw::prueba
