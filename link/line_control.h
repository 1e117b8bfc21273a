#pragma once
// Opening and closing the line of a clock record ("+" and "-" of the command
// engine), and keeping a TCP connection alive between commands.
#include <string>
#include "link/link_context.h"

namespace vw {

// A network address field "host:port": host before the first ":", port after
// it, both trimmed. No ":" gives the whole field as host and port 0.
struct DireccionRed {
  std::string host;
  std::string puerto;
  int Numero() const;  // numeric value of the port text; 0 when none
};
DireccionRed PartirDireccionRed(std::string_view telefono);

// Serial "+": closes the port if open (DTR down first), opens the record's
// port at its speed with DTR up. A port that cannot be opened is a run-time
// failure (banner) and ok False.
void AbrirPuertoSerie(Enlace& e, int indice, bool& ok);
// Serial "-": DTR down and close when open, then half a second; ok True.
void CerrarPuertoSerie(Enlace& e, int indice, bool& ok);

// Network "+": the open step, then ok = TCP connected, or True for UDP.
void AbrirRed(Enlace& e, int indice, bool& ok);
// Network "-" (close step): a TCP socket is closed, a UDP one left as it is.
void CerrarRed(Enlace& e, int indice);
// Before every network command but "+" to a TCP clock: a dropped connection
// is closed and opened again. False when it is still not connected.
bool VerificarConexionTcp(Enlace& e, int indice);

}  // namespace vw
