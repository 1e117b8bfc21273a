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
};

const RasgosModelo& Rasgos(Modelo modelo);
std::string_view NombreModelo(Modelo modelo);
// The model a name stands for (exact, as the program writes it); Ninguno
// for any other text.
Modelo ModeloDeNombre(std::string_view nombre);

// For test messages.
void PrintTo(Modelo modelo, std::ostream* os);

}  // namespace vw
