#include "punches/module_image_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"

namespace vw {
namespace {

using Lineas = std::vector<std::string>;

constexpr uint32_t kBloqueKora = 0xA000, kAnilloKora = 0xA300;
constexpr uint32_t kBloqueVorn = 0x9000, kAnilloVorn = 0xB000;
constexpr FechaHora kMayo2024{2024, 5, 20, 10, 0, 0};

// A module's memory 0x8000-0xFFFF, built from the module's layout and
// handed over as the two hex images the session reads.
struct Modulo {
  std::vector<uint8_t> memoria = std::vector<uint8_t>(0x8000, 0xFF);

  void Poner(uint32_t direccion, std::initializer_list<int> bytes) {
    for (int b : bytes) memoria.at(direccion++ - 0x8000) = static_cast<uint8_t>(b);
  }
  void Palabra(uint32_t direccion, uint32_t valor) { Poner(direccion, {int(valor & 0xFF), int(valor >> 8)}); }
  void Cabecera(uint32_t bloque, int mes, uint32_t inicio, uint32_t fin, int digitos, uint32_t minutos = 0) {
    Poner(bloque + 3, {mes});
    Palabra(bloque + 12, fin);
    Palabra(bloque + 14, inicio);
    Palabra(bloque + 16, minutos);
    Poner(bloque + 42, {digitos});
  }
  // Records one after the other from `direccion`; the header's pointers
  // cover exactly them.
  void Anillo(uint32_t bloque, uint32_t direccion, int mes, int digitos,
              std::initializer_list<std::array<int, 4>> registros, uint32_t minutos = 0) {
    const uint32_t inicio = direccion;
    for (const auto& r : registros) {
      Poner(direccion, {r[0], r[1], r[2], r[3]});
      direccion += 4;
    }
    Cabecera(bloque, mes, inicio, direccion, digitos, minutos);
  }
  std::string Hex(uint32_t desde, uint32_t hasta) const {
    std::string s;
    char par[3];
    for (uint32_t d = desde; d < hasta; ++d) {
      std::snprintf(par, sizeof par, "%02X", memoria[d - 0x8000]);
      s += par;
    }
    return s;
  }
  std::string HexPrimera() const { return Hex(0x8000, 0xC000); }
  std::string HexSegunda() const { return Hex(0xC000, 0x10000); }

  ResultadoDecodificacion Decodificar(std::string_view modelo, const FechaHora& hoy = kMayo2024,
                                      uint32_t inicioAnillo = 0) const {
    return DecodificarMemoria(ImagenDeHex(HexPrimera()), ImagenDeHex(HexSegunda()),
                              AnilloModulo(ModeloDeNombre(modelo), inicioAnillo), "12345", hoy);
  }
};

TEST(DecodificarMemoria, short_records_give_card_time_and_default_or_pending_code) {
  Modulo m;
  m.Anillo(kBloqueKora, kAnilloKora, 0x05, 5,
           {{0x34, 0x12, 0x2A, 0x3C},    // card 13330, minute 15402: day 10 16:42, reader 0
            {0xB4, 0x12, 0x2A, 0x3C},    // the same card at the additional reader
            {'E', '1', 0xF2, 0x00},      // code of the next punch
            {0x00, 0x01, 0x00, 0x06},    // card 1, minute 1536: day 1 01:36
            {0x00, 0x01, 0x01, 0x06},    // default code again
            {0x00, 0x11, 0xF1, 0x00},    // month record: November (BCD 11)
            {0x00, 0x01, 0x00, 0x06},    // card 1 in November 2023
            {0x00, 0x00, 0xF1, 0x01}});  // F1 with a byte 4: no record
  const auto r = m.Decodificar("KORA");
  EXPECT_TRUE(r.familiaConocida);
  EXPECT_TRUE(r.Completo()) << (r.problemas.empty() ? "" : r.problemas[0]);
  EXPECT_EQ(r.digitosTarjeta, 5);
  EXPECT_EQ(r.fichadas, 5);
  EXPECT_EQ(r.lineas, (Lineas{"13330 10/05/24 16:42 12345 20", "13330 10/05/24 16:42 12345 21",
                              "00001 01/05/24 01:36 12345 E1", "00001 01/05/24 01:37 12345 20",
                              "00001 01/11/23 01:36 12345 20"}));
}

TEST(DecodificarMemoria, long_records_carry_a_minute_count_from_date_records) {
  Modulo m;
  m.Anillo(kBloqueVorn, kAnilloVorn, 0x04, 8,
           {{0x05, 0x00, 0x00, 0x3C},    // card 5 under the header's month and count: +60
            {0x10, 0x27, 0xFF, 0x05},    // date record: May, count 10000
            {0x39, 0x30, 0x05, 0x0F},    // +15: card 340025, day 6 22:55, reader 0
            {'S', '2', 0xF2, 0x05},      // code record: +5 and code S2
            {0x01, 0x00, 0x10, 0x00},    // card 1 at 23:00, code S2
            {0x00, 0x00, 0xF1, 0x09},    // ignored, the count stays
            {0x02, 0x00, 0x31, 0x01}},   // card 0x10002 = 65538, reader 3, 23:01
           2 * 1440 + 8 * 60);           // header count: day 2 08:00
  const auto r = m.Decodificar("VORN");
  EXPECT_TRUE(r.Completo()) << (r.problemas.empty() ? "" : r.problemas[0]);
  EXPECT_EQ(r.lineas, (Lineas{"00000005 02/04/24 09:00 12345 20", "00340025 06/05/24 22:55 12345 20",
                              "00000001 06/05/24 23:00 12345 S2", "00065538 06/05/24 23:01 12345 23"}));
  EXPECT_EQ(m.Decodificar("VRN8").lineas, r.lineas);
}

TEST(DecodificarMemoria, a_wrapped_ring_reads_to_the_last_record_then_from_the_ring_start) {
  struct Familia {
    const char* modelo;
    uint32_t bloque, anillo;
  };
  for (const auto& f : {Familia{"KORA", kBloqueKora, 0xA300}, Familia{"KORAXL", kBloqueKora, 0xD000}}) {
    Modulo m;
    m.Poner(0xFFE8, {0x00, 0x01, 0x00, 0x06});
    m.Poner(0xFFEC, {0x00, 0x02, 0x00, 0x06});
    m.Poner(0xFFF0, {0x00, 0x09, 0x00, 0x06});  // past the last record: never read
    m.Poner(f.anillo, {0x00, 0x03, 0x00, 0x06});
    m.Cabecera(f.bloque, 5, 0xFFE8, f.anillo + 4, 5);
    const auto r = m.Decodificar(f.modelo);
    EXPECT_TRUE(r.Completo()) << f.modelo;
    EXPECT_EQ(r.lineas, (Lineas{"00001 01/05/24 01:36 12345 20", "00002 01/05/24 01:36 12345 20",
                                "00003 01/05/24 01:36 12345 20"}))
        << f.modelo;
  }
  Modulo v;
  v.Poner(0xFFEC, {0x10, 0x27, 0xFF, 0x05});
  v.Poner(kAnilloVorn, {0x07, 0x00, 0x00, 0x01});
  v.Cabecera(kBloqueVorn, 5, 0xFFEC, kAnilloVorn + 4, 5);
  EXPECT_EQ(v.Decodificar("VORN").lineas, Lineas{"00007 06/05/24 22:41 12345 20"});
}

// A VORN's ring may start at 0xD000, as its information block says: the
// walk goes on there past the last record, not at 0xB000, whose memory
// holds what the ring never wrote; pointers before the start given are
// not the ring's.
TEST(DecodificarMemoria, a_vorn_ring_goes_round_at_the_start_the_clock_gives) {
  Modulo v;
  v.Poner(0xFFEC, {0x10, 0x27, 0xFF, 0x05});
  v.Poner(kAnilloVorn, {0x09, 0x00, 0x00, 0x01});  // another layout's record
  v.Poner(0xD000, {0x07, 0x00, 0x00, 0x01});
  v.Cabecera(kBloqueVorn, 5, 0xFFEC, 0xD004, 5);
  const auto alto = v.Decodificar("VORN", kMayo2024, 0xD000);
  EXPECT_TRUE(alto.Completo());
  EXPECT_EQ(alto.inicioAnillo, 0xD000u);
  EXPECT_EQ(alto.lineas, Lineas{"00007 06/05/24 22:41 12345 20"});
  EXPECT_EQ(v.Decodificar("VORN").inicioAnillo, kAnilloVorn);

  v.Cabecera(kBloqueVorn, 5, 0xC000, 0xC004, 5);
  const auto antes = v.Decodificar("VORN", kMayo2024, 0xD000);
  EXPECT_FALSE(antes.punteros.has_value());
  EXPECT_TRUE(antes.lineas.empty());
}

TEST(DecodificarMemoria, year_is_this_year_or_the_one_before_for_a_later_month) {
  struct Caso {
    FechaHora hoy;
    int mes;
    const char* anio;
  };
  const std::vector<Caso> casos = {
      {{2025, 3, 1}, 0x11, "24"}, {{2025, 3, 1}, 0x03, "25"}, {{2025, 3, 1}, 0x02, "25"},
      {{2000, 1, 5}, 0x02, "99"}, {{2000, 1, 5}, 0x01, "00"},
  };
  for (const auto& c : casos) {
    Modulo m;
    m.Anillo(kBloqueKora, kAnilloKora, c.mes, 5, {{0x00, 0x01, 0x00, 0x06}});
    const auto r = m.Decodificar("KORA", c.hoy);
    ASSERT_EQ(r.lineas.size(), 1u) << c.mes;
    EXPECT_EQ(r.lineas[0].substr(12, 2), c.anio) << c.mes << " " << c.hoy.anio;
  }
}

TEST(DecodificarMemoria, punches_of_impossible_dates_are_reported_not_written) {
  Modulo m;
  m.Anillo(kBloqueKora, kAnilloKora, 0x04, 5,
           {{0x00, 0x01, 0x00, 0x01},    // minute 256: day 0
            {0x00, 0x02, 0xB0, 0xAB},    // minute 43952: day 30 of April 12:32, sound
            {0x00, 0x03, 0x80, 0xAE},    // minute 44672: day 31 of April
            {0x00, 0x13, 0xF1, 0x00},    // month 13
            {0x00, 0x04, 0x00, 0x06},
            {0x00, 0x99, 0xF1, 0x00},    // month 0x99: far out
            {0x00, 0x05, 0x00, 0x06},
            {0x00, 0x00, 0xF1, 0x00},    // month 0
            {0x00, 0x06, 0x00, 0x06}});
  const auto r = m.Decodificar("KORA");
  EXPECT_EQ(r.lineas, Lineas{"00002 30/04/24 12:32 12345 20"});
  EXPECT_EQ(r.fichadas, 1);
  EXPECT_EQ(r.cantidadProblemas, 5);
  EXPECT_FALSE(r.Completo());
  EXPECT_NE(r.problemas[0].find("fecha imposible"), std::string::npos) << r.problemas[0];
  // Each rejected punch is kept whole, and the image itself was sound: once
  // the rejected records are filed the module may be erased.
  EXPECT_TRUE(r.ImagenSana());
  ASSERT_EQ(r.rechazados.size(), 5u);
  EXPECT_EQ(r.rechazados[0].direccion, kAnilloKora);
  EXPECT_EQ(r.rechazados[0].bytes, "00010001");
  EXPECT_EQ(LineaRegistroRechazado(r.rechazados[0]).rfind("Memoria del m\xF3" "dulo &HA300: 00010001 - ", 0), 0u);

  // A long minute count that runs past the month is impossible as well.
  Modulo v;
  v.Anillo(kBloqueVorn, kAnilloVorn, 0x05, 5,
           {{0x10, 0x27, 0xFF, 0x05}, {0xFF, 0xFF, 0xFF, 0x05},  // count 65535: day 45
            {0x01, 0x00, 0x00, 0x00}});
  EXPECT_TRUE(v.Decodificar("VORN").lineas.empty());
}

TEST(DecodificarMemoria, a_header_that_does_not_fit_the_ring_decodes_nothing_and_says_so) {
  struct Caso {
    const char* nombre;
    uint32_t inicio, fin;
    int digitos;
  };
  const std::vector<Caso> casos = {
      {"start below the ring", kBloqueKora, kAnilloKora + 8, 5},
      {"end past the ring", kAnilloKora, 0xFFF4, 5},
      {"start at address 0", 0x0000, kAnilloKora + 8, 5},
      {"end at 0xFFFF", kAnilloKora, 0xFFFF, 5},
      {"start off a record boundary", kAnilloKora + 2, kAnilloKora + 8, 5},
      {"no card digits", kAnilloKora, kAnilloKora + 8, 0},
      {"too many card digits", kAnilloKora, kAnilloKora + 8, 200},
  };
  for (const auto& c : casos) {
    Modulo m;
    m.Poner(kAnilloKora, {0x00, 0x01, 0x00, 0x06, 0x00, 0x02, 0x00, 0x06});
    m.Cabecera(kBloqueKora, 5, c.inicio, c.fin, c.digitos);
    const auto r = m.Decodificar("KORA");
    EXPECT_TRUE(r.lineas.empty()) << c.nombre;
    EXPECT_EQ(r.cantidadProblemas, 1) << c.nombre;
    EXPECT_FALSE(r.ImagenSana()) << c.nombre;
  }
}

TEST(DecodificarMemoria, a_short_or_damaged_image_decodes_what_is_sound_and_reports_the_rest) {
  Modulo m;
  // Two records in the first image's ring part, then records across the
  // second image.
  m.Poner(0xBFF8, {0x00, 0x01, 0x00, 0x06, 0x00, 0x02, 0x00, 0x06});
  m.Poner(0xC000, {0x00, 0x03, 0x00, 0x06, 0x00, 0x04, 0x00, 0x06, 0x00, 0x05, 0x00, 0x06});
  m.Cabecera(kBloqueKora, 5, 0xBFF8, 0xC00C, 5);

  // The second image cut in the middle of its second record.
  const auto corta = DecodificarMemoria(ImagenDeHex(m.HexPrimera()), ImagenDeHex(m.HexSegunda().substr(0, 12)),
                                        ModeloDeNombre("KORA"), "12345", kMayo2024);
  EXPECT_EQ(corta.lineas, (Lineas{"00001 01/05/24 01:36 12345 20", "00002 01/05/24 01:36 12345 20",
                                  "00003 01/05/24 01:36 12345 20"}));
  EXPECT_FALSE(corta.Completo());
  EXPECT_FALSE(corta.ImagenSana());

  // An odd count of digits, and a record holding a pair that is not hex:
  // that record is unreadable and the next punch's month or code may be
  // wrong, so it waits for a month record.
  std::string segunda = m.HexSegunda();
  segunda[8] = 'Z';
  segunda += "A";
  Modulo conMes = m;
  const auto danada = DecodificarMemoria(ImagenDeHex(m.HexPrimera()), ImagenDeHex(segunda), ModeloDeNombre("KORA"), "12345",
                                         kMayo2024);
  EXPECT_EQ(danada.lineas, (Lineas{"00001 01/05/24 01:36 12345 20", "00002 01/05/24 01:36 12345 20",
                                   "00003 01/05/24 01:36 12345 20"}));
  EXPECT_EQ(danada.cantidadProblemas, 3);  // the odd digit, the unreadable record, the held punch

  // A month record after the damage sets the month again; the first punch
  // after the damage still waits, since its code may have been lost.
  conMes.Poner(0xC008, {0x00, 0x05, 0xF1, 0x00});
  conMes.Poner(0xC00C, {0x00, 0x05, 0x00, 0x06, 0x00, 0x06, 0x00, 0x06});
  conMes.Cabecera(kBloqueKora, 5, 0xBFF8, 0xC014, 5);
  std::string segunda2 = conMes.HexSegunda();
  segunda2[8] = 'Z';
  const auto reanudada = DecodificarMemoria(ImagenDeHex(conMes.HexPrimera()), ImagenDeHex(segunda2), ModeloDeNombre("KORA"),
                                            "12345", kMayo2024);
  ASSERT_EQ(reanudada.lineas.size(), 4u);
  EXPECT_EQ(reanudada.lineas[3], "00006 01/05/24 01:36 12345 20");
  EXPECT_EQ(reanudada.cantidadProblemas, 2);
  ASSERT_EQ(reanudada.rechazados.size(), 2u);  // the unreadable record and the punch it held back
  EXPECT_EQ(reanudada.rechazados[0].bytes.substr(0, 2), "??");

  // Images that are empty, or nothing but garbage, decode nothing.
  for (const std::string& basura : {std::string(), std::string("zz"), std::string(40000, 'Q')}) {
    const auto r = DecodificarMemoria(ImagenDeHex(basura), ImagenDeHex(basura), ModeloDeNombre("VORN"), "12345", kMayo2024);
    EXPECT_TRUE(r.lineas.empty());
    EXPECT_FALSE(r.Completo());
    EXPECT_FALSE(r.digitosTarjeta.has_value());
  }
}

TEST(DecodificarMemoria, long_records_after_an_unreadable_one_wait_for_a_date_record) {
  Modulo m;
  m.Anillo(kBloqueVorn, kAnilloVorn, 0x05, 5,
           {{0x01, 0x00, 0x00, 0x01},
            {0x00, 0x00, 0x00, 0x00},    // made unreadable below
            {0x02, 0x00, 0x00, 0x01},    // its time is unknown: held back
            {0x10, 0x27, 0xFF, 0x05},
            {0x03, 0x00, 0x00, 0x01}},
           1440);
  std::string primera = m.HexPrimera();
  primera[2 * (kAnilloVorn + 4 - 0x8000)] = 'x';
  const auto r = DecodificarMemoria(ImagenDeHex(primera), ImagenDeHex(m.HexSegunda()), ModeloDeNombre("VORN"), "12345", kMayo2024);
  EXPECT_EQ(r.lineas, (Lineas{"00001 01/05/24 00:01 12345 20", "00003 06/05/24 22:41 12345 20"}));
  EXPECT_EQ(r.cantidadProblemas, 2);
}

TEST(DecodificarMemoria, codes_that_are_not_two_printable_characters_are_reported) {
  Modulo m;
  m.Anillo(kBloqueVorn, kAnilloVorn, 0x05, 5,
           {{0x10, 0x27, 0xFF, 0x05},
            {0x0A, 0x00, 0xF2, 0x00},    // a line feed as a code
            {0x01, 0x00, 0x00, 0x01},    // held back: its code is unknown
            {0x02, 0x00, 0xA0, 0x01},    // reader 10: no two-character code
            {0x03, 0x00, 0x00, 0x01}});  // sound again
  const auto r = m.Decodificar("VORN");
  EXPECT_EQ(r.lineas, Lineas{"00003 06/05/24 22:43 12345 20"});
  EXPECT_EQ(r.cantidadProblemas, 3);
}

TEST(DecodificarMemoria, other_models_decode_nothing_but_the_capture_file_exists) {
  Modulo m;
  m.Anillo(kBloqueKora, kAnilloKora, 5, 5, {{0x00, 0x01, 0x00, 0x06}});
  for (const char* modelo : {"NWC1", "NWL1", "NWM1", "MH", ""}) {
    const auto r = m.Decodificar(modelo);
    EXPECT_FALSE(r.familiaConocida) << modelo;
    EXPECT_TRUE(r.lineas.empty()) << modelo;
    EXPECT_TRUE(r.Completo()) << modelo;
  }
  EntornoPrueba p;
  const auto captura = p.entorno.Archivo("RelojTmp.txt");
  const auto nada = DecodificarMemoria(ImagenDeHex(m.HexPrimera()), ImagenDeHex(m.HexSegunda()), ModeloDeNombre("NWC1"),
                                       "12345", kMayo2024, captura);
  EXPECT_TRUE(nada.agregado);
  EXPECT_TRUE(p.Existe("RelojTmp.txt"));
  EXPECT_EQ(p.Leer("RelojTmp.txt"), "");

  p.Escribir("RelojTmp.txt", "00009 01/05/24 01:00 12345 20\r\n");
  const auto algo = DecodificarMemoria(ImagenDeHex(m.HexPrimera()), ImagenDeHex(m.HexSegunda()), ModeloDeNombre("KORA"),
                                       "12345", kMayo2024, captura);
  EXPECT_TRUE(algo.agregado);
  EXPECT_EQ(p.Leer("RelojTmp.txt"), "00009 01/05/24 01:00 12345 20\r\n00001 01/05/24 01:36 12345 20\r\n");
}

TEST(DecodificarMemoria, raw_byte_images_decode_like_hex_ones_and_a_bad_clock_number_decodes_nothing) {
  Modulo m;
  m.Anillo(kBloqueKora, kAnilloKora, 5, 5, {{0x34, 0x12, 0x2A, 0x3C}});
  const std::string primera(m.memoria.begin(), m.memoria.begin() + 0x4000);
  const std::string segunda(m.memoria.begin() + 0x4000, m.memoria.end());
  const auto r = DecodificarMemoria(ImagenDeBytes(primera), ImagenDeBytes(segunda), ModeloDeNombre("KORA"), "12345", kMayo2024);
  EXPECT_EQ(r.lineas, Lineas{"13330 10/05/24 16:42 12345 20"});
  EXPECT_TRUE(r.Completo());

  for (const char* reloj : {"1234", "123456", "12\n45"}) {
    const auto mal = DecodificarMemoria(ImagenDeBytes(primera), ImagenDeBytes(segunda), ModeloDeNombre("KORA"), reloj, kMayo2024);
    EXPECT_TRUE(mal.lineas.empty()) << reloj;
    EXPECT_FALSE(mal.Completo()) << reloj;
  }
}

// The header block as read again after an erase: its first 16 bytes, the
// end pointer at 12 and the start pointer at 14.
std::string BloqueTras(uint32_t inicio, uint32_t fin) {
  char t[9];
  std::snprintf(t, sizeof t, "%02X%02X%02X%02X", fin & 0xFF, fin >> 8, inicio & 0xFF, inicio >> 8);
  return std::string(24, '0') + t;
}

TEST(EntradasBorradas, the_start_pointer_read_again_tells_which_entries_the_erase_took) {
  Modulo v;  // a date record, two punches, a code record and its punch
  v.Anillo(kBloqueVorn, kAnilloVorn, 0x05, 5,
           {{0x10, 0x27, 0xFF, 0x05}, {0x01, 0x00, 0x00, 0x01}, {0x02, 0x00, 0x00, 0x01},
            {'S', '2', 0xF2, 0x01}, {0x03, 0x00, 0x00, 0x01}});
  const auto dv = v.Decodificar("VORN");
  ASSERT_EQ(dv.orden.size(), 3u);
  Modulo k;  // a ring that wraps: two records at the top, one at the start
  k.Poner(0xFFE8, {0x00, 0x01, 0x00, 0x06});
  k.Poner(0xFFEC, {0x00, 0x02, 0x00, 0x06});
  k.Poner(kAnilloKora, {0x00, 0x03, 0x00, 0x06});
  k.Cabecera(kBloqueKora, 5, 0xFFE8, kAnilloKora + 4, 5);
  const auto dk = k.Decodificar("KORA");
  ASSERT_EQ(dk.orden.size(), 3u);

  struct Caso {
    const char* nombre;
    const ResultadoDecodificacion* dec;
    const char* modelo;
    std::string bloque;
    std::optional<size_t> borradas;
    uint32_t sinLeer = 0;  // records taken beyond the end the image was read up to
  };
  const Caso casos[] = {
      {"nada tomado", &dv, "VORN", BloqueTras(0xB000, 0xB014), 0},
      {"la fecha y la primera", &dv, "VORN", BloqueTras(0xB008, 0xB014), 1},
      {"dos, con fichadas nuevas detras", &dv, "VORN", BloqueTras(0xB00C, 0xB01C), 2},
      {"el codigo de la tercera, no ella", &dv, "VORN", BloqueTras(0xB010, 0xB014), 2},
      {"todas", &dv, "VORN", BloqueTras(0xB014, 0xB014), 3},
      {"mas de lo leido", &dv, "VORN", BloqueTras(0xB018, 0xB018), 3, 1},
      {"mas de lo leido, con otra detras", &dv, "VORN", BloqueTras(0xB01C, 0xB020), 3, 2},
      {"comienzo pasado el fin", &dv, "VORN", BloqueTras(0xB01C, 0xB018), std::nullopt},
      {"fin hacia atras", &dv, "VORN", BloqueTras(0xB008, 0xB010), std::nullopt},
      {"anillo vaciado al comienzo", &dv, "VORN", BloqueTras(0xB000, 0xB000), std::nullopt},
      {"fuera de un registro", &dv, "VORN", BloqueTras(0xB006, 0xB014), std::nullopt},
      {"fuera del anillo", &dv, "VORN", BloqueTras(0x9000, 0xB014), std::nullopt},
      {"bloque corto", &dv, "VORN", BloqueTras(0xB008, 0xB014).substr(2), std::nullopt},
      {"bloque ilegible", &dv, "VORN", "ZZ" + BloqueTras(0xB008, 0xB014).substr(2), std::nullopt},
      {"otro modelo", &dv, "NWC1", BloqueTras(0xB008, 0xB014), std::nullopt},
      {"vuelta: las dos de arriba", &dk, "KORA", BloqueTras(kAnilloKora, kAnilloKora + 4), 2},
      {"vuelta: el fin del ultimo es el comienzo", &dk, "KORA", BloqueTras(0xFFF0, kAnilloKora + 4), 2},
      {"vuelta: una", &dk, "KORA", BloqueTras(0xFFEC, kAnilloKora + 8), 1},
      {"vuelta: mas de lo leido", &dk, "KORA", BloqueTras(kAnilloKora + 8, kAnilloKora + 8), 3, 1},
  };
  for (const Caso& c : casos) {
    const std::optional<BorradoDeImagen> b = EntradasBorradas(*c.dec, ModeloDeNombre(c.modelo), c.bloque);
    ASSERT_EQ(b.has_value(), c.borradas.has_value()) << c.nombre;
    if (!b) continue;
    EXPECT_EQ(b->entradas, *c.borradas) << c.nombre;
    EXPECT_EQ(b->registrosSinLeer, c.sinLeer) << c.nombre;
    EXPECT_EQ(b->desde, c.dec->punteros->fin) << c.nombre;
    EXPECT_EQ(b->hasta, c.sinLeer > 0 ? ImagenDeHex(c.bloque).bytes[14] + ImagenDeHex(c.bloque).bytes[15] * 256u
                                      : c.dec->punteros->fin) << c.nombre;
  }
  ResultadoDecodificacion sinCabecera = dv;
  sinCabecera.punteros.reset();
  EXPECT_EQ(EntradasBorradas(sinCabecera, ModeloDeNombre("VORN"), BloqueTras(0xB008, 0xB014)), std::nullopt);
}

// Records the erase took beyond the image's end, read again from the
// memory: the image with their blocks in place and its end pointer moved
// past them decodes them after the entries it gave, which stay as they
// were. A stretch that wraps reads the top block and the ring's first.
TEST(AmpliarImagen, the_records_read_again_decode_after_the_image_entries) {
  Modulo v;
  v.Anillo(kBloqueVorn, kAnilloVorn, 0x05, 5,
           {{0x10, 0x27, 0xFF, 0x05}, {0x01, 0x00, 0x00, 0x01}, {0x02, 0x00, 0x00, 0x01}});
  const ResultadoDecodificacion antes = v.Decodificar("VORN");
  ASSERT_EQ(antes.orden.size(), 2u);
  ImagenMemoria primera = ImagenDeHex(v.HexPrimera()), segunda = ImagenDeHex(v.HexSegunda());
  // Made after the header was read: a code record and its punch.
  Modulo ahora = v;
  ahora.Poner(0xB00C, {'S', '2', 0xF2, 0x01});
  ahora.Poner(0xB010, {0x04, 0x00, 0x00, 0x01});
  const std::vector<uint32_t> bloques = BloquesDelTramo(ModeloDeNombre("VORN"), 0xB00C, 0xB014);
  ASSERT_EQ(bloques, (std::vector<uint32_t>{0xB000, 0xB010}));
  std::vector<BloqueImagen> leidos;
  for (const uint32_t b : bloques) {
    BloqueImagen l{b, {}};
    for (uint32_t i = 0; i < 16; ++i) l.bytes += static_cast<char>(ahora.memoria[b + i - 0x8000]);
    leidos.push_back(l);
  }
  ASSERT_TRUE(AmpliarImagen(primera, segunda, ModeloDeNombre("VORN"), leidos, 0xB014));
  const ResultadoDecodificacion despues =
      DecodificarMemoria(primera, segunda, ModeloDeNombre("VORN"), "12345", kMayo2024);
  ASSERT_EQ(despues.lineas.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(despues.lineas.begin(), despues.lineas.begin() + 2), antes.lineas);
  EXPECT_NE(despues.lineas[2].find("S2"), std::string::npos) << despues.lineas[2];

  EXPECT_FALSE(AmpliarImagen(primera, segunda, ModeloDeNombre("VORN"), {{0x7FF0, std::string(16, '\0')}}, 0xB014));
  EXPECT_FALSE(AmpliarImagen(primera, segunda, ModeloDeNombre("VORN"), {}, 0xB016));
  EXPECT_EQ(BloquesDelTramo(ModeloDeNombre("KORA"), 0xFFE8, kAnilloKora + 4),
            (std::vector<uint32_t>{0xFFE0, kAnilloKora}));
}

// An earlier read that ended at `corte` leaves its state for what comes
// after: the records from there on, decoded from that state, give what a
// read of the whole ring gives for them (a code still to be given, a month,
// a code record that could not be read, a stretch that goes round the
// ring). The record before the cut is the one the earlier read ended on.
TEST(DecodificarTramo, the_records_after_an_earlier_read_decode_as_a_whole_read_gives_them) {
  struct Caso {
    const char* nombre;
    const char* modelo;
    uint32_t bloque, anillo, inicio;
    std::vector<std::array<int, 4>> registros;
    size_t corte;  // records the earlier read took
  };
  const Caso casos[] = {
      {"codigo pendiente", "VORN", kBloqueVorn, kAnilloVorn, kAnilloVorn,
       {{0x10, 0x27, 0xFF, 0x05}, {0x01, 0x00, 0x00, 0x01}, {'S', '2', 0xF2, 0x01}, {0x02, 0x00, 0x00, 0x01},
        {0x03, 0x00, 0x00, 0x02}},
       3},
      {"codigo ilegible", "VORN", kBloqueVorn, kAnilloVorn, kAnilloVorn,
       {{0x10, 0x27, 0xFF, 0x05}, {0x01, 0x00, 0x00, 0x01}, {0x01, 0x02, 0xF2, 0x01}, {0x02, 0x00, 0x00, 0x01},
        {0x03, 0x00, 0x00, 0x02}},
       3},
      {"mes y vuelta", "KORA", kBloqueKora, kAnilloKora, 0xFFE4,
       {{0x00, 0x11, 0xF1, 0x00}, {0x00, 0x01, 0x00, 0x06}, {0x00, 0x02, 0x00, 0x06}, {0x00, 0x03, 0x00, 0x06},
        {0x00, 0x04, 0x00, 0x06}},
       3},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Modulo m;
    std::vector<uint32_t> direcciones;
    uint32_t d = c.inicio;
    for (const auto& r : c.registros) {
      if (d == 0xFFF0) d = c.anillo;
      direcciones.push_back(d);
      m.Poner(d, {r[0], r[1], r[2], r[3]});
      d += 4;
    }
    const uint32_t fin = d, corte = direcciones[c.corte];
    m.Cabecera(c.bloque, 5, c.inicio, fin, 5, 100);
    const ResultadoDecodificacion entero = m.Decodificar(c.modelo);
    m.Cabecera(c.bloque, 5, c.inicio, corte, 5, 100);
    const ResultadoDecodificacion antes = m.Decodificar(c.modelo);
    const ImagenMemoria primera = ImagenDeHex(m.HexPrimera()), segunda = ImagenDeHex(m.HexSegunda());
    const Modelo modelo = ModeloDeNombre(c.modelo);
    const ResultadoDecodificacion tramo =
        DecodificarTramo(primera, segunda, modelo, "12345", kMayo2024, corte, fin, antes.final);
    ASSERT_EQ(antes.orden.size() + tramo.orden.size(), entero.orden.size());
    for (size_t i = 0; i < tramo.orden.size(); ++i) {
      const auto& t = tramo.orden[i];
      const auto& e = entero.orden[antes.orden.size() + i];
      ASSERT_EQ(t.rechazado, e.rechazado) << i;
      EXPECT_EQ(t.direccion, e.direccion) << i;
      if (t.rechazado)
        EXPECT_EQ(tramo.rechazados[t.indice].bytes, entero.rechazados[e.indice].bytes) << i;
      else
        EXPECT_EQ(tramo.lineas[t.indice], entero.lineas[e.indice]) << i;
    }
    EXPECT_TRUE(tramo.ImagenSana());
    const auto& r = c.registros[c.corte - 1];
    EXPECT_EQ(RegistroAnterior(primera, segunda, modelo, corte),
              std::string({char(r[0]), char(r[1]), char(r[2]), char(r[3])}));
  }
}

}  // namespace
}  // namespace vw
