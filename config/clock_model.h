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

struct RasgosModelo {
  Modelo modelo;
  std::string_view nombre;  // as the program writes it ("" for none)
  bool nw;                  // NWC1, NWL1, NWM1

  // Read after a new connection: the 128-byte parameter block, the clock's
  // time (10 bytes; 0 takes it from the identification; packed decimal or
  // a digit a byte), and the information block that places the punch ring.
  int64_t bloqueParametros;
  int64_t horaReloj;
  bool horaEmpaquetada;
  bool bloqueInformacion;

  // The parametrization windows' read of the parameter block: the block of
  // the identification, or `bytesParametros` at `direccionParametros`
  // (24-bit addresses when `parametros24`).
  bool parametrosDeIdentificacion;
  int64_t direccionParametros;
  int bytesParametros;
  bool parametros24;
  Respaldo respaldo;

  // The session.
  bool leeEstado;            // its punch count and memory status come with "B"
  LecturaFichadas lectura;
  bool anilloEnMemoria;      // the VORN ring can be read from memory instead
  bool comedor;              // canteen prices and menus, with option bit 8192
  int64_t bloqueEstado;      // the 384-byte state block of the report; 0 none
  bool ajustesPorComando;    // takes the personnel search and minimum time
  std::string_view cacheoCompleto;  // the command for a search of 100% and more
  bool eventos;              // takes programmable events
  bool horariosAcceso;       // takes access schedules
  bool rehabilitable;        // a sound memory takes it off the restore list
  Volcado volcado;

  // Punch files: which codes its main reader and its refusals give.
  bool codigosEntradaSalida;  // E1, E2, S1, S2
  bool codigosRechazoX;       // X1 to X4

  // Behind an Ethernet module: where the module's image holds the block and
  // the ring; 0 when the model's image cannot be decoded.
  int64_t moduloBloque;
  int64_t moduloAnillo;
  bool moduloRegistrosLargos;

  // Card lists and settings sent from the clocks editor.
  int capacidadTarjetas;             // card-list lines the clock holds
  int64_t bloqueAjustes;             // block whose byte 0x25 is the minimum time between punches
  std::string_view borrarHabilitados;  // the command that empties its enabled cards
  int digitosHabilitados;            // card digits once its enabled cards are emptied (0: as identified)
  std::string_view prefijoTarjeta;   // put before every card it is sent ("": the list's own tables)
  int avisoLista;                    // text slot asked before a card list is sent (0: none)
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

// What the parametrization windows ask of a model: where its parameter
// area is and which of its fields each window reads and writes. A model
// without an area prefix has no option menus (its console is another
// window, or it has none).
struct RasgosParametrizacion {
  Modelo modelo;
  // The area's first address digit in the write commands ("A" 0xA000,
  // "9" 0x9000); '\0' when the options cannot be written.
  char prefijoArea;
  // The technician console's first page (the area's high byte), "" none.
  std::string_view paginaConsola;
  // Start of the 512 bytes the information readout lists.
  int64_t areaInformacion;
  // Byte of the door-opener time in the area (half seconds); 0 none.
  int byteAbrepuerta;
  bool escribeAbrepuerta;       // "Aplicar" sends it
  // The four special cards (add/remove, erase table, supervisor, enroller):
  // offsets of their three bytes in the area; 0 the model has none.
  int tarjetasEspeciales[4];
  // Fields only the VORN takes from "Aplicar": the readers' high bytes,
  // the search percentage and the door-open alarm time.
  bool areaExtendida;
  bool teclasYSensores;         // F-key entry modes and sensors from byte 26 and 07
  bool comedor;                 // the canteen item may be changed
  // Address of the minimum time between punches (technician T.M.E.F.).
  std::string_view direccionTmef;
  // The status readout knows an NW clock by the first letter of its
  // identification alone; '\0' for the other models.
  char letraEstado;
  // The models whose selection hands the clock to the 24-bit console.
  bool consola24;
};

const RasgosParametrizacion& Parametrizacion(Modelo modelo);
// The NW model the status readout takes for an identification's first
// letter; Ninguno when none.
Modelo ModeloNwPorLetra(char letra);

}  // namespace vw
