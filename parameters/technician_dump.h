#pragma once
// The technician console's memory dumps: writing the clock's memory into
// a dump file (full form, with the heading), and sending a dump back.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <optional>

#include "link/clock_in_hand.h"
#include "link/link_context.h"

namespace vw {

// The ranges the console dumps: an NW clock 0x0000-0x1FF0 and then
// 0x8000-0xFFF0, any other 0x8000-0xFFF0 ([desde, hasta)).
std::vector<std::pair<int64_t, int64_t>> RangosVolcadoTecnico(Modelo modelo);

struct VolcadoTecnico {
  std::string nombre;      // "" when the serial has no free or safe name
  bool escrito = false;    // the file is on disk
  bool completo = false;   // every block was read
  bool cancelado = false;  // cut short by the operator's cancel, not by the clock
  std::size_t lineasDatos = 0;
  ResultadoEnlace linea;   // failed: the line could not be made the clock's, and nothing was written
};
// Reads the ranges of the clock's model block by block, on its line (the
// dump ends at the first failed read or the operator's cancel), and writes
// the file, named by the clock's serial, with the reason `motivo`.
VolcadoTecnico VolcarMemoriaTecnico(Enlace& e, const RelojEnMano& reloj, const std::string& motivo,
                                    const std::function<void(int porcentaje)>& progreso,
                                    const Cancelacion& cancelar);

// What a dump file sends back: each data line from the one at 0x9000 on,
// as "W" and the line. A line that is not an address and 16 bytes in hex
// is not sent (a hand-edited file cannot become another command).
struct ReenvioDump {
  std::vector<std::string> comandos;
  int lineasRechazadas = 0;
};
ReenvioDump LineasReenvio(const std::vector<std::string>& lineas);
// The same from the dump file `nombre` in the program folder; nothing when
// the file cannot be read.
std::optional<ReenvioDump> LeerReenvioDump(const Entorno& entorno, const std::string& nombre);

// Sends them in order; a line the clock does not acknowledge is sent again
// a second later, at most kIntentosLineaDump times, then the replay stops
// with the link's reason. `enviando` shows the line in hand.
inline constexpr int kIntentosLineaDump = 5;
struct ResultadoReenvio {
  ResultadoEnlace resultado;
  int enviadas = 0;
};
ResultadoReenvio ReenviarDump(Enlace& e, const RelojEnMano& reloj, const std::vector<std::string>& comandos,
                              const std::function<void(const std::string& linea)>& enviando,
                              const Cancelacion& cancelar);

}  // namespace vw
