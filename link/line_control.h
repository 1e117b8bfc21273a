#pragma once
// Opening and closing the line of a clock record, keeping a TCP connection
// alive between commands, and how each kind of line behaves in an exchange.
#include <string>
#include "config/configured_clock.h"
#include "link/link_context.h"

namespace vw {

// What a command to a clock gets when its caller asks for nothing else:
// frames on a serial line (each waited for RTimerRS seconds), frames on the
// network and the seconds each waits there. A caller may give a serial
// line another count for its own commands (OpcionesComando); the network
// keeps its own.
inline constexpr int kIntentosComandoSerie = 5;
inline constexpr int kIntentosComandoRed = 4;
inline constexpr int kEsperaAcuseRedSegundos = 3;

// How the line of a clock record behaves in an exchange. Serial lines and
// sockets run the same loops; these values are all that differs.
struct ConductaLinea {
  DestinoReloj destino;        // where the clock is reached
  bool red = false;
  int intentos = kIntentosComandoSerie;  // frames per command, by default
  int64_t acuseMs = 2000;      // the wait for the acknowledgement
  // Serial: the input is emptied before the PC answers ACK or NAK, and what
  // came of a short answer is taken and dropped with a beep. Network: the
  // receive buffer keeps everything not taken as a frame.
  bool vaciaAntesDeContestar = true;
  bool tomaRespuestaCorta = true;
  std::string textoRespuestaCorta;  // before a short answer in the monitor log
  ErrorLinea sinLinea;              // the words when the line is not there
};
// Reads the record and the settings and changes nothing: what one clock's
// line does never depends on the clocks talked to before it.
ConductaLinea ConductaDeLinea(const Enlace& e, int indice);
// The words when the line of a network (or a serial) clock is not there.
ErrorLinea SinLineaDe(bool red);

// Opens the record's line. Serial: closes the port if open (DTR down first),
// opens the record's port at its speed with DTR up. Network: TCP connects
// (four attempts of 3 seconds), UDP opens its socket. Record 0 has no
// line: nothing is done. A line that cannot be opened fails with the
// system's words; a TCP address that never answers fails with NoConecta.
ResultadoEnlace AbrirLinea(Enlace& e, int indice, const Cancelacion& cancelar);
// Closes it. Serial: DTR down and close when open, then half a second.
// Network: a TCP socket is closed (after the reconnection check every
// network command makes), a UDP one left as it is. A line open to another
// clock's place (LugarDeLinea) is that clock's: it is left open.
ResultadoEnlace CerrarLinea(Enlace& e, int indice);

// Before every network command but the open, to a TCP clock: a dropped
// connection, or one to another clock's address, is closed and this
// clock's is made.
ResultadoEnlace VerificarConexionTcp(Enlace& e, int indice, const Cancelacion& cancelar);

}  // namespace vw
