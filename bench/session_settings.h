#pragma once
// The program's state as the session benchmarks start it: the fixed and
// Spanish texts, three passes, a serial wait of 2 s and a network one of
// 3 s, the day files in ACU.
#include "core/shell_state.h"
#include "core/texts/tabla_textos.h"

namespace vw {

inline void AjustarShellSesion(EstadoShell& shell) {
  CargarTextosFijos(shell.textos);
  CargarEspanol(shell.textos);
  shell.IdiomaActual = kIdiomaEspanol;
  shell.ajustes.MaxIntentos = 3;
  shell.ajustes.RetencionReportes = shell.textos[1992];
  shell.ajustes.RTimerRS = 2;
  shell.ajustes.RTimerIP = 3;
  shell.ajustes.DirectorioACU = "ACU\\";
}

}  // namespace vw
