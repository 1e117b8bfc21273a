#pragma once
// A link over memory lines and a fake clock, with one or more scripted
// clocks answering on every line the link opens.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "core/settings_values.h"
#include "core/texts/tabla_textos.h"
#include "core/waits.h"
#include "config/clock_tables.h"
#include "link/link_context.h"
#include "platform/lines/line_factory.h"
#include "platform/testing/entorno_prueba.h"

namespace vw {

// A clock as the link sees it on a line: it checks each frame, answers ACK
// and the answer its command has, keeps a memory for "9" reads and "W"
// writes, and records everything the program sent.
class RelojPrueba {
 public:
  explicit RelojPrueba(std::string direccion = "00123") : direccion(std::move(direccion)) {}

  std::string direccion;            // answers frames to this address ("" any)
  std::string ident = "A906151230" "00123";
  std::string estado = "B006140800 0042";
  bool mudo = false;                // answers nothing at all
  int64_t demoraMs = 0;             // delay of every answer
  int anchoDireccion = 4;           // hex digits of the address in "W" commands
  // A test's own answer for a command: the bytes to send back, or nothing
  // for the default behaviour.
  std::function<std::optional<std::string>(const std::string& comando)> alComando;

  std::vector<std::string> comandos;  // every framed command received, in order
  std::string acuses;                 // single bytes the program sent (ACK, NAK)
  std::vector<std::string> otros;     // anything else written (modem texts)

  std::map<int64_t, unsigned char> memoria;
  void Poner(int64_t direccion, std::string_view hex);  // bytes from hex digits
  std::string Hex(int64_t direccion, int bytes) const;

  // What the clock does with one write of the program.
  void Recibir(LineaMemoria& linea, std::string_view bytes);
  // The default answer to a command (ACK and, when the command has one,
  // its answer frame).
  std::string Responder(const std::string& comando);
};

struct EnlacePrueba {
  EnlacePrueba();

  EntornoPrueba ep;
  TablaTextos textos;
  EstadoConfiguracion config;
  ValoresAjustes ajustes;
  // Before the state: the lines the state holds belong to the factory.
  FabricaLineasMemoria fabrica{&ep.tiempo};
  EstadoEnlace estado;
  EstadoEspera espera;
  VistaEnlaceGrabada vista;
  Interruptores interruptores;  // the program's switches
  Enlace e{ep.entorno, textos, config, ajustes, estado, espera, fabrica, vista, interruptores};
  // The operator's cancel of the window the test stands for.
  Cancelacion cancelar;

  std::vector<RelojPrueba*> relojes;  // clocks on every line
  RelojPrueba reloj;                  // the first, address 00123

  // Records in both tables; CantConfig covers them.
  void RelojSerie(int i, std::string serie, std::string puerto = "1", std::string velocidad = "9600",
                  std::string telefono = "");
  void RelojRed(int i, std::string serie, std::string direccion);
  // Opens the line of record i and makes it RelojActual.
  void Abrir(int i);
  LineaMemoria* Linea() const { return fabrica.Ultima(); }
  int64_t Ms() { return ep.tiempo.Milisegundos(); }
  std::vector<std::string> Monitor() const;  // lines of mntrcomm.txt
};

}  // namespace vw
