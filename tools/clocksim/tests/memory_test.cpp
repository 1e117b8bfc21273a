// Memory reads and writes, and what the memory map holds, checked with
// small decoders written apart from the simulator, from each format's layout.
#include <gtest/gtest.h>

#include "tools/clocksim/hex.h"
#include "tools/clocksim/tests/pc_side.h"

namespace vw::sim {
namespace {

using prueba::Banco;
using prueba::Reloj;

// Reads `largo` bytes the way the program does: "9" and 4 (or 6) address
// digits, 16 bytes at a time.
std::string Leer(Banco& b, const std::string& serie, uint32_t direccion, size_t largo, int digitos = 4) {
  std::string bytes;
  for (uint32_t a = direccion; bytes.size() < largo; a += 16) {
    const std::string hex = b.pc.Pedir(serie, "9" + HexFijo(a & (digitos == 4 ? 0xFFFF : 0xFFFFFF), digitos), 35);
    if (hex.size() != 32) return {};
    bytes += *BytesDeHex(hex);
  }
  return bytes.substr(0, largo);
}

int Le16(const std::string& b, size_t i) {
  return static_cast<unsigned char>(b[i]) + 256 * static_cast<unsigned char>(b[i + 1]);
}
int Be16(const std::string& b, size_t i) {
  return static_cast<unsigned char>(b[i]) * 256 + static_cast<unsigned char>(b[i + 1]);
}
int U(char c) { return static_cast<unsigned char>(c); }
int DeBcd(int v) { return (v >> 4) * 10 + (v & 0x0F); }

struct Leida {
  uint64_t tarjeta;
  int mes, dia, hora, minuto;
  std::string codigo;
};

// The VORN ring as the ring reader takes it: pointers and month from the
// block at 0x9000, 4-byte records from the transmit pointer to the end.
std::vector<Leida> LeerAnilloVorn(Banco& b, const std::string& serie) {
  const std::string bloque = Leer(b, serie, 0x9000, 128);
  const std::string info = Leer(b, serie, 0x0069, 150);
  const uint32_t inicio = U(info[100]) == 0 ? 0xB000 : 0xD000;
  int mes = DeBcd(U(bloque[3]));
  int contador = Le16(bloque, 16);
  const uint32_t fin = static_cast<uint32_t>(Le16(bloque, 12));
  uint32_t p = static_cast<uint32_t>(Le16(bloque, 14));
  std::string codigo;
  std::vector<Leida> r;
  for (int guardia = 0; p != fin && guardia < 30000; ++guardia) {
    const std::string rec = Leer(b, serie, p, 4);
    const int b0 = U(rec[0]), b1 = U(rec[1]), b2 = U(rec[2]), b3 = U(rec[3]);
    if (b2 == 0xFF) {
      mes = DeBcd(b3);
      contador = b1 * 256 + b0;
    } else if (b2 == 0xF2) {
      codigo = std::string{rec[0], rec[1]};
      contador += b3;
    } else if (b2 < 0xF0) {
      contador += b3;
      const std::string c = codigo.empty() ? "2" + std::to_string(b2 / 16) : codigo;
      r.push_back({static_cast<uint64_t>((b2 % 16) * 65536 + b1 * 256 + b0), mes, contador / 1440,
                   (contador / 60) % 24, contador % 60, c});
      codigo.clear();
    }
    p += 4;
    if (p == fin) break;  // a full ring's end pointer at the top
    if (p > 0xFFEC) p = inicio;
  }
  return r;
}

// The NW ring: control block at 0x1E00 (pointers high byte first), 6-byte
// records in 0x8000-0xFFFF.
std::vector<Leida> LeerAnilloNw(Banco& b, const std::string& serie, int* anioFinal = nullptr) {
  const std::string bloque = Leer(b, serie, 0x1E00, 16);
  const uint32_t fin = static_cast<uint32_t>(Be16(bloque, 1));
  const uint32_t tx = static_cast<uint32_t>(Be16(bloque, 6));
  int anio = DeBcd(U(bloque[3])), mes = DeBcd(U(bloque[4]));
  std::string datos;
  if (fin >= tx) {
    datos = Leer(b, serie, tx, fin - tx);
  } else {
    datos = Leer(b, serie, tx, 0x10000 - tx) + Leer(b, serie, 0x8000, fin - 0x8000);
  }
  static const char* kCodigos[] = {"E1", "X1", "S1", "X2", "E2", "X3", "S2", "X4"};
  std::vector<Leida> r;
  for (size_t i = 0; i + 6 <= datos.size(); i += 6) {
    const int m = U(datos[i + 4]) * 256 + U(datos[i + 5]);
    if (m == 0) {
      anio = DeBcd(U(datos[i + 2]));
      mes = DeBcd(U(datos[i + 3]));
      continue;
    }
    const uint64_t tarjeta = (static_cast<uint64_t>(U(datos[i]) & 0x0F) << 24) | (U(datos[i + 1]) << 16) |
                             (U(datos[i + 2]) << 8) | U(datos[i + 3]);
    r.push_back({tarjeta, mes, m / 1440, (m % 1440) / 60, m % 60, kCodigos[U(datos[i]) >> 5]});
  }
  if (anioFinal) *anioFinal = anio;
  return r;
}

void EsperarIguales(const std::vector<Leida>& leidas, const std::vector<Fichada>& fichadas) {
  ASSERT_EQ(leidas.size(), fichadas.size());
  for (size_t i = 0; i < leidas.size(); ++i) {
    EXPECT_EQ(leidas[i].tarjeta, fichadas[i].tarjeta) << i;
    EXPECT_EQ(leidas[i].mes, fichadas[i].mes) << i;
    EXPECT_EQ(leidas[i].dia, fichadas[i].dia) << i;
    EXPECT_EQ(leidas[i].hora, fichadas[i].hora) << i;
    EXPECT_EQ(leidas[i].minuto, fichadas[i].minuto) << i;
    EXPECT_EQ(leidas[i].codigo, fichadas[i].codigo) << i;
  }
}

TEST(Memory, read_answers_35_characters_with_the_16_bytes_in_hex) {
  Banco b({Reloj(Modelo::Kora, "1")});
  auto i = b.pc.Comando("00001", "9A020");
  ASSERT_EQ(i.acuse, prueba::ACK);
  ASSERT_TRUE(prueba::RespuestaValida(i.respuesta, 35));
  const std::string bloque = *BytesDeHex(prueba::Datos(i.respuesta));
  EXPECT_EQ(U(bloque[0x2A - 0x20]), 5);  // card digits at block byte 0x2A
}

TEST(Memory, address_width_follows_the_model) {
  struct Caso {
    Modelo modelo;
    const char* comando;
    bool acepta;
  };
  const Caso casos[] = {
      {Modelo::Kora, "9A000", true},    {Modelo::Kora, "9FFF000", false}, {Modelo::R57, "9FFF000", true},
      {Modelo::R57, "9F000", true},     {Modelo::Px, "9FFF020", true},    {Modelo::Vorn, "9G000", false},
      {Modelo::Nwl1, "97079", true},
  };
  for (const auto& c : casos) {
    Banco b({Reloj(c.modelo, "1")});
    EXPECT_EQ(b.pc.Comando("00001", c.comando).acuse, c.acepta ? prueba::ACK : prueba::NAK)
        << NombreModelo(c.modelo) << " " << c.comando;
  }
}

TEST(Memory, written_bytes_read_back_and_bad_writes_are_refused) {
  Banco b({Reloj(Modelo::Vorn, "1"), Reloj(Modelo::Px, "2")});
  EXPECT_EQ(b.pc.Comando("00001", "W9040" "0102030405060708").acuse, prueba::ACK);
  EXPECT_EQ(b.pc.Comando("00001", "W9048" "0A0B").acuse, prueba::ACK);
  EXPECT_EQ(HexDeBytes(Leer(b, "00001", 0x9040, 10)), "01020304050607080A0B");
  EXPECT_EQ(b.pc.Comando("00001", "W9040" "123").acuse, prueba::NAK);   // odd digits
  EXPECT_EQ(b.pc.Comando("00001", "W9040" "ZZ").acuse, prueba::NAK);    // not hex
  EXPECT_EQ(b.pc.Comando("00002", "WFFF027" "FF").acuse, prueba::ACK);  // 24-bit address
  EXPECT_EQ(U(Leer(b, "00002", 0xFFF020, 16, 6)[7]), 0xFF);
}

TEST(Memory, clock_time_is_kept_where_each_family_reads_it) {
  Banco b({Reloj(Modelo::Kora, "1"), Reloj(Modelo::Nwc1, "2")});
  // 0x8173: MMDDhhmmss, one digit in the low four bits of each byte.
  std::string digitos;
  for (char c : Leer(b, "00001", 0x8173, 10)) digitos += static_cast<char>('0' + (U(c) & 0x0F));
  EXPECT_EQ(digitos, "0315083000");
  // 0x707B on an NW clock: the same in packed decimal.
  EXPECT_EQ(HexDeBytes(Leer(b, "00002", 0x707B, 5)), "0315083000");
  b.tiempo.Avanzar(61'000);
  EXPECT_EQ(HexDeBytes(Leer(b, "00002", 0x707B, 5)), "0315083101");
}

TEST(Memory, vorn_ring_holds_the_punches_from_the_transmit_pointer_on) {
  Banco b({Reloj(Modelo::Vorn, "1", 30)});
  EsperarIguales(LeerAnilloVorn(b, "00001"), b.Datos("1").fichadas);
}

TEST(Memory, vorn_ring_wraps_past_its_top_and_may_sit_high) {
  ConfiguracionReloj bajo = Reloj(Modelo::Vorn, "1", 25);
  bajo.punteroTransmision = 0xFFE0;  // four records before the top
  ConfiguracionReloj alto = Reloj(Modelo::Vrn8, "2", 25);
  alto.anilloAlto = true;
  alto.punteroTransmision = 0xFFD0;
  Banco b({bajo, alto});
  const std::string bloque = Leer(b, "00001", 0x9000, 128);
  EXPECT_LT(Le16(bloque, 12), 0xFFE0);  // the end pointer has gone round
  EsperarIguales(LeerAnilloVorn(b, "00001"), b.Datos("1").fichadas);
  EsperarIguales(LeerAnilloVorn(b, "00002"), b.Datos("2").fichadas);
  EXPECT_GE(Le16(Leer(b, "00002", 0x9000, 128), 12), 0xD000);
}

// A ring laid out again at the other start, the memory kept: the
// information block says where it starts now, the punches held lie from
// the new transmit pointer on, and what the old layout wrote is still
// where it was. The fault does the same right after the command it names.
TEST(Memory, vorn_ring_laid_out_again_keeps_the_memory_and_moves_the_punches) {
  ConfiguracionReloj c = Reloj(Modelo::Vorn, "1", 10);
  c.fallasIniciales.reubicarTras = "B";
  ConfiguracionReloj otro = Reloj(Modelo::Vorn, "2", 10);
  otro.anilloAlto = true;
  Banco b({c, otro});
  const std::string antes = Leer(b, "00001", 0xB000, 40);
  EXPECT_EQ(b.pc.Pedir("00001", "B", 18).size(), 15u);
  EXPECT_EQ(U(Leer(b, "00001", 0x0069, 150)[100]), 1);
  const std::string bloque = Leer(b, "00001", 0x9000, 128);
  EXPECT_EQ(Le16(bloque, 14), 0xD000);
  EXPECT_EQ(Leer(b, "00001", 0xB000, 40), antes);
  EsperarIguales(LeerAnilloVorn(b, "00001"), b.Datos("1").fichadas);

  ASSERT_TRUE(b.sim.ConReloj("00002", [](RelojSimulado& r) { ASSERT_TRUE(r.ReubicarAnillo(0xB000, 0xC000)); }));
  EXPECT_EQ(U(Leer(b, "00002", 0x0069, 150)[100]), 0);
  EXPECT_EQ(Le16(Leer(b, "00002", 0x9000, 128), 14), 0xC000);
  EsperarIguales(LeerAnilloVorn(b, "00002"), b.Datos("2").fichadas);
  ASSERT_TRUE(b.sim.ConReloj("00002", [](RelojSimulado& r) {
    EXPECT_FALSE(r.ReubicarAnillo(0xC000));          // no start the clock has
    EXPECT_FALSE(r.ReubicarAnillo(0xD000, 0xC000));  // a pointer before the ring
  }));
}

// A ring written round before: past the punches it holds, its memory
// holds an earlier round's records up to the top, punches of a year and
// more before, which a reader walking on from the end pointer finds. A
// memory cleared (the fault, right after the command it names): the ring
// all zeros, its pointers at its start, no punch held.
TEST(Memory, a_ring_written_round_before_and_a_cleared_memory) {
  ConfiguracionReloj c = Reloj(Modelo::Vorn, "1", 10);
  c.anilloUsado = true;
  c.fallasIniciales.borrarMemoriaTras = "B";
  Banco b({c});
  EsperarIguales(LeerAnilloVorn(b, "00001"), b.Datos("1").fichadas);
  const std::string bloque = Leer(b, "00001", 0x9000, 128);
  const uint32_t fin = static_cast<uint32_t>(Le16(bloque, 12));
  const std::string resto = Leer(b, "00001", fin, 0xFFF0 - fin);
  size_t ceros = 0, libres = 0, fechas = 0;
  for (size_t i = 0; i + 4 <= resto.size(); i += 4) {
    const std::string rec = resto.substr(i, 4);
    ceros += rec == std::string(4, '\0');
    libres += rec == std::string(4, '\xFF');
    fechas += U(rec[2]) == 0xFF;
  }
  EXPECT_EQ(ceros + libres, 0u);
  EXPECT_GT(fechas, 0u);  // the earlier round's date records

  EXPECT_EQ(b.pc.Pedir("00001", "B", 18).size(), 15u);
  EXPECT_TRUE(b.Datos("1").fichadas.empty());
  const std::string borrado = Leer(b, "00001", 0x9000, 128);
  EXPECT_EQ(Le16(borrado, 12), 0xB000);
  EXPECT_EQ(Le16(borrado, 14), 0xB000);
  for (const uint32_t a : {0xB000u, 0xD800u, 0xFFB0u}) EXPECT_EQ(Leer(b, "00001", a, 64), std::string(64, '\0'));
}

// More punches than the ring holds: one record stays free, unless the
// clock fills its ring whole, which it can from the ring's start only: the
// end pointer then stays at the top.
TEST(Memory, vorn_ring_filled_whole_leaves_its_end_pointer_at_the_top) {
  for (bool entero : {false, true}) {
    SCOPED_TRACE(entero);
    ConfiguracionReloj c = Reloj(Modelo::Vorn, "1", 4000);
    c.anilloAlto = true;
    c.anilloEntero = entero;
    Banco b({c});
    const std::string bloque = Leer(b, "00001", 0x9000, 128);
    EXPECT_EQ(Le16(bloque, 14), 0xD000);
    EXPECT_EQ(Le16(bloque, 12), entero ? 0xFFF0 : 0xFFEC);
    EXPECT_LT(b.Datos("1").fichadas.size(), 4000u);
    EsperarIguales(LeerAnilloVorn(b, "00001"), b.Datos("1").fichadas);
  }
}

TEST(Memory, nw_ring_holds_6_byte_records_and_wraps_at_ffff) {
  ConfiguracionReloj c = Reloj(Modelo::Nwm1, "9", 40);
  c.punteroTransmision = 0xFFF4;
  Banco b({c});
  EsperarIguales(LeerAnilloNw(b, "00009"), b.Datos("9").fichadas);
  // The block's last byte checks the first fifteen, seed 0x55.
  const std::string bloque = Leer(b, "00009", 0x1E00, 16);
  int suma = 0x55;
  for (int i = 0; i < 15; ++i) suma ^= U(bloque[static_cast<size_t>(i)]);
  EXPECT_EQ(U(bloque[15]), suma);
}

TEST(Memory, kora_short_record_is_laid_as_the_module_decoder_reads_it) {
  // Card 13330 on day 10 at 16:42 with code 20: 0x34 0x12 0x2A 0x3C.
  Banco b({Reloj(Modelo::Kora, "1")});
  ASSERT_TRUE(b.sim.AgregarFichada("1", Fichada{13330, 2024, 3, 10, 16, 42, "20"}));
  ASSERT_TRUE(b.sim.AgregarFichada("1", Fichada{13330, 2024, 3, 10, 16, 42, "21"}));
  const std::string bloque = Leer(b, "00001", 0xA000, 16);
  const uint32_t tx = static_cast<uint32_t>(Le16(bloque, 14));
  EXPECT_EQ(tx, 0xA300u);
  EXPECT_EQ(Le16(bloque, 12), 0xA308);
  EXPECT_EQ(HexDeBytes(Leer(b, "00001", tx, 8)), "34122A3C" "B4122A3C");
}

TEST(Memory, reads_that_pass_the_top_go_on_at_zero) {
  Banco b({Reloj(Modelo::Kora, "1")});
  b.sim.EscribirMemoria("1", 0x0000, "\x11\x22");
  EXPECT_EQ(HexDeBytes(Leer(b, "00001", 0xFFF8, 16).substr(8, 2)), "1122");
}

}  // namespace
}  // namespace vw::sim
