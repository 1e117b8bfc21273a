// The older module's replies read into the window's values: result codes
// with their texts, the readers and their bounds, and which replies a
// command may have.
#include "fingerprint/older_replies.h"

#include <gtest/gtest.h>

#include "fingerprint/older_commands.h"
#include "link/memory.h"

namespace vw::huella::anterior {
namespace {

Paquete Respuesta(uint16_t opcode, std::string datos) {
  Paquete p;
  p.Opcode = opcode;
  p.Datos = std::move(datos);
  return p;
}

TEST(OlderReplies, result_codes_take_their_rows_by_code_or_prefix_and_unknown_ones_keep_the_last) {
  // The same value object is used throughout on purpose, because several checks depend on what the
  // previous reply left in it.
  ValoresRespuesta v;
  // The code arrives low byte first, so 10 02 20 C6 reads as C6200210.
  EXPECT_EQ(AnalizarRespuesta(Respuesta(opcode::Resultado, std::string("\x10\x02\x20\xC6", 4)), v),
            LecturaRespuesta::ResultadoError);
  EXPECT_EQ(v.CodigoResultado, "C6200210");
  EXPECT_EQ(v.NombreResultado, "ERROR_CMD_NO_MATCH");

  EXPECT_EQ(AnalizarRespuesta(Respuesta(opcode::Resultado, std::string(4, '\0')), v), LecturaRespuesta::ResultadoOk);
  EXPECT_EQ(v.NombreResultado, "SUCCESS");
  EXPECT_EQ(v.TextoResultado, "Proceso de comando satisfactorio.");

  // No row has this whole code; it is matched by its prefix.
  TextoDeResultado("C202A123", v);
  EXPECT_EQ(v.NombreResultado, "ERROR_LEAD_SENSOR_INVALID_PIXEL");
  // An unknown code replaces the code shown but leaves the name of the previous result, so the two
  // may not belong together.
  TextoDeResultado("12345678", v);
  EXPECT_EQ(v.CodigoResultado, "12345678");
  EXPECT_EQ(v.NombreResultado, "ERROR_LEAD_SENSOR_INVALID_PIXEL");
  TextoDeResultado("FFFFFFFF", v);
  EXPECT_EQ(v.TextoResultado, "Error no especificado");
}

TEST(OlderReplies, each_reply_fills_its_values_and_a_short_one_fills_none) {
  ValoresRespuesta v;
  // Two 4-byte numbers, low byte first, then the person count: 00 10 00 00 is 0x1000 = 4096 free
  // and 20 00 00 00 is 32 used. The 09 09 at the end must not get into the count of 7.
  const std::string flash = std::string("\x00\x10\x00\x00", 4) + std::string("\x20\x00\x00\x00", 4) +
                            std::string("\x07\x00\x09\x09", 4);
  EXPECT_EQ(AnalizarRespuesta(Respuesta(opcode::RespuestaFlash, flash), v), LecturaRespuesta::Leida);
  EXPECT_EQ(v.BytesLibres, 4096u);
  EXPECT_EQ(v.BytesOcupados, 32u);
  EXPECT_EQ(v.PersonasEnModulo, 7);
  EXPECT_EQ(v.NombreRespuesta, "Return Flash Status");

  // Three words in order: person 7, reference 6 and quality 0x55.
  EXPECT_EQ(AnalizarRespuesta(Respuesta(opcode::ResultadoIdentificacion, std::string("\x07\x00\x06\x00\x55\x00", 6)), v),
            LecturaRespuesta::Leida);
  EXPECT_EQ(v.IdPersona, 7);
  EXPECT_EQ(v.IdReferencia, 6);
  EXPECT_EQ(v.Calidad, 0x55);

  // A person record with no fingerprints.
  const std::string persona = std::string("\x06\x00", 2) + std::string("\x03\x00\x00\x00\x00\x00", 6) + std::string("\x00\x00", 2);
  // The record says 6 bytes of data, carries them, and then gives a fingerprint length of 0.
  EXPECT_EQ(AnalizarRespuesta(Respuesta(opcode::Persona, persona), v), LecturaRespuesta::Leida);
  EXPECT_EQ(v.DatosPersona.size(), 6u);
  EXPECT_TRUE(v.DatosBiometricos.empty());

  // Lengths past what came, and data shorter than their kind.
  const std::string larga = std::string("\x40\x00", 2) + std::string(6, '\0');
  // The first length claims 0x40 = 64 bytes where only 6 follow. The old value is set beforehand
  // to show that a malformed reply leaves it untouched.
  v.DatosPersona = "antes";
  EXPECT_EQ(AnalizarRespuesta(Respuesta(opcode::Persona, larga), v), LecturaRespuesta::Malformada);
  EXPECT_EQ(v.DatosPersona, "antes");
  EXPECT_EQ(AnalizarRespuesta(Respuesta(opcode::RespuestaFlash, std::string(4, '\0')), v), LecturaRespuesta::Malformada);
  EXPECT_EQ(AnalizarRespuesta(Respuesta(opcode::Resultado, std::string(2, '\0')), v), LecturaRespuesta::Malformada);

  // Unlike the other replies, the acknowledge word is read high byte first: 00 03 becomes 0003,
  // the busy state.
  EXPECT_EQ(AnalizarRespuesta(Respuesta(opcode::Acknowledge, std::string("\x00\x03", 2)), v), LecturaRespuesta::Leida);
  EXPECT_EQ(v.EstadoTransmision, "0003");
  EXPECT_EQ(v.TextoEstadoTransmision, "Modulo ocupado");
}

// The accepted replies depend on the command sent: a flash status reply fits the flash request but
// not the lights one.
TEST(OlderReplies, a_command_waits_only_for_the_replies_it_can_have) {
  EXPECT_TRUE(RespuestaEsperada(opcode::Leds, opcode::Resultado));
  EXPECT_FALSE(RespuestaEsperada(opcode::Leds, opcode::RespuestaFlash));
  EXPECT_TRUE(RespuestaEsperada(opcode::EstadoFlash, opcode::RespuestaFlash));
  EXPECT_FALSE(RespuestaEsperada(opcode::EstadoFlash, opcode::EstadoPersona));
  EXPECT_TRUE(RespuestaEsperada(opcode::EnrolarDedo, opcode::PedirDatos));
  EXPECT_TRUE(RespuestaEsperada(opcode::LeerConfiguracion, opcode::Configuracion));
  EXPECT_FALSE(RespuestaEsperada(opcode::LeerConfiguracion, opcode::Acknowledge));
}

TEST(OlderReplies, requests_carry_their_words_low_byte_first) {
  EXPECT_EQ(HexDeBytes(PedidoLeds(Led::LD, ModoLed::Blink, ColorLed::Yellow).Datos), "000001000300");
  // FE FF is 0xFFFE, standing for all persons, and 0A 00 is 10, the finger number that means all
  // fingers.
  EXPECT_EQ(HexDeBytes(PedidoBorrar(kTodasLasPersonas, kTodosLosDedos).Datos), "FEFF0A000000");
  EXPECT_EQ(HexDeBytes(PedidoEnrolar(7, 6).Datos), "07000600");
  EXPECT_EQ(HexDeBytes(PedidoPersona(0, kReferenciaListado, 1).Datos), "0000FF000100");
  // Four words: 1, 0, the argument and 10. 300 is 0x012C, so it goes out as 2C 01.
  EXPECT_EQ(HexDeBytes(PedidoComparar(300).Datos), "010000002C010A00");
  EXPECT_EQ(HexDeBytes(PedidoLeerConfiguracion().Datos), "7F00");
  EXPECT_EQ(PedidoLeerConfiguracion().Opcode, 0x1104);
}

TEST(OlderReplies, finger_names_and_transport_texts_keep_the_last_for_unknown_values) {
  EXPECT_EQ(NombreDeDedo(6, "x"), "Indice derecho");
  EXPECT_EQ(NombreDeDedo(10, "x"), "Todos los dedos");
  EXPECT_EQ(NombreDeDedo(15, "x"), "Ningun dedo");
  // 12 has no finger name, so the text passed in comes back unchanged; unknown transmission states
  // behave the same way.
  EXPECT_EQ(NombreDeDedo(12, "antes"), "antes");
  EXPECT_EQ(TextoDeEstadoDeTransmision("0009", "antes"), "antes");
  // The texts are single-byte Latin-1, where F3 is the accented o, so they must not be compared
  // with UTF-8 literals.
  EXPECT_EQ(TextoDeEstadoDeTransmision("FFFF", ""), "Error de transmisi\xF3n");
}

}  // namespace
}  // namespace vw::huella::anterior
