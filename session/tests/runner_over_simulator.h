#pragma once
// The session runner over the real clock dialogue and a simulator session:
// the shell in Spanish, the failures log in the program folder, group 1
// run on the fake clock until the runner closes.
#include <memory>
#include <string>

#include "session/failures_log.h"
#include "session/tests/runner_fixture.h"
#include "session/tests/session_fixture.h"

namespace vw {

struct CorridaSimulada {
  CorridaSimulada(SesionPrueba& sesion, int maxIntentos)
      : p(sesion), fallas(sesion.ep.entorno.Archivo(kArchivoRegistroFallas)) {
    CargarTextosFijos(shell.textos);
    CargarEspanol(shell.textos);
    shell.ajustes.MaxIntentos = maxIntentos;
    shell.ajustes.RetencionReportes = shell.textos[1992];
    p.servicios.AgregarFalla = [this](const std::string& l) { fallas.AgregarFalla(l); };
  }

  // Runs group 1 through `comunicador`; false when the run could not start.
  bool Correr(ComunicadorEquipo& comunicador) {
    corrida = std::make_unique<CorridaSesion>(
        ContextoCorrida{p.ep.entorno, shell, p.config, comunicaciones, p.sesion, dependientes, planificador,
                        comunicador, [this](const std::string& l) { fallas.AgregarFalla(l); }, vista});
    if (corrida->Cargar(1) != CorridaSesion::Carga::Lista) return false;
    corrida->PrimeraActivacion(1);
    for (int i = 0; i < 1000 && corrida->Temporizador1().activo; ++i) {
      p.ep.tiempo.Avanzar(corrida->Temporizador1().intervaloMs);
      corrida->Tick();
    }
    return true;
  }

  SesionPrueba& p;
  EstadoShell shell;
  EstadoComunicaciones comunicaciones;
  RegistroFallas fallas;
  prueba::VistaFalsa vista;
  prueba::DependientesFalsos dependientes;
  prueba::PlanificadorFalso planificador;
  std::unique_ptr<CorridaSesion> corrida;
};

}  // namespace vw
