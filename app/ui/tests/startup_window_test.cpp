// The program started and ended through its main window.
#include <QAction>
#include <QMenu>
#include <csignal>

#include "app/ui/captions.h"
#include "app/ui/termination_signals.h"
#include "app/ui/tests/window_fixture.h"
#include "config/clock_record.h"
#include "platform/qt/qt_text.h"

namespace vw {
namespace {

constexpr const char* kAjustesEspanol = "[Idioma]\r\nSP\r\n\r\n";

class PlanificadorConCapturas : public PlanificadorNinguno {
 public:
  bool HayCapturasProgramadas() const override { return true; }
};

std::string UltimaLinea(const std::string& texto) {
  const auto fin = texto.rfind("\r\n");
  const auto inicio = texto.rfind("\r\n", fin == 0 ? 0 : fin - 1);
  return texto.substr(inicio == std::string::npos ? 0 : inicio + 2, fin - (inicio == std::string::npos ? 0 : inicio + 2));
}

TEST(ProgramaVentanas, first_start_in_an_empty_folder_asks_the_language_and_writes_its_files) {
  ProgramaPrueba t;
  ResponderIdioma("Portugues");
  ASSERT_EQ(t.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);

  EXPECT_EQ(t.Prog().shell.IdiomaActual, kIdiomaPortugues);
  EXPECT_EQ(t.P().Leer("VornW.cfg"),
            "_____^1^9600^^VORN.TXT^^^0^0^Rel\xF3gio de ponto^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");
  EXPECT_NE(t.P().Leer("VornWin.ini").find("[Idioma]\r\nPT\r\n"), std::string::npos);
  EXPECT_EQ(t.P().Leer("Trace.Txt"), "01/01/2024 08:00:00: Inicio VornWin\r\n");
  EXPECT_EQ(t.P().Leer("VWActive"), "01/01/2024 08:00:00\r\n");

  // The main window is up, in Portuguese, with the date in its status bar.
  EXPECT_TRUE(t.Ventana().isVisible());
  EXPECT_EQ(t.Ventana().windowTitle(), QStringDeWin1252(t.Prog().shell.textos[33]));
  EXPECT_EQ(t.Ventana().findChild<QMenu*>("MenuArchivos")->title(), QStringLiteral("&Arquivos"));
  EXPECT_EQ(t.Ventana().findChild<QLabel*>("SBInstalar_2")->text(), QStringLiteral(" 01-janeiro-2024 "));
  EXPECT_EQ(t.Ventana().findChild<QLabel*>("SBInstalar_3")->text(), QStringLiteral(" 08:00:00 "));
  EXPECT_EQ(VentanaAbierta(QStringLiteral("Idiomas")), nullptr);
}

TEST(ProgramaVentanas, the_exit_writes_both_files_and_removes_the_marker) {
  ProgramaPrueba t;
  t.P().Escribir("VornWin.ini", kAjustesEspanol);
  ASSERT_EQ(t.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  t.Prog().shell.ajustes.MaxIntentos = 7;
  // Committed (as a quick action of the clocks editor commits) and not
  // yet written.
  t.Prog().relojes.ConfiguracionArchivo[1][campo::Ubicacion] = "Puerta norte";

  t.Ventana().Elegir(QStringLiteral("MenuSalida"));
  EXPECT_EQ(t.terminaciones, 1);
  EXPECT_FALSE(t.P().Existe("VWActive"));
  EXPECT_NE(t.P().Leer("VornWin.ini").find("Intentos= 7\r\n"), std::string::npos);
  EXPECT_NE(t.P().Leer("VornW.cfg").find("^Puerta norte^"), std::string::npos);
  EXPECT_EQ(UltimaLinea(t.P().Leer("Trace.Txt")), "01/01/2024 08:00:00: Fin VornWin");
}

// A clocks file with comments and garbage: the start says once in the trace
// log that they are kept, and a run that changed no clock leaves the file as
// it was (written by hand, LF line ends and all).
TEST(ProgramaVentanas, a_clocks_file_with_comments_and_garbage_survives_a_run_and_its_exit) {
  ProgramaPrueba t;
  t.P().Escribir("VornWin.ini", kAjustesEspanol);
  const std::string relojes = "# planta norte\n00001^1^9600^^VORN.TXT^^^0^0^Norte^1^3 0\\ttttt^\n" +
                              std::string(4096, '#') + "\n\x01\x02 basura\n";
  t.P().Escribir("VornW.cfg", relojes);
  ASSERT_EQ(t.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  EXPECT_EQ(t.Prog().relojes.CantConfig, 1);
  t.Ventana().Elegir(QStringLiteral("MenuSalida"));
  EXPECT_EQ(t.terminaciones, 1);
  EXPECT_EQ(t.P().Leer("VornW.cfg"), relojes);
  const std::string trace = t.P().Leer("Trace.Txt");
  const std::string aviso = "VornW.cfg: 3 l\xEDneas que no son relojes se conservan tal como est\xE1n.";
  ASSERT_NE(trace.find(aviso), std::string::npos) << trace;
  EXPECT_EQ(trace.find(aviso), trace.rfind(aviso));
}

TEST(ProgramaVentanas, closing_the_window_and_esc_end_through_the_exit_routine) {
  for (bool conEsc : {false, true}) {
    ProgramaPrueba t;
    t.P().Escribir("VornWin.ini", kAjustesEspanol);
    ASSERT_EQ(t.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
    if (conEsc) QTest::keyClick(&t.Ventana(), Qt::Key_Escape);
    else t.Ventana().close();
    EXPECT_EQ(t.terminaciones, 1) << conEsc;
    EXPECT_FALSE(t.P().Existe("VWActive")) << conEsc;
  }
}

TEST(ProgramaVentanas, declining_the_exit_keeps_the_window_open) {
  ProgramaPrueba t;
  PlanificadorConCapturas planificador;
  t.aplicacion->subsistemas().planificador = &planificador;
  t.P().Escribir("VornWin.ini", kAjustesEspanol);
  ASSERT_EQ(t.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  t.P().dialogos.respuestas.push_back(Respuesta::No);
  t.Ventana().close();
  EXPECT_TRUE(t.Ventana().isVisible());
  EXPECT_EQ(t.terminaciones, 0);
  EXPECT_TRUE(t.P().Existe("VWActive"));
  EXPECT_FALSE(t.Prog().arranque.SalidaCancelada);  // reset by the close request
}

// SimpleEXE=1: one copy per folder; a second one is refused, with a box
// for a person, or (started to communicate at once, as a scheduled task
// does) with a line in the trace log and no box that nobody would answer.
TEST(ProgramaVentanas, with_one_copy_asked_for_a_second_copy_is_refused) {
  for (const bool desatendida : {false, true}) {
    ProgramaPrueba t;
    t.P().Escribir("VornWin.ini", "[Autom\xE1tico]\r\nSimpleEXE: 1\r\n\r\n[Idioma]\r\nSP\r\n\r\n");
    ASSERT_EQ(t.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
    const std::string ajustes = t.P().Leer("VornWin.ini");

    auto segunda = t.OtraCopia();
    const auto argumentos = desatendida ? std::vector<std::string>{"/SOLOHACER=6"} : std::vector<std::string>{};
    const ResultadoArranque r = segunda->Iniciar(argumentos);
    EXPECT_EQ(r.fin, FinArranque::OtraCopia);
    EXPECT_EQ(r.desatendido, desatendida);
    EXPECT_FALSE(segunda->ventana().isVisible());
    EXPECT_EQ(t.P().Leer("VornWin.ini"), ajustes);
    const std::string trace = t.P().Leer("Trace.Txt");
    if (desatendida) {
      EXPECT_TRUE(t.P().dialogos.preguntas.empty());
      EXPECT_NE(trace.find(": No inicia: Ya existe una copia de VornWin corriendo desde 01/01/2024 08"),
                std::string::npos)
          << trace;
    } else {
      ASSERT_EQ(t.P().dialogos.preguntas.size(), 1u);
      EXPECT_EQ(t.P().dialogos.preguntas.back().texto.substr(0, 61),
                "Ya existe una copia de VornWin corriendo\r\ndesde 01/01/2024 08");
      EXPECT_EQ(trace, "01/01/2024 08:00:00: Inicio VornWin\r\n");
    }
  }
}

// SimpleEXE=0: a second copy starts without a question (to look at reports
// while the first communicates, say) and writes the marker anew.
TEST(ProgramaVentanas, without_one_copy_asked_for_a_second_copy_starts_beside_the_first) {
  ProgramaPrueba t;
  t.P().Escribir("VornWin.ini", "[Autom\xE1tico]\r\nSimpleEXE: 0\r\n\r\n[Idioma]\r\nSP\r\n\r\n");
  ASSERT_EQ(t.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  t.P().tiempo.Avanzar(60000);
  auto segunda = t.OtraCopia();
  ASSERT_EQ(segunda->Iniciar({}).fin, FinArranque::Iniciado);
  EXPECT_TRUE(segunda->ventana().isVisible());
  EXPECT_TRUE(t.P().dialogos.preguntas.empty());
  EXPECT_EQ(t.P().Leer("VWActive"), "01/01/2024 08:01:00\r\n");
  // A third copy too; each of them may communicate, one at a time.
  auto tercera = t.OtraCopia();
  ASSERT_EQ(tercera->Iniciar({}).fin, FinArranque::Iniciado);
  ASSERT_TRUE(segunda->programa().cerrojo->TomarSesion());
  EXPECT_FALSE(tercera->programa().cerrojo->TomarSesion());
  EXPECT_FALSE(t.Prog().cerrojo->TomarSesion());
}

TEST(ProgramaVentanas, sigterm_runs_the_normal_shut_down_without_asking) {
  ProgramaPrueba t;
  PlanificadorConCapturas planificador;
  t.aplicacion->subsistemas().planificador = &planificador;
  t.P().Escribir("VornWin.ini", kAjustesEspanol);
  ASSERT_EQ(t.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  t.Prog().shell.ajustes.MaxIntentos = 7;

  SenalesTerminacion senales;
  ASSERT_TRUE(senales.Activas());
  QObject::connect(&senales, &SenalesTerminacion::Terminar, [&t](int) { t.aplicacion->Senal(); });
  ASSERT_EQ(std::raise(SIGTERM), 0);
  // The handler only wrote to the pipe; the window thread does the rest.
  EXPECT_EQ(t.terminaciones, 0);
  for (int i = 0; i < 100 && t.terminaciones == 0; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(t.terminaciones, 1);
  EXPECT_TRUE(t.P().dialogos.preguntas.empty());
  EXPECT_FALSE(t.P().Existe("VWActive"));
  EXPECT_NE(t.P().Leer("VornWin.ini").find("Intentos= 7\r\n"), std::string::npos);
  EXPECT_EQ(UltimaLinea(t.P().Leer("Trace.Txt")), "01/01/2024 08:00:00: Fin VornWin");
}

TEST(ProgramaVentanas, a_signal_during_the_language_question_ends_the_start) {
  ProgramaPrueba t;
  QTimer::singleShot(0, [&t] {
    t.aplicacion->Senal();
    // The program has ended here; the test answers so that the question returns.
    ResponderIdioma("Spanish");
  });
  EXPECT_EQ(t.aplicacion->Iniciar({}).fin, FinArranque::Interrumpido);
  EXPECT_EQ(t.terminaciones, 1);
  EXPECT_FALSE(t.P().Existe("VWActive"));
  EXPECT_FALSE(t.Ventana().isVisible());
  EXPECT_EQ(t.P().Leer("Trace.Txt"),
            "01/01/2024 08:00:00: Inicio VornWin\r\n01/01/2024 08:00:00: Fin VornWin\r\n");
}

TEST(ProgramaVentanas, the_language_menu_changes_and_saves_the_language) {
  ProgramaPrueba t;
  t.P().Escribir("VornWin.ini", kAjustesEspanol);
  ASSERT_EQ(t.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  EXPECT_EQ(t.Ventana().findChild<QMenu*>("MenuArchivos")->title(), QStringLiteral("&Archivos"));

  t.Ventana().Elegir(QStringLiteral("MenuLenguaje"));
  auto* idiomas = VentanaAbierta<VentanaIdiomas>(QStringLiteral("Idiomas"));
  ASSERT_NE(idiomas, nullptr);
  EXPECT_FALSE(idiomas->Boton(kIdiomaIngles)->isEnabled());
  QTest::mouseClick(idiomas->Boton(kIdiomaPortugues), Qt::LeftButton);
  QCoreApplication::processEvents();

  EXPECT_EQ(t.Prog().shell.IdiomaActual, kIdiomaPortugues);
  EXPECT_EQ(t.Ventana().findChild<QMenu*>("MenuArchivos")->title(), QStringLiteral("&Arquivos"));
  EXPECT_EQ(t.Ventana().Accion("MenuSalida")->text(), QStringLiteral("S&air"));
  EXPECT_EQ(t.Prog().shell.OperacionActual, "BEGIN");
  EXPECT_NE(t.P().Leer("VornWin.ini").find("[Idioma]\r\nPT\r\n"), std::string::npos);
  EXPECT_EQ(VentanaAbierta(QStringLiteral("Idiomas")), nullptr);

  // The current language's button (Esc) changes and saves nothing.
  t.P().Escribir("VornWin.ini", kAjustesEspanol);
  t.Ventana().Elegir(QStringLiteral("MenuLenguaje"));
  idiomas = VentanaAbierta<VentanaIdiomas>(QStringLiteral("Idiomas"));
  ASSERT_NE(idiomas, nullptr);
  QTest::keyClick(idiomas, Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_EQ(t.Prog().shell.IdiomaActual, kIdiomaPortugues);
  EXPECT_EQ(t.P().Leer("VornWin.ini"), kAjustesEspanol);
}

}  // namespace
}  // namespace vw
