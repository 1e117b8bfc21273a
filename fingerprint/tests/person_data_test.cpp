// A person's data block, its record and its fingerprints, as the older
// module stores them and the person files hold them.
#include "fingerprint/person_data.h"

#include <gtest/gtest.h>

#include "link/memory.h"

namespace vw::huella::anterior {
namespace {

std::string Hex(std::string_view b) { return HexDeBytes(b); }

// Fills the fields from the first one on. The index is not checked, so the list must not be longer
// than CamposPersona.
CamposPersona Campos(std::initializer_list<std::string> c) {
  CamposPersona campos;
  std::size_t i = 0;
  for (const auto& t : c) campos[i++] = t;
  return campos;
}

TEST(PersonData, the_block_holds_the_non_empty_fields_in_order_padded_to_an_even_length) {
  struct Caso {
    uint16_t id;
    CamposPersona campos;
    std::string hex;
  };
  // A block is the id, a zero word, the count of fields present and then each field after its
  // length, which includes the closing zero: ANA is 04 00 41 4E 41 00. AB makes 6 + 2 + 3 = 11
  // bytes and gets one more zero to reach 12; ANA and GOMEZ make 20 and get none.
  const std::vector<Caso> casos{
      {5, Campos({"ANA", "", "GOMEZ"}), "0500000002000400414E41000600474F4D455A00"},
      {5, Campos({"AB"}), "05000000010003004142" "0000"},
      {7, Campos({"Juan", "", "Perez"}), "070000000200" "05004A75616E00" "0600506572657A00" "00"},
      {9, Campos({}), "090000000000"},
  };
  for (const Caso& c : casos) EXPECT_EQ(Hex(ArmarDatosPersona(c.id, c.campos)), c.hex) << c.id;
}

// Empty fields leave no mark in the block, so their positions are lost: GOMEZ goes in as the third
// field and comes back as the second.
TEST(PersonData, reading_a_block_closes_the_gaps_and_empties_the_rest) {
  const DatosPersonaLeidos d = LeerDatosPersona(ArmarDatosPersona(5, Campos({"ANA", "", "GOMEZ"})));
  EXPECT_TRUE(d.completos);
  EXPECT_EQ(d.id, 5);
  EXPECT_EQ(d.campos, Campos({"ANA", "GOMEZ"}));
}

TEST(PersonData, lengths_that_run_past_the_block_are_not_followed) {
  // The first field takes bytes 6 to 11, a length and ANA with its zero, so byte 12 starts the
  // second one's length. Fields read before the bad length are kept.
  std::string b = ArmarDatosPersona(5, Campos({"ANA", "GOMEZ"}));
  b[12] = 0x40;  // the second field claims 63 characters
  const DatosPersonaLeidos d = LeerDatosPersona(b);
  EXPECT_FALSE(d.completos);
  EXPECT_EQ(d.campos, Campos({"ANA"}));
  // A count above ten reads ten at most, a short block nothing.
  std::string muchos = ArmarDatosPersona(1, Campos({"A"}));
  // Byte 4 is the low half of the field count; it now claims 127 where one field exists.
  muchos[4] = 0x7F;
  EXPECT_FALSE(LeerDatosPersona(muchos).completos);
  EXPECT_EQ(LeerDatosPersona("").id, 0);
  // An empty block counts as complete, so this flag alone does not tell that a person was read.
  EXPECT_TRUE(LeerDatosPersona("").completos);
}

TEST(PersonData, a_record_is_the_data_and_the_fingerprints_each_after_its_length) {
  const std::string datos = ArmarDatosPersona(12, Campos({"ABCD", "EFGHI"}));
  // 4 + 2 + (2 + 4 + 1) + (2 + 5 + 1) = 21, padded to 22.
  ASSERT_EQ(datos.size(), 22u);
  // One reference: its length 5 covers the finger word, here 6, and the three bytes of xyz.
  const std::string bio = std::string("\x01\x00\x05\x00\x06\x00", 6) + "xyz";
  const std::string registro = ArmarRegistroPersona(datos, bio);
  // 16 00 is the data length, 22, placed ahead of the block itself.
  EXPECT_EQ(Hex(registro.substr(0, 10)), "16000C00000002000500");
  const RegistroLeido r = LeerRegistroPersona(registro);
  EXPECT_TRUE(r.completo);
  EXPECT_EQ(r.datosPersona, datos);
  EXPECT_EQ(r.biometricos, bio);
  EXPECT_FALSE(LeerRegistroPersona(registro.substr(0, registro.size() - 1)).completo);
  EXPECT_FALSE(LeerRegistroPersona(registro.substr(0, 10)).completo);
}

TEST(PersonData, only_a_record_its_lengths_fill_exactly_is_whole) {
  const std::string datos = ArmarDatosPersona(12, Campos({"ABCD"}));
  const std::string registro = ArmarRegistroPersona(datos, std::string("\x01\x00\x05\x00\x06\x00", 6) + "xyz");
  std::string campoLargo = registro;
  // Byte 8 of the record is byte 6 of the data, after the 2-byte record length: the first field's
  // length. 0x30 = 48 includes the closing zero.
  campoLargo[8] = 0x30;  // the field claims 47 characters
  struct Caso {
    const char* nombre;
    std::string registro;
    bool entero;
  };
  // Each case breaks one length and leaves the rest as it was. An empty file is not whole,
  // although an empty data block reads as complete.
  const std::vector<Caso> casos{
      {"a module's record", registro, true},
      {"no fingerprints", ArmarRegistroPersona(datos, ""), true},
      {"an empty file", "", false},
      {"cut in its fingerprints", registro.substr(0, registro.size() - 1), false},
      {"cut in its data", registro.substr(0, 9), false},
      {"a byte too many", registro + "x", false},
      {"data shorter than an id and a count", ArmarRegistroPersona(datos.substr(0, 4), ""), false},
      {"a field past the data", campoLargo, false},
  };
  for (const Caso& c : casos) EXPECT_EQ(RegistroEntero(c.registro), c.entero) << c.nombre;
}

TEST(PersonData, the_fingerprints_list_each_reference_s_finger_and_length_while_whole) {
  // Two references follow the count. The lengths include the finger word: 5 is 2 + abc, and 4 is 2
  // + de.
  const std::string bio = std::string("\x02\x00", 2) + std::string("\x05\x00\x06\x00", 4) + "abc" +
                          std::string("\x04\x00\x03\x00", 4) + "de";
  const auto refs = ReferenciasDe(bio);
  ASSERT_EQ(refs.size(), 2u);
  EXPECT_EQ(refs[0].dedo, 6);
  EXPECT_EQ(refs[0].largo, 5);
  EXPECT_EQ(refs[1].dedo, 3);
  // Without its last byte the second reference is not whole, so only the first is listed, whatever
  // the count says.
  EXPECT_EQ(ReferenciasDe(bio.substr(0, bio.size() - 1)).size(), 1u);
}

TEST(PersonData, free_bytes_count_the_characters_and_one_per_field) {
  // ABC and DEFGH use 3 + 1 and 5 + 1 bytes, leaving 250 - 10 = 240; the empty field costs
  // nothing.
  EXPECT_EQ(CalcularBytesLibres(Campos({"ABC", "", "DEFGH"})), 240);
  EXPECT_EQ(CalcularBytesLibres(Campos({})), 250);
}

TEST(PersonData, new_data_keep_the_old_record_s_fingerprints) {
  const std::string bio = std::string("\x01\x00\x05\x00\x06\x00", 6) + "xyz";
  const std::string viejo = ArmarRegistroPersona(ArmarDatosPersona(12, Campos({"A"})), bio);
  // Only the data part is rebuilt. The fingerprint bytes must pass through unchanged even though
  // the new data block has another length.
  const std::string nuevo = RegistroConDatos(viejo, 12, Campos({"ABCD", "EFGHI"}));
  const RegistroLeido r = LeerRegistroPersona(nuevo);
  EXPECT_TRUE(r.completo);
  EXPECT_EQ(r.biometricos, bio);
  EXPECT_EQ(LeerDatosPersona(r.datosPersona).campos, Campos({"ABCD", "EFGHI"}));
  // A row without a record gets an empty fingerprint part.
  EXPECT_TRUE(LeerRegistroPersona(RegistroConDatos("", 3, Campos({"X"}))).completo);
}

}  // namespace
}  // namespace vw::huella::anterior
