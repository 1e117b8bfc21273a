#pragma once
// The runs of the Ethernet module programmer: programming a module through
// the outside broadcast program (with a host route to it around the run)
// and testing it with ping, each program started with an argument vector
// through the platform's processes, never a shell, and only once every
// address, MAC and port passed its check.
#include <functional>
#include <string>
#include <vector>

#include "config/ethernet_module.h"
#include "core/waits.h"
#include "platform/event_pump.h"
#include "platform/processes.h"
#include "platform/time_source.h"

namespace vw {

struct ServiciosModulo {
  Procesos& procesos;
  FuenteTiempo& tiempo;
  BombaEventos& bomba;
  EstadoEspera& espera;
  ProgramasModulo programas;
  std::vector<std::string> direccionesLocales;  // the PC's IPv4 addresses
  int idioma = 0;
};

// What the result line shows.
enum class EstadoModulo {
  Programando,   // "Programando", grey
  Aguarde,       // "Aguarde un instante", red
  Probando,      // "Probando módulo", yellow
  Lograda,       // "Conexión lograda correctamente", green
  NoLograda,     // "Conexión no lograda", red
  NoProgramado,  // "Módulo no programado", red: the run ended before the test
};
using AvisoEstado = std::function<void(EstadoModulo)>;

// The one message for the operator ("" none).
struct AvisoModulo {
  bool ok = false;
  std::string mensaje;
};

// "Programar": MAC boxes upper case and two digits; "Faltan datos" when a
// MAC or IP box is empty; every value checked; route, broadcast program,
// route removed; then the test. A program that cannot start, or that ends
// at once with a failure (not found, no privilege), is said and ends the
// run; a route that was added is removed however the run ends.
AvisoModulo ProgramarModulo(ServiciosModulo& s, DatosModulo& d, const AvisoEstado& estado);
// "Probar conexión": MAC boxes two digits, IP boxes their numbers; one ping,
// judged by its exit status.
AvisoModulo ProbarModulo(ServiciosModulo& s, DatosModulo& d, const AvisoEstado& estado);
// "Hacer PING": nothing with the first IP box empty; otherwise four echo
// requests whose output the operator reads (the window shows what
// Procesos::Salida gives for `id`); nothing is judged.
struct PingVisible {
  bool iniciado = false;
  int64_t id = 0;
  std::string comando;  // as the operator reads it
  std::string mensaje;  // why it did not start ("" none)
};
PingVisible IniciarPing(ServiciosModulo& s, const DatosModulo& d);

}  // namespace vw
