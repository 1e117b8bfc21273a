#pragma once
// Opening and closing the line of a clock record, keeping a TCP connection
// alive between commands, and how each kind of line behaves in an exchange.
#include <string>
#include "config/configured_clock.h"
#include "link/link_context.h"

namespace vw {

// How the line of a clock record behaves in an exchange. Serial lines and
// sockets run the same loops; these values are all that differs.
struct ConductaLinea {
  DestinoReloj destino;        // where the clock is reached
  bool red = false;
  int intentos = 5;            // frames per command
  int64_t acuseMs = 2000;      // the wait for the acknowledgement
  // Serial: the input is emptied before the PC answers ACK or NAK, and what
  // came of a short answer is taken and dropped with a beep. Network: the
  // receive buffer keeps everything not taken as a frame.
  bool vaciaAntesDeContestar = true;
  bool tomaRespuestaCorta = true;
  std::string textoRespuestaCorta;  // before a short answer in the monitor log
  ErrorLinea sinLinea;              // the words when the line is not there
};
// Reads the record and the link's values and changes nothing: a serial
// line makes IntentosComando frames (5 when 0), the network always 4.
ConductaLinea ConductaDeLinea(const Enlace& e, int indice);

// What every command to a network clock leaves for the user to see, in
// one step: IntentosComando 4 (which serial clocks then get too, until a
// caller sets another count) and RTimerIP 3 in the settings. The command
// engine takes it before each network command, the open and the close
// included; nothing else in the link writes either value.
void AnotarComandoDeRed(Enlace& e);

// Opens the record's line. Serial: closes the port if open (DTR down first),
// opens the record's port at its speed with DTR up. Network: TCP connects
// (four attempts of 3 seconds), UDP opens its socket. Record 0 has no
// line: nothing is done. A line that cannot be opened fails with the
// system's words; a TCP address that never answers fails with NoConecta.
ResultadoEnlace AbrirLinea(Enlace& e, int indice, const Cancelacion& cancelar);
// Closes it. Serial: DTR down and close when open, then half a second.
// Network: a TCP socket is closed (after the reconnection check every
// network command makes), a UDP one left as it is.
ResultadoEnlace CerrarLinea(Enlace& e, int indice);

// Before every network command but the open, to a TCP clock: a dropped
// connection is closed and opened again.
ResultadoEnlace VerificarConexionTcp(Enlace& e, int indice, const Cancelacion& cancelar);

}  // namespace vw
