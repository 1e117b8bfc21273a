#pragma once
// The clock models and, in one table, what each model is: how its punches
// are read, what is read of it at identification, its memory map, and which
// steps and lists it takes. Every "which model" question of the program is
// asked of this table; a model's name is written and compared only here.
#include <cstdint>
#include <ostream>
#include <string_view>

namespace vw {

enum class Modelo { Ninguno, Kora, KoraXl, Vorn, Vrn8, Px, Pz, R57, Mh, Nwc1, Nwl1, Nwm1 };

// How a clock reached directly hands over its punches.
enum class LecturaFichadas {
  Ninguna,             // this program does not read them
  RegistroPorRegistro, // "0", then one answer frame per punch
  AnilloNw,            // 6-byte records of the ring at 0x8000-0xFFFF
  EventosHuella,       // the fingerprint terminal's events
};

// What a parameter backup of the model holds.
enum class Respaldo {
  SinArchivo,  // no backup file at all
  Vacio,       // an empty file
  Vorn,        // the ranges of the VORN family
  Kora,        // the ranges of the KORA family
  Nw,          // the ranges of the NW models (not behind a module)
};

// What a memory dump of the model holds.
enum class Volcado {
  Encabezado,  // the heading only
  Anillo,      // 0x8000 on
  Nw,          // 0x1000-0x1FF0, then 0x8000 on
};

// How the model reaches fingerprint modules.
enum class HuellaModelo {
  Ninguna,
  Terminal,        // the clock is itself a module of the current generation, on its own line (MH)
  EnLinea,         // a current-generation module on the clock's line, no relaying (PX, R57)
  DetrasDelReloj,  // modules behind the clock's sensor ports, relayed by it; of the
                   // generation the clock's option bit 17 says (VORN)
};

// How a card list reaches the model.
enum class ListaTarjetas {
  Comandos,              // suspended and enabled lists, a command per card
  HabilitadosEnMemoria,  // the enabled list only, as memory writes (NW)
};

// Every column has a default (as a rule "no" or "none"); a row names what
// its model has beyond it.
struct RasgosModelo {
  Modelo modelo = Modelo::Ninguno;
  std::string_view nombre = "";  // as the program writes it ("" for none)
  bool nw = false;          // NWC1, NWL1, NWM1

  // Read after a new connection: the 128-byte parameter block, the clock's
  // time (10 bytes; 0 takes it from the identification; packed decimal or
  // a digit a byte), and the information block that places the punch ring.
  int64_t bloqueParametros = 0;
  int64_t horaReloj = 0;
  bool horaEmpaquetada = false;
  bool bloqueInformacion = false;

  // The parametrization windows' read of the parameter block: the block of
  // the identification, or `bytesParametros` at `direccionParametros`
  // (24-bit addresses when `parametros24`).
  bool parametrosDeIdentificacion = false;
  int64_t direccionParametros = 0;
  int bytesParametros = 0;
  bool parametros24 = false;
  Respaldo respaldo = Respaldo::Vacio;

  // The session.
  bool leeEstado = false;    // its punch count and memory status come with "B"
  LecturaFichadas lectura = LecturaFichadas::Ninguna;
  bool anilloEnMemoria = false;  // the VORN ring can be read from memory instead
  bool comedor = false;      // canteen prices and menus, with option bit 8192
  int64_t bloqueEstado = 0;  // the 384-byte state block of the report; 0 none
  bool ajustesPorComando = false;   // takes the personnel search and minimum time
  std::string_view cacheoCompleto = "";  // the command for a search of 100% and more
  bool eventos = false;      // takes programmable events
  bool horariosAcceso = false;  // takes access schedules
  bool rehabilitable = false;   // a sound memory takes it off the restore list
  Volcado volcado = Volcado::Encabezado;

  // Lists: how card lists go, the card-list lines the clock holds, the
  // command that empties its enabled cards, its card digits once they are
  // emptied (0: as identified), what goes before every card it is sent
  // ("": the list's own tables), the text slot asked before a card list is
  // sent (0: none), the memory write sent after its last card ("": none),
  // and whether it takes the display messages and their card assignments.
  ListaTarjetas listaTarjetas = ListaTarjetas::Comandos;
  int capacidadTarjetas = 2300;
  std::string_view borrarHabilitados = "6";
  int digitosHabilitados = 0;
  std::string_view prefijoTarjeta = "";
  int avisoLista = 0;
  std::string_view cierreLista = "";
  bool mensajes = false;

  // Fingerprint modules.
  HuellaModelo huella = HuellaModelo::Ninguna;

  // Punch files: which codes its main reader and its refusals give.
  bool codigosEntradaSalida = false;  // E1, E2, S1, S2
  bool codigosRechazoX = false;       // X1 to X4

  // Behind an Ethernet module: where the module's image holds the block and
  // the ring; 0 when the model's image cannot be decoded.
  int64_t moduloBloque = 0;
  int64_t moduloAnillo = 0;
  bool moduloRegistrosLargos = false;
};

const RasgosModelo& Rasgos(Modelo modelo);
std::string_view NombreModelo(Modelo modelo);
// The model a name stands for (exact, as the program writes it); Ninguno
// for any other text.
Modelo ModeloDeNombre(std::string_view nombre);

// For test messages.
void PrintTo(Modelo modelo, std::ostream* os);

}  // namespace vw

namespace vw {

// How the 24-bit console lists a model's configuration block.
enum class ListadoConsola24 {
  Ninguno,      // nothing is listed
  Valores,      // nine bare values (PX)
  Descripcion,  // annotated from the description file (R57, PZ)
};

// What the parametrization's "Aplicar" does for a clock.
enum class AplicarParametros {
  Resumen,         // the summary of what its options will write
  Nada,            // nothing: its options are not written so (the NW models)
  SinIdentificar,  // says that no clock is identified
};

// What the parametrization windows ask of a model: where its parameter
// area is and which of its fields each window reads and writes. A model
// without an area prefix has no option menus (its console is another
// window, or it has none). Every column has a default; a row names what
// its model has beyond it.
struct RasgosParametrizacion {
  Modelo modelo = Modelo::Ninguno;
  // The area's first address digit in the write commands ("A" 0xA000,
  // "9" 0x9000); '\0' when the options cannot be written.
  char prefijoArea = '\0';
  // The technician console's first page (the area's high byte), "" none.
  std::string_view paginaConsola = "";
  // Start of the 512 bytes the information readout lists.
  int64_t areaInformacion = 0x9000;
  // Byte of the door-opener time in the area (half seconds); 0 none.
  int byteAbrepuerta = 0x26;
  bool escribeAbrepuerta = false;  // "Aplicar" sends it
  // The four special cards (add/remove, erase table, supervisor, enroller):
  // offsets of their three bytes in the area; 0 the model has none.
  int tarjetasEspeciales[4] = {0, 0, 0, 0};
  // Fields only the VORN takes from "Aplicar": the readers' high bytes,
  // the search percentage and the door-open alarm time.
  bool areaExtendida = false;
  bool teclasYSensores = false;  // F-key entry modes and sensors from byte 26 and 07
  bool comedor = false;          // the canteen item may be changed
  // Address of the minimum time between punches, written by the
  // technician's T.M.E.F. and the clocks editor's quick action ("" for the
  // NW models, whose minimum time is a byte of their parameter block).
  std::string_view direccionTmef = "9025";
  // What the parametrization's "Aplicar" shows for a clock of the model.
  AplicarParametros aplicar = AplicarParametros::Resumen;
  // The models whose selection hands the clock to the 24-bit console.
  bool consola24 = false;
  // The 24-bit console: how it lists the configuration block, and what its
  // dump reads: the configuration block first when `volcadoConBloque`, then
  // `volcadoDesde` to `volcadoHasta` (where its last block starts).
  ListadoConsola24 listadoConsola24 = ListadoConsola24::Ninguno;
  bool volcadoConBloque = false;
  int64_t volcadoDesde = 0x28000;
  int64_t volcadoHasta = 0x7FFE0;
};

const RasgosParametrizacion& Parametrizacion(Modelo modelo);

}  // namespace vw
