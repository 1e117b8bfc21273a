#pragma once
// The scheduler's timers over a recording main window, on the test's fake
// clock: Correr moves the clock and fires Timer1 every 250 ms and Timer2
// every second, each restarted after its own tick as the window does, with
// whatever extra delay the test gives a tick (a loaded machine). A capture
// started is a session that lasts the time the test says, then ends as the
// session window ends one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/shell_state.h"
#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"
#include "scheduler/planner.h"

namespace vw::prueba {

struct VistaPlanificadorFalsa : VistaPlanificador {
  bool enCurso = false;
  struct Inicio {
    int grupo = 0;
    FechaHora momento;
    bool maximizado = false;
  };
  std::vector<Inicio> inicios;
  bool maximizadoPendiente = false;
  std::string ayuda;
  int cambiosAyuda = 0;
  std::optional<std::string> restante;
  int menusHabilitados = 0;
  int relojesMostrados = 0;
  int timerSalidaIniciado = 0;
  int salidas = 0;
  int preguntasSalida = 0;
  bool aceptarSalida = true;
  std::function<void()> alPreguntarSalida;
  std::vector<std::string> mensajes;
  FuenteTiempo* tiempo = nullptr;
  std::function<void(int grupo)> alComunicar;

  bool ComunicacionEnCurso() override { return enCurso; }
  bool LineaOcupada() override { return lineaOcupada; }
  bool lineaOcupada = false;  // an exchange on the clocks' line is waiting
  std::string EsperaEnLinea() override { return esperaEnLinea; }
  std::string esperaEnLinea;  // what the command holding the line waits for
  void MaximizarPrincipal() override { maximizadoPendiente = true; }
  void ComunicarProgramada(int grupo) override {
    inicios.push_back({grupo, tiempo ? tiempo->Ahora() : FechaHora{}, maximizadoPendiente});
    maximizadoPendiente = false;
    if (alComunicar) alComunicar(grupo);
  }
  void FijarAyuda(const std::string& texto) override {
    ayuda = texto;
    ++cambiosAyuda;
  }
  void FijarTiempoRestante(const std::optional<std::string>& t) override { restante = t; }
  void HabilitarMenusProgramacion() override { ++menusHabilitados; }
  void MostrarRelojPantalla() override { ++relojesMostrados; }
  void IniciarTimerSalida() override { ++timerSalidaIniciado; }
  bool ConfirmarSalida() override {
    ++preguntasSalida;
    if (alPreguntarSalida) alPreguntarSalida();
    return aceptarSalida;
  }
  void Salir() override { ++salidas; }
  void AgregarMensajeEstado(const std::string& t) override { mensajes.push_back(t); }

  std::vector<std::string> HorasIniciadas() const {
    std::vector<std::string> r;
    for (const auto& i : inicios) r.push_back(Format(i.momento, "HH:nn"));
    return r;
  }
};

struct PlanificadorPrueba {
  EntornoPrueba ep;
  EstadoShell shell;
  EstadoPlanificador estado;
  VistaPlanificadorFalsa vista;
  int pasadasRelojes = 0;
  bool dependientesEnCurso = false;
  PlanificadorCapturas planificador{ContextoPlanificador{
      ep.entorno, shell, estado, vista, [this] { ++pasadasRelojes; }, [this] { return dependientesEnCurso; }}};

  // How long a started session lasts (ms of the fake clock).
  int64_t duracionSesion = 20000;
  // Extra delay (ms) of the tick about to be scheduled, by timer (1 or 2).
  std::function<int64_t(int timer)> retraso;
  // Runs at every tick of a timer, before it.
  std::function<void()> alTick;

  explicit PlanificadorPrueba(FechaHora inicio = FechaHora{2024, 6, 10, 7, 0, 0}) {
    CargarTextosFijos(shell.textos);
    CargarEspanol(shell.textos);
    shell.IdiomaActual = kIdiomaEspanol;
    ep.tiempo.FijarFechaHora(inicio);
    vista.tiempo = &ep.tiempo;
    vista.alComunicar = [this](int) {
      vista.enCurso = true;
      finSesion_ = ep.tiempo.Milisegundos() + duracionSesion;
    };
  }

  void Programar(const std::vector<std::string>& entradas) {
    shell.ajustes.ComunicacionesProgramadas.Vaciar();
    int slot = 0;
    for (const auto& e : entradas) shell.ajustes.ComunicacionesProgramadas.Fijar(slot++, e);
  }

  // The first activation: the next capture, then both timers on.
  void Activar() {
    planificador.CalcularProximaCaptura();
    const int64_t ahora = ep.tiempo.Milisegundos();
    t1_ = ahora + 250;
    t2_ = ahora + 1000;
  }

  // The session window ends its session.
  void TerminarSesion() {
    vista.enCurso = false;
    finSesion_.reset();
    shell.OperacionActual = "SALECOMUNICA";
    planificador.CalcularProximaCaptura();
  }

  // The timers for `ms` of the fake clock.
  void Correr(int64_t ms) {
    const int64_t fin = ep.tiempo.Milisegundos() + ms;
    // After the exit routine nothing more runs: the program has ended.
    while (vista.salidas == 0) {
      int64_t proximo = std::min(t1_, t2_);
      if (finSesion_) proximo = std::min(proximo, *finSesion_);
      if (tSalida_) proximo = std::min(proximo, *tSalida_);
      if (proximo > fin) break;
      ep.tiempo.Avanzar(proximo - ep.tiempo.Milisegundos());
      if (finSesion_ && *finSesion_ <= proximo) {
        TerminarSesion();
        continue;
      }
      if (alTick) alTick();
      const int64_t ahora = ep.tiempo.Milisegundos();
      if (tSalida_ && *tSalida_ <= ahora) {
        tSalida_ = ahora + 60000;  // the exit timer does not switch itself off
        planificador.TimerSalida();
      } else if (t1_ <= t2_) {
        const int inicioTimer = vista.timerSalidaIniciado;
        planificador.Timer1();
        if (vista.timerSalidaIniciado != inicioTimer) tSalida_ = ep.tiempo.Milisegundos() + 60000;
        t1_ = ep.tiempo.Milisegundos() + 250 + (retraso ? retraso(1) : 0);
      } else {
        planificador.Timer2();
        t2_ = ep.tiempo.Milisegundos() + 1000 + (retraso ? retraso(2) : 0);
      }
    }
    ep.tiempo.Avanzar(fin - ep.tiempo.Milisegundos());
  }

  std::vector<std::string> Trace() const {
    return PartirLineas(ep.Leer("Trace.Txt"));
  }
  int LineasTrace(const std::string& texto) const {
    int n = 0;
    for (const auto& l : Trace())
      if (l.find(texto) != std::string::npos) ++n;
    return n;
  }

 private:
  int64_t t1_ = 0;
  int64_t t2_ = 0;
  std::optional<int64_t> finSesion_;
  std::optional<int64_t> tSalida_;
};

}  // namespace vw::prueba
