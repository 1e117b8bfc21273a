#pragma once
// The seasonal change's pass over the clocks: every configured clock, in
// record order and whatever its groups, is connected (the waiting box shown
// meanwhile) and given the PC's current date and time. A clock that does
// not connect is skipped; the answer to the time command is not looked at.
// The line to the last clock is left open, as after any device operation.
// The words of a clock that could not be reached go to `mostrarFallo` (the
// banner), once per clock.
#include <functional>
#include <string>

#include "link/link_context.h"

namespace vw {

struct ResultadoPasadaRelojes {
  int conectados = 0;
  int puestosEnHora = 0;  // acknowledged the time command
};

ResultadoPasadaRelojes PasadaRelojesCambioHorario(Enlace& enlace,
                                                  const std::function<void(const std::string&)>& mostrarFallo = {});

}  // namespace vw
