/*
 * Turns the module's reply packets into the values, names and texts the callers work with, and
 * classifies commands by the replies they accept and whether they may be sent twice.
 * AnalizarRespuesta picks a branch by opcode, checks the data length, and fills the caller's
 * ValoresRespuesta; result codes and transport statuses are first written as hex text, because the
 * tables are searched by string. The tables are constant, so the state carried from one reply to
 * the next lives in that ValoresRespuesta. A later reply can overwrite its fields, so a caller
 * copies what it still needs before sending another request.
 */
#include "fingerprint/older_replies.h"

#include <array>

namespace vw::huella::anterior {

namespace {

// The length of `codigo` decides how a row is matched: five digits cover every code that begins
// with them, eight digits must match in full. The array size kFilasResultado has to equal the
// number of rows. More rows do not compile, while fewer leave entries with a null `codigo`, from
// which TextoDeResultado would build a string_view, which is undefined.
struct FilaResultado {
  const char* codigo;
  const char* nombre;
  // May be empty, as for C6100160: a match then replaces the previous text with an empty one.
  const char* texto;
};

// Four 5-digit prefixes first, then the whole codes.
const std::array<FilaResultado, kFilasResultado> kResultados{{
    {"C202A", "ERROR_LEAD_SENSOR_INVALID_PIXEL",
     "El sensor tiene puntos inv\xE1lidos. Posible da\xF1o del sensor."},
    {"C202B", "ERROR_LEAD_SENSOR_UNREPAIRABLE_PIXEL",
     "El sensor tiene puntos inv\xE1lidos. Posible da\xF1o del sensor."},
    {"C202C", "ERROR_LEAD_SENSOR_INVALID_TESTPIXEL",
     "El sensor tiene puntos inv\xE1lidos. Posible da\xF1o del sensor."},
    {"C202D", "ERROR_LEAD_SENSOR_DIRTY",
     "El sensor tiene puntos inv\xE1lidos. Posible suciedad en el sensor."},
    {"00000000", "SUCCESS",
     "Proceso de comando satisfactorio."},
    {"C2021080", "ERROR_LEAD_DYNAMIC_LOW",
     "El sensor no puede codificar la huella por datos insuficinetes. Posible problema: Huella no presentada"},
    {"C2021081", "ERROR_LEAD_INVALID_PIXEL",
     "El sensor no puede codificar la huella por datos insuficinetes. Posible problema: sensor da\xF1" "ado"},
    {"C2021082", "ERROR_LEAD_AREA_COVERED_LOW",
     "El sensor no puede codificar la huella por datos insuficinetes. Posible problema: sensor da\xF1" "ado"},
    {"C2021083", "ERROR_LEAD_MINUTIA_COUNT_LOW",
     "El sensor no puede codificar la huella por datos insuficinetes. Posible problema: huella mal presentada"},
    {"C2021084", "ERROR_LEAD_DENSITY_LOW",
     "El sensor no puede codificar la huella por datos insuficinetes. Posible problema: huella mal presentada"},
    {"C2021085", "ERROR_LEAD_MINUTIA_COUNT_HIGH",
     "El sensor no puede codificar la huella por datos excesivos. Posible problema: huella mal presentada"},
    {"C2021086", "ERROR_LEAD_UNREPARABLE_PIXEL",
     "El sensor no puede codificar la huella por datos excesivos. Posible problema: sensor da\xF1" "ado"},
    {"C2021087", "ERROR_LEAD_IMAGE_QUALITY_LOW",
     "El sensor no puede codificar la huella por datos insuficientes."},
    {"C2028000", "ERROR_LEAD_INVALID_IMAGE_MEMORY",
     "La memoria donde se encuentra la huella est\xE1 da\xF1" "ada."},
    {"C2028001", "ERROR_LEAD_INVALID_IMAGE_TYPE",
     "El tipo de imagen requerida no es v\xE1lida."},
    {"C2028002", "ERROR_LEAD_INVALID_IMAGE_SIZE",
     "El tama\xF1o de la imagen es incorrecto."},
    {"C202F001", "ERROR_LEAD_NOT_RUNNING",
     "El comando no puede ser ejecutado porque el sensor est\xE1 inactivo."},
    {"C202F002", "ERROR_LEAD_NO_RESPONSE",
     "El comando no puede ser ejecutado porque el sensor est\xE1 inactivo."},
    {"C202F003", "ERROR_LEAD_ENCODE_ERROR",
     "Un inesperado error de sistema a ocurrido durante el proceso de decodificaci\xF3n."},
    {"C202F004", "ERROR_LEAD_MATCH_ERROR",
     "Un inesperado error de sistema a ocurrido durante el proceso de comparaci\xF3n."},
    {"C203F001", "ERROR_SENSOR_RESET",
     "Ocurri\xF3 un error durante el reset del sensor."},
    {"C203F002", "ERROR_SENSOR_READ",
     "Ocurri\xF3 un error durante la lectura del sensor."},
    {"C203F003", "ERROR_SENSOR_LINE_END_MARK",
     "L\xEDneas y puntos perdidos durante la lectura del sensor."},
    {"C204F001", "ERROR_FLASH_WRITE",
     "Ocurri\xF3 un error durante la gravaci\xF3n del sensor."},
    {"C204F002", "ERROR_FLASH_RESET",
     "Ocurri\xF3 un error durante el reset de la memoria flash."},
    {"C4010001", "ERROR_AR_ARCHIVE_CREATION_FAILED",
     "Ocurri\xF3 un error mientras gravaba la memoria flash."},
    {"C4010002", "ERROR_AR_ARCHIVE_ALREADY_PRESENT",
     "La huella a registrar ya existe con anterioridad."},
    {"C4010003", "ERROR_AR_NO_ARCHIVE_EXISTING",
     "La existen datos de esta persona en el sensor."},
    {"C4010004", "ERROR_AR_PERSON_ALREADY_EXISTING",
     "La persona a registrar ya est\xE1 almacenada en el sensor."},
    {"C4010006", "ERROR_AR_PERSON_NOT_FOUND",
     "La persona requerida no est\xE1 almacenada en el sensor."},
    {"C4010007", "ERROR_AR_REFERENCE_ALREADY_EXISTING",
     "La huella a registrar ya existe en el sensor."},
    {"C4010008", "ERROR_AR_REFERENCE_NOT_FOUND",
     "La huella solicitada no existe en el sensor."},
    {"C4010009", "ERROR_AR_OUT_OF_FLASH",
     "La memoria est\xE1 completa."},
    {"C6000001", "ERROR_CMD_INVALID_COMMAND",
     "Comando inv\xE1lido."},
    {"C6000002", "ERROR_CMD_ENROLLMENT_ACTIVE",
     "Proceso de enrolamiento activo."},
    {"C6000003", "ERROR_CMD_INVALID_PARAMETER",
     "Par\xE1metros inv\xE1lidos ingresados."},
    {"C6000004", "ERROR_CMD_INVALID_CAPTURE_MODE",
     "Modo de captura inv\xE1lido."},
    {"C6000005", "ERROR_CMD_ENROLLMENT_NOT_ACTIVE",
     "El comando de enrolamiento no est\xE1 activo."},
    {"C6000006", "ERROR_CMD_ACCESS_DENIED",
     "Acceso denegado."},
    {"C6000010", "ERROR_CMD_INVALID_MODULE_STATE",
     "Estado del sensor inv\xE1lido."},
    {"C6100060", "ERROR_CMD_INVALID_SENSOR_STATUS",
     "Estado del sensor inv\xE1lido."},
    {"C6100110", "ERROR_CMD_INVALID_CID",
     "Estado inv\xE1lido de la conexi\xF3n."},
    {"C6100130", "ERROR_CMD_INVALID_CFGFLAG",
     "Configuraci\xF3n inv\xE1lida."},
    {"C6100132", "ERROR_CMD_INVALID_ARCHIVE_CFG",
     "Estructura del archivo de configuraci\xF3n inv\xE1lida."},
    {"C6100133", "ERROR_CMD_INVALID_IDENTIFY_CFG",
     "Identificaci\xF3n del archivo de configuraci\xF3n inv\xE1lida."},
    {"C6100134", "ERROR_CMD_INVALID_SENSOR_CFG",
     "Configuraci\xF3n del sensor inv\xE1lida."},
    {"C6100135", "ERROR_CMD_INVALID_RELEASE_CFG",
     "Release (nivel) del sensor inv\xE1lida."},
    {"C6100136", "ERROR_CMD_INVALID_UART_CFG",
     "Configuraci\xF3n del puerto serial del sensor inv\xE1lida."},
    {"C6100137", "ERROR_CMD_INVALID_MODULE_MODE",
     "Modo de m\xF3" "dulo inv\xE1lido."},
    {"C6100138", "ERROR_CMD_INVALID_POWER_CFG",
     "Configuraci\xF3n de potencia incorrecta."},
    {"C6100139", "ERROR_CMD_WRONG_PASSWORD",
     "Clave de acceso err\xF3nea."},
    {"C6100160", "ERROR_CMD_INVALID_TESTFLAG",
     ""},
    {"C6100161", "ERROR_CMD_INVALID_ARCHIVE_STATUS",
     "Archivo inv\xE1lido detectado durante el chequeo del sensor."},
    {"C6100162", "ERROR_CMD_INVALID_FLASH_STATUS",
     "Memoria flash inv\xE1lida detectada durante el chequeo del sensor."},
    {"C61001E0", "ERROR_CMD_INVALID_CODE_TYPE",
     "Firmware de sensor inv\xE1lido."},
    {"C61001E1", "ERROR_CMD_INVALID_CODE_SIZE",
     "Firmware de sensor inv\xE1lido."},
    {"C61001F0", "ERROR_CMD_INVALID_CHECKSUM_TYPE",
     "Firmware de sensor inv\xE1lido."},
    {"C61001F1", "ERROR_CMD_INVALID_CHECKSUM",
     "Firmware de sensor inv\xE1lido."},
    {"C6200210", "ERROR_CMD_NO_MATCH",
     "La lectura de la huella fue correcta, pero no se encuentra memorizada en el sensor."},
    {"C6200211", "ERROR_CMD_POSSIBLE_FAKE",
     "La lectura de la huella fue correcta, pero no se encuentra memorizada en el sensor."},
    {"C6400401", "ERROR_CMD_INVALID_PERSONID",
     "El n\xFAmero de ID (persona) est\xE1 fuera del rango permitido. V\xE1lidos: 1 a 65000"},
    {"C6400402", "ERROR_CMD_INVALID_REFERENCEID",
     "El n\xFAmero de huella est\xE1 fuera del rango permitido. V\xE1lidos: 0 a 9"},
    {"C6400403", "ERROR_CMD_INVALID_REQUEST",
     "The RequestMode field in the PersonRequest structure has an invalid value."},
    {"C6400404", "ERROR_CMD_INVALID_PERSON_DATA",
     "Los datos de la persona ingresados no son v\xE1lidos."},
    {"C6400410", "ERROR_CMD_INVALID_REFERENCE",
     "Los datos de la huella ingresada no son v\xE1lidos."},
    {"C6400430", "ERROR_CMD_LAST_REFERENCE",
     "La huella no puede ser eliminada por ser la \xFAltima de esta persona."},
    {"C680000E", "ERROR_CMD_FINGER_TOO_SIMILAR",
     "Proceso de enrolamiento abortado por huellas muy similares."},
    {"C680000F", "ERROR_CMD_FINGER_TOO_DIFFERENT",
     "Proceso de enrolamiento abortado por huellas muy diferentes."},
    {"C68004E0", "ERROR_CMD_RESUME_ENROLL_PERSON_EXPECTED",
     "Proceso de enrolamiento abortado por falta de datos de la persona."},
    {"C68004E1", "ERROR_CMD_INVALID_RESUME_FLAG",
     "Error en el cirre del enrolamiento."},
    {"C68004E2", "ERROR_CMD_NOT_MATCHING_FINGER",
     "Proceso de enrolamiento abortado por huellas muy similares o muy diferentes."},
    {"C68004F0", "ERROR_CMD_RESUME_ENROLL_FINGER_EXPECTED",
     "Proceso de enrolamiento abortado, se esperaba el cierre del enrolamiento."},
    {"C7000001", "ERROR_CFG_OUT_OF_FLASH",
     "Memoria insuficiente para guardar la configuraci\xF3n."},
    {"FFFFFFFF", "ERROR_INTERNAL_ERROR",
     "Error no especificado"},
}};

// `clave` is compared as a whole string, so it must have the form Hex4 produces: four digits,
// letters in upper case.
struct FilaTexto {
  const char* clave;
  const char* texto;
};

// Statuses without a row, such as 0009, fall back to the text the caller passes in. A literal is
// split after a \x escape when the next letter is itself a hex digit, as in "C\xF3" "digo";
// joined, the d would be read as part of the escape.
const FilaTexto kEstadosTransmision[] = {
    {"0000", "Transmisi\xF3n satisfactoria"},
    {"0001", "Error de Checksum"},
    {"0002", "Conexi\xF3n inv\xE1lida"},
    {"0003", "Modulo ocupado"},
    {"0004", "Invalid protocol version in header"},
    {"0005", "Invalid connection status in header"},
    {"0006", "N\xFAmero de paquete inv\xE1lido en el header"},
    {"0007", "N\xFAmero inv\xE1lido de paquete en el header"},
    {"0008", "C\xF3" "digo inv\xE1lido en el header"},
    {"000A", "Acknowledge esperado"},
    {"000B", "Comando esperado"},
    {"FFFF", "Error de transmisi\xF3n"},
};

// Indexed directly by reference id, so the order is fixed: 0 to 4 run from the left little finger
// to the left thumb, 5 to 9 from the right thumb to the right little finger, and 10 is
// kTodosLosDedos.
const char* const kNombresReferencia[] = {
    "Me\xF1ique izquierdo", "Anular izquierdo", "Mayor izquierdo", "Indice izquierdo", "Pulgar izquierdo",
    "Pulgar derecho",      "Indice derecho",   "Mayor derecho",   "Anular derecho",   "Me\xF1ique derecho",
    "Todos los dedos"};

// Upper case matters: the table keys and kPersonaNoAlmacenada are compared with this output
// character by character.
constexpr char kDigitos[] = "0123456789ABCDEF";

}  // namespace

std::string Hex4(uint16_t n) {
  std::string s(4, '0');
  // Fills from the right, taking the lowest four bits each turn and shifting them out. For 0x000A
  // the first turn writes 'A' at index 3 and the other three write '0', giving "000A" with its
  // leading zeros, as the table keys need.
  for (int i = 3; i >= 0; --i, n = static_cast<uint16_t>(n >> 4)) s[static_cast<std::size_t>(i)] = kDigitos[n & 0xF];
  return s;
}

std::string Hex8(uint32_t n) {
  // High half first: 0xC4010006 becomes "C401" + "0006", the form RegistroEnModulo compares with
  // kPersonaNoAlmacenada.
  return Hex4(static_cast<uint16_t>(n >> 16)) + Hex4(static_cast<uint16_t>(n & 0xFFFF));
}

bool RespuestaEsperada(uint16_t comando, uint16_t respuesta) {
  // Must stay ahead of the switch, since LeerConfiguracion accepts whatever reaches it and would
  // otherwise take an acknowledge as its answer.
  if (respuesta == opcode::Acknowledge) return false;
  if (respuesta == opcode::Resultado) return true;
  switch (comando) {
    case opcode::LeerConfiguracion:
      // Acknowledges and results have already returned, so this accepts a block of any other
      // opcode, not just Configuracion.
      return true;
    case opcode::EstadoFlash:
      return respuesta == opcode::RespuestaFlash;
    case opcode::Identificar:
    case opcode::Comparar:
      return respuesta == opcode::ResultadoIdentificacion;
    case opcode::EnrolarInicio:
    case opcode::EnrolarDedo:
    case opcode::EnrolarDatos:
      // The enrolment is a dialogue the module leads.
      return respuesta == opcode::PedirDedo || respuesta == opcode::PedirDatos;
    case opcode::LeerPersona:
      return respuesta == opcode::Persona;
    case opcode::LeerEstadoPersona:
      return respuesta == opcode::EstadoPersona;
    default:
      // Commands without a case, such as Borrar, CambiarDatos and Leds, are answered by a result
      // alone, and that was accepted above.
      return false;
  }
}

bool SePuedeRepetir(uint16_t comando) {
  switch (comando) {
    case opcode::LeerConfiguracion:
    case opcode::EstadoFlash:
    case opcode::Leds:
    case opcode::LeerPersona:
    case opcode::LeerEstadoPersona:
      return true;
    default:
      // A command added to the opcodes counts as not repeatable until it is listed above, so
      // forgetting it here cannot cause a change to be sent twice on this function's word.
      return false;
  }
}

void TextoDeResultado(std::string_view codigo, ValoresRespuesta& v) {
  // Stored before the search, so the code is current even when no row matches. The name and text
  // may then still belong to an earlier result, so decisions should rest on CodigoResultado.
  v.CodigoResultado = std::string(codigo);
  for (const FilaResultado& f : kResultados) {
    const std::string_view c = f.codigo;
    // "C202A017" takes the C202A row through its first five digits, while "C2021080" starts with
    // C2021, which is no prefix row, and needs the whole comparison. The loop does not stop at a
    // match, so the last matching row would win; at present no eight-digit row begins with one of
    // the prefixes, so at most one matches.
    if ((c.size() == 5 && codigo.substr(0, 5) == c) || codigo == c) {
      v.NombreResultado = f.nombre;
      v.TextoResultado = f.texto;
    }
  }
}

std::string TextoDeEstadoDeTransmision(std::string_view estado, std::string_view anterior) {
  for (const FilaTexto& f : kEstadosTransmision)
    if (estado == f.clave) return f.texto;
  return std::string(anterior);
}

std::string NombreDeDedo(uint16_t referencia, std::string_view anterior) {
  // The id is unsigned, so this one comparison keeps the index within the eleven names.
  if (referencia <= kTodosLosDedos) return kNombresReferencia[referencia];
  if (referencia == kNingunDedo) return "Ningun dedo";
  // Reached for 11 to 14 and for 16 upwards, kReferenciaListado included. Verificar passes "" and
  // so gets an empty name for these.
  return std::string(anterior);
}

// Each length check comes before the first write to `v`, so a Malformada return leaves it
// untouched, Opcode included. `r` stays Leida unless the reply is a result or has no case here.
LecturaRespuesta AnalizarRespuesta(const Paquete& p, ValoresRespuesta& v) {
  const std::string& d = p.Datos;
  auto corta = [&d](std::size_t n) { return d.size() < n; };
  LecturaRespuesta r = LecturaRespuesta::Leida;
  switch (p.Opcode) {
    case opcode::Resultado: {
      if (corta(4)) return LecturaRespuesta::Malformada;
      v.NombreRespuesta = "Return Status in command response";
      // The temporary string from Hex8 lives until the call ends, so the string_view parameter
      // stays valid throughout.
      TextoDeResultado(Hex8(PalabraDoble(d, 0)), v);
      r = v.CodigoResultado == "00000000" ? LecturaRespuesta::ResultadoOk : LecturaRespuesta::ResultadoError;
      break;
    }
    case opcode::RespuestaFlash:
      // Two four-byte counts and one two-byte count make the ten bytes.
      if (corta(10)) return LecturaRespuesta::Malformada;
      v.NombreRespuesta = "Return Flash Status";
      v.BytesLibres = PalabraDoble(d, 0);
      v.BytesOcupados = PalabraDoble(d, 4);
      // BorrarTodas reads this back and takes zero as proof that the deletion was done.
      v.PersonasEnModulo = Palabra(d, 8);
      break;
    case opcode::ResultadoIdentificacion:
      if (corta(6)) return LecturaRespuesta::Malformada;
      v.NombreRespuesta = "Return Result Identify";
      // EstadoPersona writes IdPersona too, so the field alone does not tell which kind of reply
      // set it. Verificar copies both ids before its next request.
      v.IdPersona = Palabra(d, 0);
      v.IdReferencia = Palabra(d, 2);
      v.Calidad = Palabra(d, 4);
      break;
    case opcode::PedirDedo:
      v.NombreRespuesta = "Request Finger";
      v.PalabraPedirDedo = Palabra(d, 0);
      break;
    case opcode::Persona: {
      // A person record: the lengths the module gives are checked against
      // what it sent before any byte is taken.
      if (corta(2)) return LecturaRespuesta::Malformada;
      const std::size_t n = Palabra(d, 0);
      // The layout is a length n, n bytes of person data, a length b, then b bytes of
      // fingerprints. This check guarantees that the second length can be read. With n = 20 it
      // sits at offset 22, so 24 bytes are needed.
      if (d.size() < 2 + n + 2) return LecturaRespuesta::Malformada;
      const std::size_t b = Palabra(d, 2 + n);
      // With n = 20 and b = 100 the reply needs 124 bytes. Bytes beyond that are accepted and
      // ignored.
      if (d.size() < 4 + n + b) return LecturaRespuesta::Malformada;
      v.NombreRespuesta = "Return Person";
      v.DatosPersona = d.substr(2, n);
      // The check above keeps 4 + n within the string, so substr cannot throw; b = 0 leaves an
      // empty string.
      v.DatosBiometricos = d.substr(4 + n, b);
      break;
    }
    case opcode::EstadoPersona:
      // The same length as an identification, but the second and third words go to fields of their
      // own, so IdReferencia and Calidad keep the last identification's values.
      if (corta(6)) return LecturaRespuesta::Malformada;
      v.NombreRespuesta = "Return Person Status";
      v.IdPersona = Palabra(d, 0);
      v.LargoDatosPersona = Palabra(d, 2);
      v.EstadoReferencia = Palabra(d, 4);
      break;
    case opcode::Acknowledge:
      if (corta(2)) return LecturaRespuesta::Malformada;
      v.NombreRespuesta = "Acknowledge";
      // Joined high byte first: bytes 00 0A give "000A". The casts to uint8_t are needed where
      // char is signed, since a second byte of 0x80 or more would otherwise extend its sign over
      // the first.
      v.EstadoTransmision = Hex4(static_cast<uint16_t>((static_cast<uint8_t>(d[0]) << 8) | static_cast<uint8_t>(d[1])));
      break;
    default:
      // PedirDatos and Configuracion also end here. Otra is therefore not a failure: Enrolar
      // recognises PedirDatos by its opcode and sends the person's data.
      r = LecturaRespuesta::Otra;
      break;
  }
  v.Opcode = p.Opcode;
  // Runs after other kinds of reply too, where the unchanged status gives the same text again. The
  // function returns a new string, so passing the field being assigned as the fallback is sound.
  v.TextoEstadoTransmision = TextoDeEstadoDeTransmision(v.EstadoTransmision, v.TextoEstadoTransmision);
  return r;
}

}  // namespace vw::huella::anterior
