#pragma once
// What the older fingerprint module is asked and what its replies mean: the
// opcodes, the reading of each reply into the values the window keeps, the
// module's result codes with their names and texts, the transport status
// texts, the finger names and the LED words.
#include <cstdint>
#include <string>
#include <string_view>

#include "fingerprint/older_packet.h"

namespace vw::huella::anterior {

namespace opcode {
// Commands, PC to module.
inline constexpr uint16_t EscribirConfiguracion = 0x1103;
inline constexpr uint16_t LeerConfiguracion = 0x1104;
inline constexpr uint16_t EstadoFlash = 0x1105;
inline constexpr uint16_t Leds = 0x1107;
inline constexpr uint16_t Identificar = 0x1201;
inline constexpr uint16_t Comparar = 0x1211;
inline constexpr uint16_t EnrolarInicio = 0x1401;
inline constexpr uint16_t EnrolarDedo = 0x1402;
inline constexpr uint16_t EnrolarDatos = 0x1403;
inline constexpr uint16_t GuardarPersona = 0x1411;
inline constexpr uint16_t LeerPersona = 0x1412;
inline constexpr uint16_t Borrar = 0x1413;
inline constexpr uint16_t CambiarDatos = 0x1414;
inline constexpr uint16_t LeerEstadoPersona = 0x1416;
// Replies, module to PC.
inline constexpr uint16_t Resultado = 0x2000;
inline constexpr uint16_t Configuracion = 0x2104;  // the block 1104 asked for
inline constexpr uint16_t RespuestaFlash = 0x2105;
inline constexpr uint16_t ResultadoIdentificacion = 0x2201;
inline constexpr uint16_t PedirDedo = 0x2402;
inline constexpr uint16_t PedirDatos = 0x2403;
inline constexpr uint16_t Persona = 0x2412;
inline constexpr uint16_t EstadoPersona = 0x2416;
inline constexpr uint16_t Acknowledge = kOpcodeAcknowledge;
}  // namespace opcode

// Whether `respuesta` is a reply a module may give to `comando`: a result
// (2000) to any; otherwise the one the command asks for (2402 or 2403 or a
// result through an enrolment, any block but an acknowledge after 1104).
bool RespuestaEsperada(uint16_t comando, uint16_t respuesta);

// Whether `comando` may go to the module again when it may have been done
// already: a read, or the LEDs set. Not a command that changes what the
// module holds (a person stored again may be refused, one deleted again is
// answered as not there), nor a step of an enrolment or an identification,
// which a second request would move on.
bool SePuedeRepetir(uint16_t comando);

// Person and reference ids as the window uses them.
inline constexpr uint16_t kTodasLasPersonas = 65534;
inline constexpr uint16_t kTodosLosDedos = 10;
inline constexpr uint16_t kNingunDedo = 15;
inline constexpr uint16_t kReferenciaListado = 255;
inline constexpr uint16_t kIdPersonaMinimo = 1;
inline constexpr uint16_t kIdPersonaMaximo = 65000;
// The result of a person read for a person the module does not hold.
inline constexpr std::string_view kPersonaNoAlmacenada = "C4010006";

// The values a reply leaves (a reply that is not of their kind leaves
// them as they were).
struct ValoresRespuesta {
  uint16_t Opcode = 0;
  std::string NombreRespuesta;
  // A result reply: the code as eight hex digits, most significant first,
  // its name and text.
  std::string CodigoResultado;
  std::string NombreResultado;
  std::string TextoResultado;
  uint16_t IdPersona = 0;
  uint16_t IdReferencia = 0;
  uint16_t Calidad = 0;             // of an identification
  uint16_t LargoDatosPersona = 0;   // of a person status
  uint16_t EstadoReferencia = 0;    // of a person status
  std::string DatosPersona;         // bytes of the person data block
  std::string DatosBiometricos;     // bytes of the fingerprints
  uint32_t BytesLibres = 0;
  uint32_t BytesOcupados = 0;
  uint16_t PersonasEnModulo = 0;
  uint16_t PalabraPedirDedo = 0;
  // The last acknowledge's transport status and its text.
  std::string EstadoTransmision;
  std::string TextoEstadoTransmision;
};

// How a reply read.
enum class LecturaRespuesta {
  Otra,           // a kind the program reads nothing from
  Leida,          // its values were taken
  ResultadoOk,    // a result reply with code 00000000
  ResultadoError, // a result reply with any other code
  Malformada,     // its data are shorter than its kind, or its lengths run past them: nothing taken
};

// `AnalizarRespuesta`: reads one parsed reply into the values.
LecturaRespuesta AnalizarRespuesta(const Paquete& p, ValoresRespuesta& v);

// `TextoDeResultado`: the name and text of a result code (8 hex digits,
// most significant first); a code of a known 5-digit prefix takes its row,
// a code in neither keeps the name and text `v` held.
void TextoDeResultado(std::string_view codigo, ValoresRespuesta& v);
// The table's rows, bounded.
inline constexpr std::size_t kFilasResultado = 74;

// `TextoDeEstadoDeTransmision`: the text of a transport status; a status
// not in the table keeps `anterior`.
std::string TextoDeEstadoDeTransmision(std::string_view estado, std::string_view anterior);

// `NombreDeDedo`: a reference id's name; other ids keep `anterior`.
std::string NombreDeDedo(uint16_t referencia, std::string_view anterior);

// The LED words.
enum class Led : uint16_t { LD = 0, LI = 1 };
enum class ModoLed : uint16_t { Fixed = 0, Blink = 1 };
enum class ColorLed : uint16_t { Off = 0, Red = 1, Green = 2, Yellow = 3 };

// Four hex digits, most significant first ("C620").
std::string Hex4(uint16_t n);
std::string Hex8(uint32_t n);

}  // namespace vw::huella::anterior
