// The scheduler end to end on the fake clock: the main window's timers
// (firing late now and then), sessions run by the real runner and clock
// dialogue against the clock simulator, dependent programs at every
// trigger, and the program ending itself after a session.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <random>

#include "config/clocks_file.h"
#include "platform/testing/procesos_prueba.h"
#include "platform/text_file.h"
#include "scheduler/dependent_programs.h"
#include "scheduler/planner.h"
#include "session/failures_log.h"
#include "session/runner.h"
#include "session/runner_communicator.h"
#include "session/tests/session_fixture.h"

namespace vw {
namespace {

// The program around the scheduler: a session per capture, as the session
// window runs one, and the exit counted.
struct Programa : VistaPlanificador, VistaCorrida {
  SesionPrueba p;
  EstadoShell shell;
  EstadoComunicaciones comunicaciones;
  EstadoPlanificador estado;
  EstadoEspera espera;
  ProcesosPrueba procesos{p.ep.tiempo};
  EjecutorDependientes dependientes{p.ep.entorno, shell, espera, procesos, {}};
  PlanificadorCapturas planificador{ContextoPlanificador{
      p.ep.entorno, shell, estado, *this, [] {}, [this] { return dependientes.EnCurso(); }}};
  RegistroFallas fallas{p.ep.entorno.Archivo(kArchivoRegistroFallas)};

  std::unique_ptr<EstadoSesion> sesion;
  std::unique_ptr<ComunicadorDialogo> comunicador;
  std::unique_ptr<CorridaSesion> corrida;
  std::vector<std::pair<FechaHora, int>> inicios;  // moment and group
  std::vector<std::string> comandosEnInicio;       // dependent programs run before each start
  std::optional<std::string> restante;
  int salidas = 0;
  int timersSalida = 0;

  Programa() {
    CargarTextosFijos(shell.textos);
    CargarEspanol(shell.textos);
    shell.IdiomaActual = kIdiomaEspanol;
    shell.ajustes.MaxIntentos = 3;
    shell.ajustes.RetencionReportes = shell.textos[1992];
    shell.ajustes.DirectorioACU = "ACU\\";
    p.servicios.AgregarFalla = [this](const std::string& l) { fallas.AgregarFalla(l); };
  }

  // VistaPlanificador
  bool ComunicacionEnCurso() override { return comunicaciones.ComunicacionEnCurso; }
  void MaximizarPrincipal() override {}
  void ComunicarProgramada(int grupo) override {
    inicios.emplace_back(p.ep.tiempo.Ahora(), grupo);
    // The session window: a new session over the program's link, loaded
    // with a 1-second countdown, then its first activation.
    sesion = std::make_unique<EstadoSesion>();
    comunicador = std::make_unique<ComunicadorDialogo>(*p.enlace, *sesion, p.vista, p.escritor, p.servicios);
    corrida = std::make_unique<CorridaSesion>(ContextoCorrida{
        p.ep.entorno, shell, p.config, comunicaciones, *sesion, dependientes, planificador, *comunicador,
        [this](const std::string& l) { fallas.AgregarFalla(l); }, *this});
    ASSERT_EQ(corrida->Cargar(1), CorridaSesion::Carga::Lista);
    corrida->PrimeraActivacion(grupo);
    sesionTimer_ = p.ep.tiempo.Milisegundos() + corrida->Temporizador1().intervaloMs;
  }
  void FijarAyuda(const std::string&) override {}
  void FijarTiempoRestante(const std::optional<std::string>& t) override { restante = t; }
  void HabilitarMenusProgramacion() override {}
  void MostrarRelojPantalla() override {}
  void IniciarTimerSalida() override {
    ++timersSalida;
    tSalida_ = p.ep.tiempo.Milisegundos() + 60000;
  }
  bool ConfirmarSalida() override { return true; }
  void Salir() override {
    ++salidas;
    // The exit routine: the programs registered for the exit run.
    dependientes.Ejecutar(Disparador::AlSalir);
  }
  void AgregarMensajeEstado(const std::string&) override {}

  // The program's start-up and first activation.
  void Arrancar() {
    dependientes.Ejecutar(Disparador::AlEjecutarse);
    planificador.CalcularProximaCaptura();
    t1_ = p.ep.tiempo.Milisegundos() + 250;
    t2_ = p.ep.tiempo.Milisegundos() + 1000;
  }

  // The timers of the main window and of the session window until `hasta`
  // or the program's end. `retraso` makes a main-window tick late. The main
  // window's timers also fire from the event pump while a session waits on
  // its clock or on a program, as window events do.
  std::function<int64_t()> retraso;
  std::function<void()> alTick;
  void CorrerHasta(const FechaHora& hasta) {
    const int64_t fin = p.ep.tiempo.Milisegundos() + (SegundosDesdeOrigen(hasta) - SegundosDesdeOrigen(p.ep.tiempo.Ahora())) * 1000;
    p.alBombear = [this] { DispararPrincipales(); };
    while (salidas == 0) {
      int64_t proximo = std::min(t1_, t2_);
      if (sesionTimer_) proximo = std::min(proximo, *sesionTimer_);
      if (tSalida_) proximo = std::min(proximo, *tSalida_);
      if (proximo > fin) break;
      if (proximo > p.ep.tiempo.Milisegundos()) p.ep.tiempo.Avanzar(proximo - p.ep.tiempo.Milisegundos());
      if (sesionTimer_ && *sesionTimer_ <= p.ep.tiempo.Milisegundos()) {
        if (alTick) alTick();
        sesionTimer_.reset();
        corrida->Tick();
        if (corrida->Fase() != FaseCorrida::Cerrada && corrida->Temporizador1().activo)
          sesionTimer_ = p.ep.tiempo.Milisegundos() + corrida->Temporizador1().intervaloMs;
      } else {
        DispararPrincipales();
      }
    }
    p.alBombear = {};
    if (salidas == 0 && fin > p.ep.tiempo.Milisegundos()) p.ep.tiempo.Avanzar(fin - p.ep.tiempo.Milisegundos());
  }

  // Each main-window timer that is due fires once; a timer is off during
  // its own tick.
  void DispararPrincipales() {
    const int64_t ahora = p.ep.tiempo.Milisegundos();
    if (salidas > 0) return;
    if (tSalida_ && *tSalida_ <= ahora && !enSalida_) {
      if (alTick) alTick();
      tSalida_ = ahora + 60000;
      enSalida_ = true;
      planificador.TimerSalida();
      enSalida_ = false;
    }
    if (t1_ <= ahora && !en1_) {
      if (alTick) alTick();
      en1_ = true;
      t1_ = INT64_MAX;
      planificador.Timer1();
      en1_ = false;
      t1_ = p.ep.tiempo.Milisegundos() + 250 + (retraso ? retraso() : 0);
    }
    if (t2_ <= ahora && !en2_) {
      if (alTick) alTick();
      en2_ = true;
      t2_ = INT64_MAX;
      planificador.Timer2();
      en2_ = false;
      t2_ = p.ep.tiempo.Milisegundos() + 1000 + (retraso ? retraso() : 0);
    }
  }

  std::vector<std::string> Trace() const { return PartirLineas(p.ep.Leer("Trace.Txt")); }

 private:
  int64_t t1_ = 0;
  int64_t t2_ = 0;
  std::optional<int64_t> sesionTimer_;
  std::optional<int64_t> tSalida_;
  bool en1_ = false, en2_ = false, enSalida_ = false;
};

std::vector<sim::Fichada> Fichadas(int n, uint64_t primera, int hora) {
  std::vector<sim::Fichada> f;
  for (int i = 0; i < n; ++i) f.push_back(Fichada(primera + i, 2024, 6, 10, hora, i));
  return f;
}

TEST(PlanificadorDeExtremoAExtremo, a_day_of_scheduled_captures_reads_each_group_at_its_minute) {
  Programa x;
  x.p.ep.tiempo.FijarFechaHora(FechaHora{2024, 6, 10, 6, 59, 0});
  x.p.Relojes({Reloj(sim::Modelo::Kora, "00401", Fichadas(4, 1000, 6)),
               Reloj(sim::Modelo::Kora, "00402", Fichadas(3, 2000, 6))});
  x.p.Registro(1)[campo::GruposConfiguracion] = "1";
  x.p.Registro(2)[campo::GruposConfiguracion] = "2";
  ASSERT_TRUE(GrabarConfiguracionesGuardadas(x.p.config).Ok());
  auto& tabla = x.shell.ajustes.ComunicacionesProgramadas;
  tabla.Fijar(0, "17:45 : 1");
  tabla.Fijar(1, "08:00 : 1");
  tabla.Fijar(2, "12:30 : 2");
  auto& programas = x.shell.ajustes.ProgramasDependientes;
  programas.Agregar("Al ejecutarse el VornWin:inicio.sh");
  programas.Agregar("Previo a sesi\xF3n de comunicaciones::antes-sesion.sh");
  programas.Agregar("Previo a cada comunicaci\xF3n:antes-reloj.sh");
  programas.Agregar("Posterior a cada comunicaci\xF3n::despues-reloj.sh");
  programas.Agregar("Posterior a sesi\xF3n de comunicaciones:despues-sesion.sh");
  x.procesos.comportamientos["antes-sesion.sh"] = {4000, 0, false};
  x.procesos.comportamientos["despues-reloj.sh"] = {2000, 0, false};

  // More punches during the day; the machine is loaded now and then.
  bool mas10 = false, mas15 = false;
  x.alTick = [&] {
    const FechaHora ahora = x.p.ep.tiempo.Ahora();
    if (!mas10 && ahora.hora >= 10) {
      mas10 = true;
      for (const auto& f : Fichadas(5, 3000, 10)) x.p.sim.AgregarFichada("00401", f);
    }
    if (!mas15 && ahora.hora >= 15) {
      mas15 = true;
      for (const auto& f : Fichadas(2, 4000, 15)) x.p.sim.AgregarFichada("00401", f);
      for (const auto& f : Fichadas(6, 5000, 15)) x.p.sim.AgregarFichada("00402", f);
    }
  };
  std::mt19937 azar(3);
  x.retraso = [&]() -> int64_t { return azar() % 20 == 0 ? static_cast<int64_t>(azar() % 7000) : 0; };

  x.Arrancar();
  x.CorrerHasta(FechaHora{2024, 6, 10, 23, 0, 0});

  ASSERT_EQ(x.inicios.size(), 3u);
  const std::pair<const char*, int> esperados[] = {{"08:00", 1}, {"12:30", 2}, {"17:45", 1}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Format(x.inicios[i].first, "HH:nn"), esperados[i].first);
    EXPECT_LT(x.inicios[i].first.segundo, 8);
    EXPECT_EQ(x.inicios[i].second, esperados[i].second);
  }
  EXPECT_FALSE(x.comunicaciones.ComunicacionEnCurso);

  // Group 1 read twice (4 punches, then 5 + 2), group 2 once (3 punches);
  // the 6 punches of 00402 at 15:00 wait in the clock for its next capture.
  EXPECT_EQ(x.p.Lineas("VORN.TXT").size(), 4u + 3u + 7u);
  EXPECT_TRUE(x.p.Datos("00401").fichadas.empty());
  EXPECT_EQ(x.p.Datos("00402").fichadas.size(), 6u);
  const std::string historia = x.p.ep.Leer("Reportes.his");
  size_t reportes = 0;
  for (size_t i = historia.find("Reporte del sistema VORNWIN"); i != std::string::npos;
       i = historia.find("Reporte del sistema VORNWIN", i + 1))
    ++reportes;
  EXPECT_EQ(reportes, 3u);
  EXPECT_FALSE(x.p.ep.Existe(kArchivoRegistroFallas));

  // Each session ran its programs around itself and each clock, waiting
  // where asked; the start-up ones once.
  std::vector<std::string> sesion = {"antes-sesion.sh", "antes-reloj.sh", "despues-reloj.sh", "despues-sesion.sh"};
  std::vector<std::string> esperadosProgramas = {"inicio.sh"};
  for (int i = 0; i < 3; ++i) esperadosProgramas.insert(esperadosProgramas.end(), sesion.begin(), sesion.end());
  EXPECT_EQ(x.procesos.Comandos(), esperadosProgramas);

  // The countdown runs to tomorrow's 08:00.
  x.planificador.Timer1();
  ASSERT_TRUE(x.restante.has_value());
  EXPECT_EQ(*x.restante, "09:00:00");
  EXPECT_EQ(x.salidas, 0);
}

TEST(PlanificadorDeExtremoAExtremo, end_after_communication_ends_the_program_after_its_session_never_during_one) {
  Programa x;
  x.p.ep.tiempo.FijarFechaHora(FechaHora{2024, 6, 10, 9, 0, 40});
  x.p.Relojes({Reloj(sim::Modelo::Vorn, "00501", Fichadas(30, 1000, 8))});
  ASSERT_TRUE(GrabarConfiguracionesGuardadas(x.p.config).Ok());
  x.shell.ajustes.ConstComm = 1;
  x.shell.ajustes.Terminacion = 1;
  x.shell.ajustes.ProgramasDependientes.Agregar("Al salir del VornWin:fin.sh");
  // The session's programs take long enough for the exit timer to come
  // during the next session.
  x.shell.ajustes.ProgramasDependientes.Agregar("Posterior a cada comunicaci\xF3n::lento.sh");
  x.procesos.comportamientos["lento.sh"] = {50000, 0, false};
  // The exit must never come while a session runs.
  int salidasEnSesion = 0;
  bool esperoSesion = false;
  x.alTick = [&] {
    if (x.comunicaciones.ComunicacionEnCurso && x.salidas > 0) ++salidasEnSesion;
    if (x.estado.salidaPendiente) esperoSesion = true;
  };
  x.Arrancar();
  x.CorrerHasta(FechaHora{2024, 6, 10, 9, 10, 0});
  EXPECT_EQ(x.salidas, 1);
  EXPECT_EQ(salidasEnSesion, 0);
  EXPECT_TRUE(esperoSesion);  // the exit timer did come during a session
  EXPECT_FALSE(x.comunicaciones.ComunicacionEnCurso);
  EXPECT_EQ(x.p.Lineas("VORN.TXT").size(), 30u);
  ASSERT_GE(x.inicios.size(), 1u);
  EXPECT_EQ(x.procesos.Comandos().back(), "fin.sh");
}

}  // namespace
}  // namespace vw
