// The simulated older module from the module's side: what it answers a
// damaged packet, how its enrolment dialogue and its listing go, and the
// options the two simulator programs give it.
#include "tools/fingersim/older_module.h"

#include <gtest/gtest.h>

#include "tools/clocksim/options.h"
#include "tools/fingersim/older_module_options.h"

namespace vw::sim {
namespace {

// Low byte first: 0x1107 becomes 07 11. The braces build a string of exactly two characters, so
// W(0) is two zero bytes and not an empty string.
std::string W(uint16_t n) { return {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)}; }

// Check word of the packets: the first byte is the XOR of the bytes at even positions, the second
// that of the odd ones.
std::string Suma(std::string_view s) {
  uint8_t a = 0, b = 0;
  for (size_t i = 0; i < s.size(); ++i) (i % 2 == 0 ? a : b) ^= static_cast<uint8_t>(s[i]);
  // With an odd length the last byte is already in `a`, so this XOR takes it out again and puts it
  // in `b`. For 01 02 03 the loop gives a=02, b=02, and this step leaves a=01, b=01.
  if (s.size() % 2 == 1) {
    a ^= static_cast<uint8_t>(s.back());
    b ^= static_cast<uint8_t>(s.back());
  }
  return {static_cast<char>(a), static_cast<char>(b)};
}

// Builds a request: a 14-byte header and its check word, 16 bytes in all, then the data with a
// check word of its own. Four bytes of data make a packet of 22; without data it ends at 16. The
// answers use the same layout, hence the substr(16, ...) in the tests.
std::string Pedido(uint16_t opcode, const std::string& datos) {
  std::string p = std::string("\x55\x20\x01\x01", 4) + W(opcode) + W(static_cast<uint16_t>(datos.size())) +
                  std::string(5, '\0') + "\xAA";
  // The argument is computed before the append, so it covers just the 14 header bytes.
  p += Suma(p);
  if (!datos.empty()) p += datos + Suma(datos);
  return p;
}

// Reads the opcode at offsets 4 and 5, low byte first. The casts to uint8_t stop a byte of 0x80 or
// more from being sign-extended into the other half.
uint16_t Opcode(const SalidaModulo& s) { return static_cast<uint16_t>(static_cast<uint8_t>(s.bytes[4]) | (static_cast<uint8_t>(s.bytes[5]) << 8)); }

TEST(OlderModuleSim, a_damaged_packet_is_acknowledged_with_a_checksum_error_and_not_done) {
  ModuloAnteriorSimulado m({});
  std::string p = Pedido(0x1107, W(0) + W(0) + W(1));
  // Flips one bit in the data's check word; the header and its own check word stay correct, so
  // what is tested is the check of the data.
  p.back() ^= 1;
  const auto s = m.Recibir(p);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].bytes.substr(16, 2), std::string("\x00\x01", 2));
  // The request was refused before taking effect: nothing was recorded in the module's state.
  EXPECT_TRUE(m.Datos().leds.empty());
}

TEST(OlderModuleSim, an_enrolment_asks_for_the_finger_twice_then_the_data_and_stores_the_person) {
  ConfiguracionModuloAnterior c;
  // Two scripted placements, one for each time the dialogue wants the finger.
  c.dedos = {{std::nullopt, 0, {}}, {std::nullopt, 0, {}}};
  ModuloAnteriorSimulado m(c);
  // Starts the enrolment of person 7, finger 6, the numbers looked for at the end. The opcode of
  // the last packet shows the module's next step: 0x2402 asks for the finger, 0x2403 for the
  // person's data.
  EXPECT_EQ(Opcode(m.Recibir(Pedido(0x1401, W(7) + W(6))).back()), 0x2402);
  EXPECT_EQ(Opcode(m.Recibir(Pedido(0x1402, W(1) + W(1))).back()), 0x2402);
  EXPECT_EQ(Opcode(m.Recibir(Pedido(0x1402, W(1) + W(1))).back()), 0x2403);
  const auto fin = m.Recibir(Pedido(0x1403, DatosPersonaDe(7, {"Juan", "Perez"})));
  EXPECT_EQ(fin.back().bytes.substr(16, 4), std::string(4, '\0'));
  // An ASSERT, because at(7) below would throw if the person were not there.
  ASSERT_EQ(m.Datos().personas.count(7), 1u);
  EXPECT_EQ(m.Datos().personas.at(7).huellas.count(6), 1u);
}

TEST(OlderModuleSim, the_listing_returns_the_person_after_the_one_asked) {
  ConfiguracionModuloAnterior c;
  c.personas = PersonasDePrueba(3);
  // Leaves a gap, so persons 1 and 3 remain: the read after 1 must give 3, not fail on the absent
  // 2. After 3 there is nobody left and the answer is 0x2000.
  c.personas.erase(2);
  ModuloAnteriorSimulado m(c);
  const auto r = m.Recibir(Pedido(0x1412, W(1) + W(255) + W(1)));
  EXPECT_EQ(Opcode(r.back()), 0x2412);
  EXPECT_EQ(static_cast<uint8_t>(r.back().bytes[18]), 3);  // the person data's id
  EXPECT_EQ(Opcode(m.Recibir(Pedido(0x1412, W(3) + W(255) + W(1))).back()), 0x2000);
}

TEST(OlderModuleSim, a_list_read_fault_hits_only_the_read_that_gives_its_person_as_often_as_asked) {
  // The result each kind answers in place of the person; none: the person
  // with a wrong data check word.
  const std::vector<std::pair<FallaListado, std::string>> casos{
      {FallaListado::DatosErroneos, ""},
      {FallaListado::Ausente, std::string("\x06\x00\x01\xC4", 4)},
      {FallaListado::Rechazado, std::string("\x10\x00\x00\xC6", 4)},
  };
  // A new module for each kind, so the count of faults starts again at 2.
  for (const auto& [falla, codigo] : casos) {
    ConfiguracionModuloAnterior c;
    c.personas = PersonasDePrueba(3);
    c.fallasIniciales.listadoPersona = 2;
    c.fallasIniciales.listadoVeces = 2;
    c.fallasIniciales.listadoFalla = falla;
    ModuloAnteriorSimulado m(c);
    // Asks for the person after `tras`: leer(0) gives person 1, and leer(1) is the read that gives
    // person 2, the one with the fault.
    const auto leer = [&m](uint16_t tras) { return m.Recibir(Pedido(0x1412, W(tras) + W(255) + W(1))).back(); };
    const auto persona1 = leer(0);
    EXPECT_EQ(Opcode(persona1), 0x2412);
    // The data lies between the 16 bytes of the header and the final 2-byte check word, so its
    // length is the size less 18: in a 40-byte packet, 22 bytes from offset 16.
    EXPECT_EQ(persona1.bytes.substr(persona1.bytes.size() - 2), Suma(persona1.bytes.substr(16, persona1.bytes.size() - 18)));
    // The same read is repeated because the fault is set for two times; the third one, below, must
    // give person 2 intact.
    for (int i = 0; i < 2; ++i) {
      const auto r = leer(1);
      if (!codigo.empty()) {
        EXPECT_EQ(Opcode(r), 0x2000);
        EXPECT_EQ(r.bytes.substr(16, 4), codigo);
      } else {
        EXPECT_EQ(Opcode(r), 0x2412);
        EXPECT_NE(r.bytes.substr(r.bytes.size() - 2), Suma(r.bytes.substr(16, r.bytes.size() - 18)));
      }
    }
    const auto bien = leer(1);
    EXPECT_EQ(Opcode(bien), 0x2412);
    EXPECT_EQ(static_cast<uint8_t>(bien.bytes[18]), 2);
    EXPECT_EQ(bien.bytes.substr(bien.bytes.size() - 2), Suma(bien.bytes.substr(16, bien.bytes.size() - 18)));
  }
}

TEST(OlderModuleSim, a_silenced_person_read_goes_unanswered_as_often_as_asked_and_nothing_else_does) {
  ConfiguracionModuloAnterior c;
  c.personas = PersonasDePrueba(3);
  c.fallasIniciales.silencioPersona = 2;
  c.fallasIniciales.silencioPersonaVeces = 2;
  ModuloAnteriorSimulado m(c);
  // With 0 as the last word the request reads person `id` itself, unlike the list read, which ends
  // in 1 and gives the next person.
  const auto registro = [&m](uint16_t id) { return m.Recibir(Pedido(0x1412, W(id) + W(10) + W(0))); };
  // A normal answer is two packets, with the person's data in the last one.
  EXPECT_EQ(registro(1).size(), 2u);
  // The list read that gives person 2, and its status, are answered.
  EXPECT_EQ(Opcode(m.Recibir(Pedido(0x1412, W(1) + W(255) + W(1))).back()), 0x2412);
  EXPECT_EQ(Opcode(m.Recibir(Pedido(0x1416, W(2) + W(10) + W(0))).back()), 0x2416);
  // Silence means no packet at all, not even the acknowledgement. The two reads use up the count,
  // so the third is answered.
  EXPECT_TRUE(registro(2).empty());
  EXPECT_TRUE(registro(2).empty());
  const auto tercera = registro(2);
  ASSERT_EQ(tercera.size(), 2u);
  EXPECT_EQ(Opcode(tercera.back()), 0x2412);
  EXPECT_EQ(m.Datos().fallas.silencioPersonaVeces, 0);
}

// The options are applied to the same `m` one after another, so later checks also show what a new
// fault option replaces.
TEST(OlderModuleSim, the_programs_options_build_the_module) {
  ConfiguracionModuloAnterior m;
  std::string error;
  EXPECT_TRUE(AplicarOpcionModuloAnterior("--personas", "4", m, error));
  EXPECT_TRUE(AplicarOpcionModuloAnterior("--dedo", "3:6", m, error));
  EXPECT_TRUE(AplicarOpcionModuloAnterior("--dedo-resultado", "C680000F", m, error));
  EXPECT_TRUE(AplicarOpcionModuloAnterior("--falla-anterior", "ocupado=2", m, error));
  EXPECT_EQ(m.personas.size(), 4u);
  // --dedo and --dedo-resultado each append a placement to the same list, in the order given.
  ASSERT_EQ(m.dedos.size(), 2u);
  EXPECT_EQ(m.dedos[0].persona, 3);
  EXPECT_EQ(m.dedos[1].resultado, 0xC680000Fu);
  EXPECT_EQ(m.fallasIniciales.ocupado, 2);
  EXPECT_FALSE(AplicarOpcionModuloAnterior("--dedo", "3:12", m, error));
  EXPECT_FALSE(AplicarOpcionModuloAnterior("--falla-anterior", "rara=1", m, error));
  // The value is person:times, here person 2 three times.
  EXPECT_TRUE(AplicarOpcionModuloAnterior("--falla-anterior", "listado-ausente=2:3", m, error));
  EXPECT_EQ(m.fallasIniciales.listadoPersona, 2);
  EXPECT_EQ(m.fallasIniciales.listadoVeces, 3);
  EXPECT_EQ(m.fallasIniciales.listadoFalla, FallaListado::Ausente);
  EXPECT_TRUE(AplicarOpcionModuloAnterior("--falla-anterior", "listado-rechazado=3:2", m, error));
  EXPECT_EQ(m.fallasIniciales.listadoPersona, 3);
  EXPECT_EQ(m.fallasIniciales.listadoFalla, FallaListado::Rechazado);
  // Without a count the fault happens once. The earlier count of 2 and the Rechazado kind must
  // both be replaced, not kept from the option before.
  EXPECT_TRUE(AplicarOpcionModuloAnterior("--falla-anterior", "listado=4", m, error));
  EXPECT_EQ(m.fallasIniciales.listadoVeces, 1);
  EXPECT_EQ(m.fallasIniciales.listadoFalla, FallaListado::DatosErroneos);
  EXPECT_FALSE(AplicarOpcionModuloAnterior("--falla-anterior", "listado=0", m, error));
  EXPECT_TRUE(AplicarOpcionModuloAnterior("--falla-anterior", "silencio-persona=2", m, error));
  EXPECT_EQ(m.fallasIniciales.silencioPersona, 2);
  EXPECT_EQ(m.fallasIniciales.silencioPersonaVeces, 1);
  EXPECT_FALSE(AplicarOpcionModuloAnterior("--falla-anterior", "silencio-persona=x", m, error));
  // Without "=N" the count is stored as -1, whereas "=2" below stores 2.
  EXPECT_TRUE(AplicarOpcionModuloAnterior("--falla-anterior", "silencio-lecturas", m, error));
  EXPECT_EQ(m.fallasIniciales.silencioLecturas, -1);
  EXPECT_TRUE(AplicarOpcionModuloAnterior("--falla-anterior", "silencio-lecturas=2", m, error));
  EXPECT_EQ(m.fallasIniciales.silencioLecturas, 2);

  // Each module option goes to the last --sensor-anterior: the two persons belong to the first
  // module and the silence to the second.
  const auto o = LeerOpciones({"--pty", "--reloj", "VORN:00123", "--sensor-anterior", "--personas", "2",
                               "--sensor-anterior", "--falla-anterior", "silencio"},
                              error);
  ASSERT_TRUE(o) << error;
  const auto& r = o->lineas[0].relojes[0];
  ASSERT_EQ(r.sensoresAnteriores.size(), 2u);
  EXPECT_EQ(r.sensoresAnteriores[0].personas.size(), 2u);
  EXPECT_EQ(r.sensoresAnteriores[1].fallasIniciales.silencio, -1);
  // One clock cannot mix both kinds of sensor, and --personas needs a --sensor-anterior before it.
  EXPECT_FALSE(LeerOpciones({"--pty", "--reloj", "VORN:00123", "--sensor", "--sensor-anterior"}, error));
  EXPECT_FALSE(LeerOpciones({"--pty", "--reloj", "VORN:00123", "--personas", "2"}, error));
}

}  // namespace
}  // namespace vw::sim
