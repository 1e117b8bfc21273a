#include "app/shell/shutdown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/folder_lock.h"
#include "app/shell/startup.h"
#include "app/shell/tests/fake_main_window.h"
#include "config/clock_record.h"
#include "core/wait_notice.h"
#include "platform/testing/entorno_prueba.h"

namespace vw {
namespace {

class PlanificadorConCapturas : public Planificador {
 public:
  void CalcularProximaCaptura() override {}
  bool HayCapturasProgramadas() const override { return true; }
};

class Grabador : public ProgramasDependientes, public LineaConectada, public RelojEnPantalla {
 public:
  std::vector<std::string> hechos;
  // Runs while the exit's programs are waited for (events go on meanwhile).
  std::function<void()> durante;
  void Ejecutar(Disparador d) override {
    hechos.push_back("Programas " + std::to_string(static_cast<int>(d)));
    if (durante) durante();
  }
  void Cerrar() override { hechos.push_back("Cerrar linea"); }
  void MostrarMinimizado() override { hechos.push_back("Mostrar reloj"); }
  void Descargar() override { hechos.push_back("Descargar reloj"); }
};

struct Salida : ::testing::Test {
  EntornoPrueba prueba;
  NucleoPrograma programa{prueba.entorno};
  VistaGrabada vista;
  Subsistemas subsistemas;
  Grabador registro;

  void SetUp() override {
    subsistemas.dependientes = &registro;
    subsistemas.linea = &registro;
    subsistemas.relojPantalla = &registro;
    SelectorFijo selector(kIdiomaEspanol);
    ASSERT_EQ(Arrancar(programa, vista, selector, subsistemas, {}).fin, FinArranque::Iniciado);
    registro.hechos.clear();
    vista.llamadas.clear();
    // A change made while the program ran, not yet in any file: committed
    // (as a quick action of the clocks editor commits).
    programa.relojes.ConfiguracionArchivo[1][campo::Ubicacion] = "Puerta norte";
    programa.shell.ajustes.MaxIntentos = 7;
  }
};

TEST_F(Salida, exit_saves_both_files_deletes_the_marker_and_writes_the_last_trace_line) {
  ASSERT_TRUE(prueba.Existe("VWActive"));
  EXPECT_TRUE(MenuSalida(programa, vista, subsistemas, ModoSalida::Preguntando));

  EXPECT_NE(prueba.Leer("VornW.cfg").find("^Puerta norte^"), std::string::npos);
  EXPECT_NE(prueba.Leer("VornWin.ini").find("Intentos= 7\r\n"), std::string::npos);
  EXPECT_FALSE(prueba.Existe("VWActive"));
  const std::string trace = prueba.Leer("Trace.Txt");
  EXPECT_EQ(trace.substr(trace.size() - 13), "Fin VornWin\r\n");
  EXPECT_EQ(registro.hechos, (std::vector<std::string>{"Descargar reloj", "Cerrar linea",
                                                       "Programas 2012"}));
  EXPECT_TRUE(vista.Llamo("Terminar"));
  EXPECT_TRUE(prueba.dialogos.preguntas.empty());
  EXPECT_TRUE(CerrojoCarpeta::Tomar(prueba.entorno.carpeta).Sola());
}

TEST_F(Salida, declining_with_captures_scheduled_keeps_running_with_both_files_saved) {
  PlanificadorConCapturas planificador;
  subsistemas.planificador = &planificador;
  EXPECT_FALSE(MenuSalida(programa, vista, subsistemas, ModoSalida::Preguntando));
  ASSERT_EQ(prueba.dialogos.preguntas.size(), 1u);
  EXPECT_EQ(prueba.dialogos.preguntas[0].texto.substr(0, 40),
            "El programa est\xE1 a la espera de un horar");
  EXPECT_TRUE(programa.arranque.SalidaCancelada);
  EXPECT_NE(prueba.Leer("VornW.cfg").find("^Puerta norte^"), std::string::npos);
  EXPECT_NE(prueba.Leer("VornWin.ini").find("Intentos= 7\r\n"), std::string::npos);
  EXPECT_TRUE(prueba.Existe("VWActive"));
  EXPECT_TRUE(registro.hechos.empty());
  EXPECT_FALSE(vista.Llamo("Terminar"));
  EXPECT_FALSE(CerrojoCarpeta::Tomar(prueba.entorno.carpeta).Sola());

  // Yes ends it.
  prueba.dialogos.respuestas.push_back(Respuesta::Yes);
  EXPECT_TRUE(MenuSalida(programa, vista, subsistemas, ModoSalida::Preguntando));
  EXPECT_FALSE(programa.arranque.SalidaCancelada);
  EXPECT_FALSE(prueba.Existe("VWActive"));
}

TEST_F(Salida, a_termination_signal_ends_without_asking_even_with_captures_scheduled) {
  PlanificadorConCapturas planificador;
  subsistemas.planificador = &planificador;
  EXPECT_TRUE(MenuSalida(programa, vista, subsistemas, ModoSalida::SinPreguntar));
  EXPECT_TRUE(prueba.dialogos.preguntas.empty());
  EXPECT_NE(prueba.Leer("VornWin.ini").find("Intentos= 7\r\n"), std::string::npos);
  EXPECT_FALSE(prueba.Existe("VWActive"));
  EXPECT_TRUE(vista.Llamo("Terminar"));

  // The exit runs once: a second request (the close that follows) does nothing.
  vista.llamadas.clear();
  EXPECT_TRUE(MenuSalida(programa, vista, subsistemas, ModoSalida::Preguntando));
  EXPECT_TRUE(vista.llamadas.empty());
  Activar(programa, vista, subsistemas, false);
  EXPECT_TRUE(vista.llamadas.empty());
}

TEST_F(Salida, while_the_exit_waits_for_its_programs_nothing_else_runs_and_no_second_exit_begins) {
  int reentradas = 0;
  registro.durante = [&] {
    EXPECT_TRUE(programa.arranque.terminado);
    // A close request or the exit timer arriving meanwhile.
    EXPECT_TRUE(MenuSalida(programa, vista, subsistemas, ModoSalida::Preguntando));
    ++reentradas;
  };
  EXPECT_TRUE(MenuSalida(programa, vista, subsistemas, ModoSalida::Preguntando));
  EXPECT_EQ(reentradas, 1);
  EXPECT_EQ(std::count(registro.hechos.begin(), registro.hechos.end(), "Programas 2012"), 1);
  EXPECT_EQ(std::count(vista.llamadas.begin(), vista.llamadas.end(), "Terminar"), 1);
}

// The menu's exit chosen inside a wait on the line (a window's command
// waits there, and the menu runs inside its wait) would close that line
// under it, and its question would hold it: it does nothing and says it
// waits for the end. Once the wait is over, the same exit ends the
// program. A termination signal ends it wherever it comes.
TEST_F(Salida, asked_from_inside_a_wait_on_the_line_the_exit_does_nothing_and_says_so) {
  PlanificadorConCapturas planificador;
  subsistemas.planificador = &planificador;
  bool enEspera = true;
  prueba.dialogos.FijarDentroDeEspera([&] { return enEspera; });
  prueba.dialogos.respuestas.push_back(Respuesta::Yes);
  EXPECT_FALSE(MenuSalida(programa, vista, subsistemas, ModoSalida::Preguntando));
  EXPECT_TRUE(programa.arranque.SalidaCancelada);
  ASSERT_EQ(prueba.dialogos.preguntas.size(), 1u);
  EXPECT_EQ(prueba.dialogos.preguntas[0].tipo, "Aviso");
  EXPECT_EQ(prueba.dialogos.preguntas[0].texto, TextoEsperaFinDeLinea(kIdiomaEspanol));
  EXPECT_FALSE(vista.Llamo("CerrarOtrasVentanas"));
  EXPECT_EQ(prueba.Leer("VornWin.ini").find("Intentos= 7\r\n"), std::string::npos);
  EXPECT_TRUE(prueba.Existe("VWActive"));
  EXPECT_TRUE(registro.hechos.empty());
  EXPECT_FALSE(vista.Llamo("Terminar"));

  enEspera = false;
  EXPECT_TRUE(MenuSalida(programa, vista, subsistemas, ModoSalida::Preguntando));
  EXPECT_TRUE(vista.Llamo("Terminar"));
}

class SesionDePrueba : public Comunicaciones {
 public:
  bool enCurso = true;
  bool ComunicacionEnCurso() const override { return enCurso; }
};

// Salir, Esc or the close box while a session runs: the session's window
// is not closed (that would abandon its clock), no other window is asked,
// no file is written; the notice says the program can be left once the
// session ended. After it, the same exit asks the windows and ends.
TEST_F(Salida, while_a_session_runs_the_exit_closes_and_writes_nothing_and_says_to_leave_after_it) {
  PlanificadorConCapturas planificador;
  subsistemas.planificador = &planificador;
  SesionDePrueba sesion;
  subsistemas.comunicaciones = &sesion;
  prueba.dialogos.respuestas.push_back(Respuesta::Yes);
  for (int vez = 0; vez < 2; ++vez) {
    EXPECT_FALSE(MenuSalida(programa, vista, subsistemas, ModoSalida::Preguntando));
    EXPECT_TRUE(programa.arranque.SalidaCancelada);
  }
  ASSERT_EQ(prueba.dialogos.preguntas.size(), 2u);
  for (const auto& p : prueba.dialogos.preguntas) {
    EXPECT_EQ(p.tipo, "Aviso");
    EXPECT_EQ(p.texto, TextoSalidaTrasSesion(kIdiomaEspanol));
  }
  EXPECT_FALSE(vista.Llamo("CerrarOtrasVentanas"));
  EXPECT_EQ(prueba.Leer("VornW.cfg").find("^Puerta norte^"), std::string::npos);
  EXPECT_EQ(prueba.Leer("VornWin.ini").find("Intentos= 7\r\n"), std::string::npos);
  EXPECT_TRUE(prueba.Existe("VWActive"));
  EXPECT_TRUE(registro.hechos.empty());
  EXPECT_FALSE(vista.Llamo("Terminar"));

  sesion.enCurso = false;
  EXPECT_TRUE(MenuSalida(programa, vista, subsistemas, ModoSalida::Preguntando));
  EXPECT_EQ(vista.llamadas.front(), "CerrarOtrasVentanas");
  EXPECT_EQ(prueba.dialogos.preguntas.back().texto.substr(0, 40), "El programa est\xE1 a la espera de un horar");
  EXPECT_TRUE(vista.Llamo("Terminar"));
  EXPECT_NE(prueba.Leer("VornW.cfg").find("^Puerta norte^"), std::string::npos);
}

// A window the operator keeps at the exit (Cancel to its question) keeps
// the program as it is: nothing saved, nothing asked after it.
TEST_F(Salida, a_window_kept_open_keeps_the_program_and_nothing_is_saved) {
  PlanificadorConCapturas planificador;
  subsistemas.planificador = &planificador;
  vista.ventanasCerradas = false;
  EXPECT_FALSE(MenuSalida(programa, vista, subsistemas, ModoSalida::Preguntando));
  EXPECT_TRUE(programa.arranque.SalidaCancelada);
  EXPECT_TRUE(vista.Llamo("CerrarOtrasVentanas"));
  EXPECT_TRUE(prueba.dialogos.preguntas.empty());
  EXPECT_EQ(prueba.Leer("VornWin.ini").find("Intentos= 7\r\n"), std::string::npos);
  EXPECT_TRUE(registro.hechos.empty());
  EXPECT_FALSE(vista.Llamo("Terminar"));
}

TEST_F(Salida, a_termination_signal_inside_a_wait_on_the_line_still_ends) {
  prueba.dialogos.FijarDentroDeEspera([] { return true; });
  EXPECT_TRUE(MenuSalida(programa, vista, subsistemas, ModoSalida::SinPreguntar));
  EXPECT_TRUE(prueba.dialogos.preguntas.empty());
  EXPECT_TRUE(vista.Llamo("Terminar"));
}

TEST(AbandonarArranque, removes_only_this_copys_marker_and_gives_the_folder_back) {
  EntornoPrueba prueba;
  NucleoPrograma programa{prueba.entorno};
  programa.cerrojo = CerrojoCarpeta::Tomar(prueba.entorno.carpeta);
  prueba.Escribir("VWActive", "02/03/2024 10:00:00\r\n");
  AbandonarArranque(programa);
  EXPECT_TRUE(prueba.Existe("VWActive"));
  EXPECT_EQ(prueba.Leer("Trace.Txt"), "01/01/2024 08:00:00: Fin VornWin\r\n");
  EXPECT_TRUE(CerrojoCarpeta::Tomar(prueba.entorno.carpeta).Sola());

  // Before the folder was taken, nothing in it is touched.
  EntornoPrueba otra;
  NucleoPrograma sinCarpeta{otra.entorno};
  AbandonarArranque(sinCarpeta);
  EXPECT_FALSE(otra.Existe("Trace.Txt"));
}

}  // namespace
}  // namespace vw
