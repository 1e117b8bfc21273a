// A question, a prompt, a file dialog or a window that a list, scheduler or
// shell window opens while a session streams punches from a clock, with the
// program's own dialogs as main() gives them. The click runs inside the
// session's wait for the line; what it opens runs no loop of its own there,
// so the session reads and erases its clock to the end while the box or
// window is still open. Answered afterwards, it does what it named.
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "link/link_support.h"
#include "lists/ui/list_windows.h"
#include "lists/ui/messages_window.h"
#include "lists/ui/single_list_window.h"
#include "platform/cp1252.h"
#include "platform/qt/qt_text.h"
#include "platform/text_file.h"
#include "program/tests/clocks_in_program.h"
#include "scheduler/capture_schedule.h"
#include "scheduler/ui/capture_schedule_window.h"
#include "scheduler/ui/dependent_programs_window.h"
#include "scheduler/ui/seasonal_change_window.h"

namespace vw::prueba {
namespace {

constexpr std::size_t kFichadas = 20;

// The dialog of that type on the screen, or null.
template <typename D>
D* Visible() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<D*>(w); d && d->isVisible()) return d;
  return nullptr;
}

// The question on the screen (a box with Yes), or null; notices aside.
QMessageBox* Pregunta() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* caja = qobject_cast<QMessageBox*>(w); caja && caja->isVisible() && caja->button(QMessageBox::Yes))
      return caja;
  return nullptr;
}

// An answer reaches its window once the box's own code returned: the
// window events run, as they do between the operator's clicks.
void Atender() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The file dialog answered with `nombre`, in the folder it offers.
bool ElegirEnDialogo(const QString& nombre) {
  Atender();
  QFileDialog* d = Visible<QFileDialog>();
  if (d == nullptr) return false;
  auto* caja = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (caja == nullptr) return false;
  caja->setText(nombre);
  QMetaObject::invokeMethod(d, "accept");
  Atender();
  return true;
}

bool Escribir(const QString& texto) {
  Atender();
  QInputDialog* d = Visible<QInputDialog>();
  if (d == nullptr) return false;
  d->setTextValue(texto);
  d->accept();
  Atender();
  return true;
}

struct PreguntaDeListaEnSesion;

// The operator's click into `ventana` makes it the active window first: a
// box belongs to the window worked in.
void EnVentana(QWidget* ventana) { QApplication::setActiveWindow(ventana); }

// A window ready before the session, or what the menu opens during it.
struct Ventana {
  std::function<void()> pulsar;     // run inside the session's wait
  std::function<bool()> abierta;    // what it opened is still on the screen
  std::function<void()> responder;  // the operator answers, after the session
  std::function<void()> verificar;  // what the answer did
};

struct Caso {
  const char* nombre;
  const char* anfitrion;  // the clock's TCP address, its last number aside
  Ventana (*preparar)(PreguntaDeListaEnSesion&);
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

struct PreguntaDeListaEnSesion : RelojesEnPrograma, ::testing::TestWithParam<Caso> {
  void SetUp() override { dialogosDelPrograma = true; }
  void TearDown() override { Terminar(); }
  Programa& Prog() { return p->aplicacion->programa(); }
  QAction* Menu(const char* nombre) { return p->aplicacion->ventana().Accion(QString::fromLatin1(nombre)); }
};

// Closing the suspended-cards list with a card not saved: the question,
// then (Yes) the save dialog, then the list in the file named there.
Ventana CierreDeLista(PreguntaDeListaEnSesion& t) {
  t.p->aplicacion->menus().MenuSuspendidos();
  QPointer<VentanaSusHab> v = Abierta<VentanaSusHab>();
  if (!v) return {};
  v->Tarjeta()->setText(QStringLiteral("4242"));
  v->Agregar();
  return {[v] {
            EnVentana(v);
            v->close();
          },
          [v] { return v && v->isVisible() && Pregunta() != nullptr; },
          [] {
            Pregunta()->button(QMessageBox::Yes)->click();
            ASSERT_TRUE(ElegirEnDialogo(QStringLiteral("en_sesion.sus")));
          },
          [&t, v] {
            EXPECT_EQ(t.p->Leer("en_sesion.sus"), "000000004242\r\n");
            EXPECT_TRUE(v.isNull() || !v->isVisible());
          }};
}

// Archivos > Habilitados chosen while the suspended-cards list holds a card
// not saved: the list's own question, over it, and nothing else opens.
// Answered No, the list goes and the enabled-cards list opens in its place.
Ventana OtraLista(PreguntaDeListaEnSesion& t) {
  t.p->aplicacion->menus().MenuSuspendidos();
  QPointer<VentanaSusHab> v = Abierta<VentanaSusHab>();
  if (!v) return {};
  v->Tarjeta()->setText(QStringLiteral("4242"));
  v->Agregar();
  return {[&t] {
            EnVentana(&t.p->aplicacion->ventana());
            t.p->aplicacion->menus().MenuHabilitados();
          },
          [v] {
            VentanaSusHab* abierta = Abierta<VentanaSusHab>();
            return v && abierta == v && Pregunta() != nullptr;
          },
          [] { Pregunta()->button(QMessageBox::No)->click(); },
          [&t, v] {
            EXPECT_TRUE(v.isNull() || !v->isVisible());
            VentanaSusHab* habilitados = Abierta<VentanaSusHab>();
            ASSERT_NE(habilitados, nullptr);
            EXPECT_EQ(habilitados->Tipo(), TipoLista::Habilitados);
            EXPECT_EQ(t.Prog().shell.OperacionActual, "ABMHAB");
          }};
}

// A card for message 1: the card prompt, then the card in its row.
Ventana TarjetaDeMensaje(PreguntaDeListaEnSesion& t) {
  t.Prog().shell.ajustes.MensajesReloj.Fijar(1, "       HOLA         ");
  t.p->aplicacion->menus().MenuMensajes();
  QPointer<VentanaMensajes> v = Abierta<VentanaMensajes>();
  if (!v) return {};
  v->ListaMensajes()->setCurrentCell(0, 1);
  QTableWidget* g = v->Asignaciones(1);
  g->setCurrentCell(0, 0);
  return {[v, g] {
            EnVentana(v);
            QTest::keyClick(g, Qt::Key_Return);
          },
          [v] { return v && Visible<QInputDialog>() != nullptr; },
          [] { ASSERT_TRUE(Escribir(QStringLiteral("777"))); },
          [v] {
            ASSERT_TRUE(v);
            EXPECT_EQ(v->Editor().Filas(1)[0].tarjeta, "777");
          }};
}

// Comunicaciones > Programar comunicaciones chosen during the session: the
// editor over the main window; a time added and accepted, after which the
// main window counts down to it again.
Ventana ProgramarCapturas(PreguntaDeListaEnSesion& t) {
  return {[&t] { t.Menu("MenuProgMome")->trigger(); },
          [] { return Abierta<VentanaCapturas>() != nullptr; },
          [&t] {
            VentanaCapturas* v = Abierta<VentanaCapturas>();
            v->Agregar();
            ASSERT_TRUE(Escribir(QStringLiteral("08:30")));
            v->Aceptar();
            // The main window recomputed the next capture as the editor
            // closed (no timer of its ran since).
            auto* ayuda = t.p->aplicacion->ventana().findChild<QLabel*>(QStringLiteral("Ayuda"));
            ASSERT_NE(ayuda, nullptr);
            EXPECT_TRUE(ayuda->text().contains(QStringLiteral("08:30"))) << ayuda->text().toStdString();
          },
          [&t] {
            EXPECT_EQ(EntradasProgramadas(t.Prog().shell.ajustes.ComunicacionesProgramadas),
                      std::vector<std::string>{"08:30 : 1"});
            EXPECT_EQ(Abierta<VentanaCapturas>(), nullptr);
            // Chosen again, the editor opens again.
            t.Menu("MenuProgMome")->trigger();
            VentanaCapturas* otra = Abierta<VentanaCapturas>();
            ASSERT_NE(otra, nullptr);
            otra->Cancelar();
          }};
}

// Varios > Cambio de horario estacional chosen during the session: a date
// picked and accepted.
Ventana CambioDeHorario(PreguntaDeListaEnSesion& t) {
  return {[&t] { t.Menu("CambioHorarioEstacional")->trigger(); },
          [] { return Abierta<VentanaChHorEst>() != nullptr; },
          [] {
            VentanaChHorEst* v = Abierta<VentanaChHorEst>();
            auto* calendario = v->findChild<QCalendarWidget*>(QStringLiteral("Calendario"));
            emit calendario->clicked(QDate(2031, 3, 30));
            v->Aceptar();
          },
          [&t] {
            EXPECT_EQ(t.Prog().shell.ajustes.UsoHorario, "+30/03/2031");
            EXPECT_NE(t.p->Leer("VornWin.ini").find("30/03/2031"), std::string::npos);
            EXPECT_EQ(Abierta<VentanaChHorEst>(), nullptr);
          }};
}

// A dependent program chosen in the file dialog for the first row.
Ventana ProgramaDependiente(PreguntaDeListaEnSesion& t) {
  t.p->Escribir("copia.sh", "#!/bin/sh\n");
  t.Menu("ScheduleProg")->trigger();
  QPointer<VentanaSchedulePRG> v = Abierta<VentanaSchedulePRG>();
  if (!v) return {};
  v->Grid()->setCurrentCell(0, 1);
  return {[v] {
            EnVentana(v);
            v->Editar();
          },
          [v] { return v && Visible<QFileDialog>() != nullptr; },
          [] { ASSERT_TRUE(ElegirEnDialogo(QStringLiteral("copia.sh"))); },
          [&t, v] {
            ASSERT_TRUE(v);
            EXPECT_EQ(v->Modelo().Filas()[0].programa, Win1252DeUtf8(t.p->entorno.Archivo("copia.sh").string()));
          }};
}

TEST_P(PreguntaDeListaEnSesion, the_session_reads_and_erases_its_clock_while_the_box_stays_open_then_the_answer_acts) {
  ASSERT_NO_FATAL_FAILURE(Iniciar(Via::Separadas, GetParam().anfitrion, {{sim::Modelo::Kora, "00852", "1"}}));
  const Ventana ventana = GetParam().preparar(*this);
  ASSERT_TRUE(ventana.pulsar) << "the window did not open ready";

  ASSERT_NO_FATAL_FAILURE(FichadasLentas("00852", kFichadas));

  VentanaComunica* sesion = AbrirSesion();
  ASSERT_NE(sesion, nullptr);
  const std::size_t antes = Marca("00852");
  // The operator presses once the session talks to its clock: from a
  // timer, inside the session's wait for the clock's answer. A loop that
  // runs under the press (a box or window that waits for its answer)
  // holds the session: a second timer sees it and answers it, so that the
  // test goes on and says so.
  bool pulsado = false, devuelto = false, retenido = false;
  QTimer operador, vigia;
  QObject::connect(&operador, &QTimer::timeout, [&] {
    if (pulsado || Marca("00852") == antes || !LineaOcupada(Prog().enlace)) return;
    pulsado = true;
    ventana.pulsar();
    devuelto = true;
  });
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    if (!pulsado || devuelto) return;
    retenido = true;
    if (QWidget* caja = QApplication::activeModalWidget())
      QMetaObject::invokeMethod(caja, "reject", Qt::QueuedConnection);
  });
  operador.start(5);
  vigia.start(20);
  ASSERT_NO_FATAL_FAILURE(Comenzar(sesion));
  operador.stop();
  vigia.stop();

  ASSERT_TRUE(pulsado) << "the session ended before the command was pressed";
  EXPECT_FALSE(retenido) << "what the press opened held the session until it was answered";
  EXPECT_TRUE(ventana.abierta()) << "it is to be open still when the session ended";
  const auto d = simulador.Datos("00852");
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->fichadas.empty());
  EXPECT_EQ(d->borrados, 1) << p->Leer("Reportes.his") << p->Leer("FaultLog.log");
  EXPECT_EQ(LeerLineas(p->entorno.Archivo("ACU/Historic.txt")).value_or(std::vector<std::string>{}).size(), kFichadas);

  if (!ventana.abierta()) return;
  ASSERT_NO_FATAL_FAILURE(ventana.responder());
  QCoreApplication::processEvents();
  ventana.verificar();
}

INSTANTIATE_TEST_SUITE_P(
    Ventanas, PreguntaDeListaEnSesion,
    ::testing::Values(Caso{"cierre_de_lista", "127.0.211.", &CierreDeLista},
                      Caso{"tarjeta_de_mensaje", "127.0.212.", &TarjetaDeMensaje},
                      Caso{"programar_capturas", "127.0.213.", &ProgramarCapturas},
                      Caso{"cambio_de_horario", "127.0.214.", &CambioDeHorario},
                      Caso{"programa_dependiente", "127.0.215.", &ProgramaDependiente},
                      Caso{"otra_lista", "127.0.207.", &OtraLista}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace vw::prueba
