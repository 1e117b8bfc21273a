// Leaving the program while a session reads a clock: Archivos > Salir, Esc
// on the main window or its close box, pressed while the session streams
// punches, from the menu or from the schedule, with the program's own
// dialogs as main() gives them. The session goes on to the end and reads
// and erases every punch; the windows and the edits they hold stay as they
// were, nothing is asked, and one notice that holds nobody says the
// program can be left once the session ended. After it, the same exit
// asks each window about its changes and ends the program.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/shell/shutdown.h"
#include "link/link_support.h"
#include "lists/ui/single_list_window.h"
#include "platform/qt/qt_text.h"
#include "program/tests/clocks_in_program.h"
#include "program/tests/operator_keys.h"
#include "program/tests/waiting_boxes.h"

namespace vw::prueba {
namespace {

constexpr std::size_t kFichadas = 20;

enum class Origen { Menu, Programada };
enum class Forma { Salir, Escape, CierreDeVentana };

struct Caso {
  const char* nombre;
  Origen origen;
  Forma forma;
  const char* anfitrion;  // the clock's TCP address, its last number aside
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

QStringList Tarjetas(const VentanaSusHab& v) {
  QStringList r;
  for (int i = 0; i < v.Lista()->count(); ++i) r << v.Lista()->item(i)->text();
  return r;
}

struct SalidaEnSesion : RelojesEnPrograma, ::testing::TestWithParam<Caso> {
  void SetUp() override { dialogosDelPrograma = true; }
  void TearDown() override { Terminar(); }

  VentanaInstalar& Principal() { return p->aplicacion->ventana(); }

  // The exit as the operator asks for it.
  void Salir() {
    switch (GetParam().forma) {
      case Forma::Salir: Principal().Accion(QStringLiteral("MenuSalida"))->trigger(); break;
      case Forma::Escape: QTest::keyClick(&Principal(), Qt::Key_Escape); break;
      case Forma::CierreDeVentana: Principal().close(); break;
    }
  }

  // The program's clock stands at 10:00:55 until the test lets it go on,
  // and a capture of group 1 is scheduled at 10:01.
  void ProgramarCaptura() {
    const FechaHora hoy = TiempoReal().Ahora();
    horaDetenida = FechaHora{hoy.anio, hoy.mes, hoy.dia, 10, 0, 55};
    ajustesExtra = "[ComuProg]\r\n10:01 : 1\r\n\r\n";
  }

  // The session window of group 1, counting down or running: the menu's
  // (started at once, as Comenzar does) or, scheduled, the one the
  // schedule opens by itself once the program's clock reaches 10:01.
  QPointer<VentanaComunica> Sesion() {
    if (GetParam().origen == Origen::Menu) {
      p->aplicacion->menus().MenuComunicar();
      QPointer<VentanaComunica> v = Abierta<VentanaComunica>();
      if (v) v->BotonAccionar()->click();
      return v;
    }
    p->tiempo.Seguir();
    p->Esperar([] { return Abierta<VentanaComunica>() != nullptr; }, 240000);
    return Abierta<VentanaComunica>();
  }
};

TEST_P(SalidaEnSesion, the_session_goes_on_to_its_end_with_every_window_and_edit_and_the_exit_ends_after_it) {
  if (GetParam().origen == Origen::Programada) ProgramarCaptura();
  ASSERT_NO_FATAL_FAILURE(Iniciar(Via::Separadas, GetParam().anfitrion, {{sim::Modelo::Kora, "00852", "1"}}));

  // A list editor holding a card not saved, and the clocks editor holding a
  // location typed and not applied.
  p->aplicacion->menus().MenuSuspendidos();
  QPointer<VentanaSusHab> lista = Abierta<VentanaSusHab>();
  ASSERT_TRUE(lista);
  lista->Tarjeta()->setText(QStringLiteral("4242"));
  lista->Agregar();
  const QStringList tarjetas = Tarjetas(*lista);
  ASSERT_TRUE(tarjetas.join(QLatin1Char(' ')).contains(QStringLiteral("4242")));
  QPointer<VentanaConfig> editor = Editor(0);
  ASSERT_TRUE(editor);
  QLineEdit* ubicacion = editor->CajaTexto(Caja::Ubicacion);
  ubicacion->setFocus();
  QTest::keyClick(ubicacion, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(ubicacion, QStringLiteral("Comedor nuevo"));

  ASSERT_NO_FATAL_FAILURE(FichadasLentas("00852", kFichadas));
  std::optional<Contestador> contestador(std::in_place);
  QPointer<VentanaComunica> sesion = Sesion();
  ASSERT_TRUE(sesion);

  // The operator asks to leave while the session talks to its clock (the
  // press runs inside its wait for the clock's answer), and again a few
  // commands later.
  int pulsadas = 0;
  std::size_t ultima = Marca("00852");
  QTimer operador;
  QObject::connect(&operador, &QTimer::timeout, [&] {
    if (pulsadas == 3 || Marca("00852") < ultima + 3 || !LineaOcupada(p->aplicacion->programa().enlace)) return;
    ultima = Marca("00852");
    ++pulsadas;
    contestador->enSesion = true;
    Salir();
    contestador->enSesion = false;
    if (pulsadas == 2) CapturarPantalla("salida_durante_la_sesion");
  });
  operador.start(5);
  ASSERT_TRUE(p->Esperar([&] { return sesion.isNull() || sesion->Terminada(); }, 240000));
  operador.stop();
  EXPECT_EQ(contestador->durante, std::vector<std::string>{}) << "a box held the session until answered";
  contestador.reset();

  EXPECT_GE(pulsadas, 2) << "the session ended before the operator asked to leave";
  EXPECT_EQ(p->terminaciones, 0);
  ASSERT_NO_FATAL_FAILURE(LeidasYBorradas("00852", kFichadas));
  EXPECT_EQ(p->Leer("FaultLog.log"), "");
  EXPECT_EQ(p->Leer("Reportes.his").find("abandonad"), std::string::npos) << p->Leer("Reportes.his");
  EXPECT_EQ(AvisosEnPantalla(), std::vector<std::string>{TextoSalidaTrasSesion(kIdiomaEspanol)});
  EXPECT_TRUE(Principal().isVisible());
  ASSERT_TRUE(lista);
  EXPECT_TRUE(lista->isVisible());
  EXPECT_EQ(Tarjetas(*lista), tarjetas);
  ASSERT_TRUE(editor);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->CajaTexto(Caja::Ubicacion)->text(), QStringLiteral("Comedor nuevo"));

  // After the session the exit asks each editor (No to both), then, with
  // captures scheduled, whether to end anyway (Yes), and ends.
  Operador respuestas;
  respuestas.Elegir(QMessageBox::No);
  respuestas.Elegir(QMessageBox::No);
  if (GetParam().origen == Origen::Programada) respuestas.Elegir(QMessageBox::Yes);
  Salir();
  ASSERT_TRUE(respuestas.Terminado()) << respuestas.Vistos().size() << " boxes answered";
  // Each editor's question stands over the editor it is about.
  ASSERT_GE(respuestas.Vistos().size(), 2u);
  std::set<QWidget*> duenios{respuestas.Vistos()[0].duenio.data(), respuestas.Vistos()[1].duenio.data()};
  EXPECT_EQ(duenios, (std::set<QWidget*>{lista.data(), editor.data()}));
  if (GetParam().origen == Origen::Programada) {
    EXPECT_EQ(respuestas.Vistos().back().texto.substr(0, 40), "El programa est\xE1 a la espera de un horar");
  }
  EXPECT_EQ(p->terminaciones, 1);
  EXPECT_EQ(p->Leer("VornW.cfg").find("Comedor nuevo"), std::string::npos) << p->Leer("VornW.cfg");
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SalidaEnSesion,
    ::testing::Values(Caso{"menu_salir", Origen::Menu, Forma::Salir, "127.44.1."},
                      Caso{"menu_escape", Origen::Menu, Forma::Escape, "127.44.2."},
                      Caso{"menu_cierre", Origen::Menu, Forma::CierreDeVentana, "127.44.3."},
                      Caso{"programada_salir", Origen::Programada, Forma::Salir, "127.44.4."},
                      Caso{"programada_escape", Origen::Programada, Forma::Escape, "127.44.5."},
                      Caso{"programada_cierre", Origen::Programada, Forma::CierreDeVentana, "127.44.6."}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace vw::prueba
