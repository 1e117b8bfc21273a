// Clock memory through the link, 16- and 24-bit, and the parameter block,
// its backups and the parameter files, against the simulator's memory on
// each transport.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e_fixture.h"
#include "link/frame.h"
#include "link/monitor_log.h"
#include "link/memory.h"
#include "link/parameter_files.h"
#include "link/parameters.h"
#include "platform/text_file.h"

namespace vw::e2e {
namespace {

// Runs the link's memory and parameter functions against simulated clocks and checks them from
// both ends. Each test builds its own BancoEnlace for the transport under test, so no state passes
// from one test to another. Two things are then compared: the commands the clock received, taken
// from Recibidos, and the bytes in the simulator's memory, read through MemoriaHex without using
// the link. Where commands are compared, their count is noted just before the call, so that the
// traffic of connecting or of earlier steps stays out of the comparison.
class E2eMemoria : public ::testing::TestWithParam<Transporte> {};

// GoogleTest adds this to each test's name, so it has to be different for each transport and hold
// only letters, digits and underscores.
std::string NombreParametro(const ::testing::TestParamInfo<Transporte>& i) { return Nombre(i.param); }

// The commands the clock received from `desde` on, texts only.
std::vector<std::string> Textos(BancoEnlace& b, std::size_t desde, std::string_view serie = "00123") {
  std::vector<std::string> r;
  const auto recibidos = b.Recibidos(serie);
  // `desde` is an earlier size of the same clock's record; if nothing has arrived since, the list
  // comes back empty.
  for (std::size_t i = desde; i < recibidos.size(); ++i) r.push_back(recibidos[i].texto);
  return r;
}

// Makes `n` hex digits, two to a byte. The step of 7 shares no factor with 16, so any 16 digits in
// a row are all different: seed 3 gives 3, A, 1, 8, F, 6 and so on. Different seeds keep two
// blocks written in one test apart.
std::string Digitos(int n, int semilla) {
  static const char* const hex = "0123456789ABCDEF";
  std::string r;
  for (int i = 0; i < n; ++i) r += hex[(i * 7 + semilla) % 16];
  return r;
}

TEST_P(E2eMemoria, sixteen_bit_writes_and_reads_reach_the_clock_memory) {
  BancoEnlace b(GetParam(), {Reloj(sim::Modelo::Vorn)});
  ASSERT_TRUE(b.Listo()) << b.error;
  ASSERT_TRUE(b.Conectar());
  std::size_t desde = b.Recibidos().size();

  // 20 digits at 0x9012: eight bytes, then the last two at 0x901A.
  const std::string datos = Digitos(20, 3);
  EXPECT_TRUE(EscribirMemoria(b.e, 1, 0x9012, datos, b.cancelar));
  EXPECT_EQ(Textos(b, desde), (std::vector<std::string>{"W9012" + datos.substr(0, 16), "W901A" + datos.substr(16)}));
  EXPECT_EQ(b.MemoriaHex("00123", 0x9012, 10), datos);

  // `largo` counts bytes and `comandos` lists the reads expected, one for every 16 bytes begun:
  // 128 bytes take eight, while 5 bytes still take one and the result is cut to 5.
  struct Lectura {
    int64_t direccion;
    int64_t largo;
    std::vector<std::string> comandos;
  };
  const std::vector<Lectura> lecturas = {
      {0x9012, 10, {"99012"}},
      {0xA000 - 0x10000, 5, {"9A000"}},  // a signed 16-bit address sends the same digits
      {0xFFF0, 32, {"9FFF0", "90000"}},  // past 0xFFFF the read goes on at 0
      {0x9000, 128, {"99000", "99010", "99020", "99030", "99040", "99050", "99060", "99070"}},
  };
  for (const auto& l : lecturas) {
    SCOPED_TRACE(l.comandos[0]);
    desde = b.Recibidos().size();
    const LecturaMemoria m = LeerMemoria(b.e, 1, l.direccion, l.largo, b.cancelar);
    const std::string& texto = m.texto;
    const std::string& hex = m.hex;
    EXPECT_TRUE(m.resultado);
    EXPECT_EQ(Textos(b, desde), l.comandos);
    // The mask turns the signed address back into the clock's: 0xA000 - 0x10000 is -24576, and its
    // low 16 bits are 0xA000.
    const auto d = static_cast<uint32_t>(l.direccion & 0xFFFF);
    std::string esperado;
    // Taken byte by byte so that each address wraps by itself: 32 bytes from 0xFFF0 are the 16 up
    // to 0xFFFF and then 0x0000 to 0x000F.
    for (int64_t i = 0; i < l.largo; ++i) esperado += b.MemoriaHex("00123", (d + static_cast<uint32_t>(i)) & 0xFFFF, 1);
    EXPECT_EQ(hex, esperado);
    EXPECT_EQ(texto, BytesDeHex(esperado));
  }
  // The monitor shows each write as it went out.
  const auto salida = b.Monitor("OUT");
  const std::string trama = EscaparMonitor(b.textos, ArmarTramaComando("00123", "W901A" + datos.substr(16)));
  // Searched for anywhere in the log, because the commands of the connection and of the reads are
  // in it too.
  EXPECT_NE(std::find(salida.begin(), salida.end(), trama), salida.end()) << trama;
}

TEST_P(E2eMemoria, twenty_four_bit_writes_and_reads_reach_the_clock_memory) {
  BancoEnlace b(GetParam(), {Reloj(sim::Modelo::Px)});
  ASSERT_TRUE(b.Listo()) << b.error;
  ASSERT_TRUE(b.Conectar());
  std::size_t desde = b.Recibidos().size();

  // 40 digits at 0xFFF000: 16 bytes, then the last 4 at 0xFFF010.
  const std::string corto = Digitos(40, 5);
  // A 24-bit write carries up to 32 digits a command, against 16 digits for EscribirMemoria in the
  // test above.
  EXPECT_TRUE(EscribirMemoria24(b.e, 1, 0xFFF000, corto, b.cancelar));
  EXPECT_EQ(Textos(b, desde),
            (std::vector<std::string>{"WFFF000" + corto.substr(0, 32), "WFFF010" + corto.substr(32)}));

  // 70 digits at 0xFFF020 in three commands, with the console's progress.
  desde = b.Recibidos().size();
  // 35 bytes, sent as 16, 16 and 3. They start beyond 0xFFF013, where the first write ended, so
  // both blocks are still there for the read below.
  const std::string largo = Digitos(70, 9);
  EXPECT_TRUE(EscribirMemoriaLarga(b.e, 1, 0xFFF020, largo, b.cancelar));
  EXPECT_EQ(Textos(b, desde), (std::vector<std::string>{"WFFF020" + largo.substr(0, 32),
                                                       "WFFF030" + largo.substr(32, 32),
                                                       "WFFF040" + largo.substr(64)}));
  ASSERT_FALSE(b.vista.consola.empty());
  // The last progress address is a whole 16-byte step past 0xFFF040, even though the last command
  // carried only 3 bytes.
  EXPECT_EQ(b.vista.consola.back(), "comunicandose  FFF050");

  desde = b.Recibidos().size();
  const LecturaMemoria m = LeerMemoria24(b.e, 1, 0xFFF000, 80, b.cancelar);
  const std::string& hex = m.hex;
  EXPECT_TRUE(m.resultado);
  EXPECT_EQ(Textos(b, desde),
            (std::vector<std::string>{"9FFF000", "9FFF010", "9FFF020", "9FFF030", "9FFF040"}));
  EXPECT_EQ(hex, b.MemoriaHex("00123", 0xFFF000, 80));
  EXPECT_EQ(hex.substr(0, 40), corto);
  // Two digits a byte: 0xFFF020 lies 32 bytes into the block, which is digit 64.
  EXPECT_EQ(hex.substr(64, 70), largo);
}

// The clock's own search percentage and minutes are offered to an open
// clocks editor, never written into the saved record a session sends from.
TEST_P(E2eMemoria, the_parameter_block_fills_protvars_and_the_values_read_of_the_clock) {
  BancoEnlace b(GetParam(), {Reloj(sim::Modelo::Vorn)});
  ASSERT_TRUE(b.Listo()) << b.error;
  // Personnel search 50%, 5 minutes between punches, 10-digit cards.
  ASSERT_TRUE(b.sim.EscribirMemoria("00123", 0x9000, std::string(1, '\x32')));
  ASSERT_TRUE(b.sim.EscribirMemoria("00123", 0x9000 + 37, std::string(1, '\x05')));
  ASSERT_TRUE(b.sim.EscribirMemoria("00123", 0x9000 + 42, std::string(1, '\x0A')));

  // Copied before the read, so that any change to the saved record shows in the comparison below.
  const ConfiguracionReloj guardado = b.config.ConfiguracionArchivo[1];
  // Conectar is not called first: the read has to succeed without it.
  const LecturaParametros p = LeerParametrosEquipo(b.e, 1, true, b.cancelar);
  ASSERT_TRUE(p.resultado);
  EXPECT_EQ(b.estado.ParametrosEquipo, b.MemoriaHex("00123", 0x9000, 128));
  EXPECT_EQ(b.config.ConfiguracionArchivo[1], guardado);
  const int id = b.config.ConfiguracionArchivo[1].id;
  ASSERT_NE(id, 0);
  // The values read are keyed by the record's id, not by the clock's index. The count comes first
  // because indexing a standard map with a missing key would add an empty entry.
  ASSERT_EQ(b.config.LeidosDelReloj.count(id), 1u);
  EXPECT_EQ(b.config.LeidosDelReloj[id].cacheo, "50");
  EXPECT_EQ(b.config.LeidosDelReloj[id].tmef, "5");
  EXPECT_EQ(b.estado.DigitosTarjeta, 10);
  EXPECT_EQ(LeerLineas(b.entorno.Archivo("ProtVars.txt")).value_or(std::vector<std::string>{}),
            std::vector<std::string>{b.estado.ParametrosEquipo});
  // With `true` as third argument the wait is shown once, is gone at the end, and a message comes
  // back; the next test passes `false` and gets neither.
  EXPECT_EQ(b.vista.esperasMostradas, 1);
  EXPECT_FALSE(b.vista.esperaVisible);
  EXPECT_EQ(p.mensaje, b.textos[273]);
}

TEST_P(E2eMemoria, the_parameter_block_of_each_model_is_read_where_the_model_keeps_it) {
  struct Caso {
    sim::Modelo modelo;
    std::string nw;  // the model the parametrization windows already know
    uint32_t direccion;
    std::size_t bytes;
  };
  const std::vector<Caso> casos = {
      {sim::Modelo::Px, "", 0xFFF000, 64},
      {sim::Modelo::R57, "", 0xFFF000, 1024},
      // Only "LO" keeps a model the windows set: the link's rule takes
      // "CO" for a VRN8 and "MO" for an R57.
      {sim::Modelo::Nwl1, "NWL1", 0x1E00, 32},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(sim::NombreModelo(c.modelo)));
    BancoEnlace b(GetParam(), {Reloj(c.modelo)});
    ASSERT_TRUE(b.Listo()) << b.error;
    if (!c.nw.empty()) {
      // Known from before: the open line's state is refreshed, the model kept.
      ASSERT_TRUE(b.Conectar());
      // Set after Conectar, since identification decides the model itself and leaves this one
      // blank. It also leaves RelojConectado at 0 for this clock, so the mark is set by hand as
      // well.
      b.estado.ModeloReloj = ModeloDeNombre(c.nw);
      b.estado.RelojConectado = 1;
    }
    const LecturaParametros p = LeerParametrosEquipo(b.e, 1, false, b.cancelar);
    EXPECT_TRUE(p.resultado);
    EXPECT_EQ(b.estado.ParametrosEquipo, b.MemoriaHex("00123", c.direccion, c.bytes));
    EXPECT_EQ(b.vista.esperasMostradas, 0);
    EXPECT_TRUE(p.mensaje.empty());
  }
}

TEST_P(E2eMemoria, a_backup_holds_each_range_of_the_model_as_the_clock_has_it) {
  struct Caso {
    sim::Modelo modelo;
    std::string modelo_enlace;
    std::vector<std::pair<uint32_t, int>> rangos;  // empty: an empty file; none: no file
    // Tells R57 from PX, which both have no ranges: the first leaves a file without lines, the
    // second no file, and both calls report success.
    bool archivo;
  };
  std::vector<std::pair<uint32_t, int>> nw;
  // The order counts, because the lines of the file are compared in sequence: 0x1D10 comes before
  // 0x1A00.
  for (uint32_t a : {0x1C00u, 0x1C10u, 0x1C20u, 0x1C30u, 0x1C40u, 0x1C50u, 0x1C60u, 0x1C70u, 0x1D10u,
                     0x1A00u, 0x1A10u, 0x1A20u, 0x1A30u, 0x1FE0u})
    nw.push_back({a, 16});
  const std::vector<Caso> casos = {
      {sim::Modelo::Vorn, "VORN",
       {{0x00F6, 1}, {0x9000, 3}, {0x9006, 2}, {0x9012, 13}, {0x9020, 16}, {0x9030, 16}, {0x9040, 16},
        {0x9050, 16}, {0x9060, 4}},
       true},
      {sim::Modelo::Kora, "KORA",
       {{0x00F6, 1}, {0xA000, 3}, {0xA006, 2}, {0xA020, 14}, {0xA030, 16}, {0xA040, 16}, {0xA050, 16},
        {0xA060, 5}},
       true},
      {sim::Modelo::Nwl1, "NWL1", nw, true},
      {sim::Modelo::R57, "R57", {}, true},
      {sim::Modelo::Px, "PX", {}, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modelo_enlace);
    BancoEnlace b(GetParam(), {Reloj(c.modelo)});
    ASSERT_TRUE(b.Listo()) << b.error;
    ASSERT_TRUE(b.Conectar());
    // The model is passed in rather than taken from the connection, which leaves the NWL1 clock's
    // model undecided.
    const ResultadoArchivo r = GrabarRespaldoParametros(b.e, 1, "par00123.001", ModeloDeNombre(c.modelo_enlace), b.cancelar);
    EXPECT_TRUE(r.ok) << r.motivo;
    const auto lineas = LeerLineas(b.entorno.Archivo("par00123.001"));
    ASSERT_EQ(lineas.has_value(), c.archivo);
    if (!c.archivo) continue;
    std::vector<std::string> esperadas;
    for (const auto& [direccion, bytes] : c.rangos) {
      // A line is the address in four digits and the data right behind it, so one byte at 0x00F6
      // makes six characters. The braces build the string from two chars, which keeps the leading
      // zero byte.
      esperadas.push_back(HexDeBytes(std::string{static_cast<char>(direccion >> 8), static_cast<char>(direccion & 0xFF)}) +
                          b.MemoriaHex("00123", direccion, static_cast<std::size_t>(bytes)));
    }
    EXPECT_EQ(*lineas, esperadas);
  }
}

TEST_P(E2eMemoria, a_saved_parameter_set_sent_back_restores_the_memory) {
  BancoEnlace b(GetParam(), {Reloj(sim::Modelo::Vorn)});
  ASSERT_TRUE(b.Listo()) << b.error;
  ASSERT_TRUE(b.Conectar());
  // Each range is a four-digit hex address and a decimal byte count padded to ten columns. A comma
  // separates ranges on one line, yet the saved set has a line for each range.
  ASSERT_TRUE(EscribirLineas(b.entorno.Archivo("ParametrosASalvartipo1.dat"),
                             {"00F6         1", "9012        13,9020        16"}));
  const std::string antes = b.MemoriaHex("00123", 0x9012, 13) + b.MemoriaHex("00123", 0x9020, 16);
  ResultadoArchivo r = SalvarParametros(b.e, 1, "reloj.pr1", "ParametrosASalvartipo1.dat", b.cancelar);
  ASSERT_TRUE(r.ok) << r.motivo;
  const auto set = LeerLineas(b.entorno.Archivo("reloj.pr1"));
  ASSERT_TRUE(set);
  EXPECT_EQ(*set, (std::vector<std::string>{"00F6" + b.MemoriaHex("00123", 0x00F6, 1),
                                            "9012" + b.MemoriaHex("00123", 0x9012, 13),
                                            "9020" + b.MemoriaHex("00123", 0x9020, 16)}));

  // Someone changes the clock; the set puts it back, one "W" per line.
  ASSERT_TRUE(b.sim.EscribirMemoria("00123", 0x9012, std::string(13, '\x11')));
  ASSERT_TRUE(b.sim.EscribirMemoria("00123", 0x9020, std::string(16, '\x22')));
  const std::size_t desde = b.Recibidos().size();
  r = EnviarParametros(b.e, 1, "reloj.pr1", b.cancelar);
  EXPECT_TRUE(r.ok) << r.motivo;
  // A saved line is already address and data, so "W" in front completes the command. Its 13 or 16
  // bytes go out whole, where EscribirMemoria would cut them at eight.
  EXPECT_EQ(Textos(b, desde), (std::vector<std::string>{"W" + (*set)[0], "W" + (*set)[1], "W" + (*set)[2]}));
  EXPECT_EQ(b.MemoriaHex("00123", 0x9012, 13) + b.MemoriaHex("00123", 0x9020, 16), antes);
}

TEST_P(E2eMemoria, a_configuration_file_goes_to_a_24_bit_clock_sixteen_bytes_a_command) {
  BancoEnlace b(GetParam(), {Reloj(sim::Modelo::R57)});
  ASSERT_TRUE(b.Listo()) << b.error;
  ASSERT_TRUE(b.Conectar());
  const std::string mcf = Digitos(1000, 1);
  ASSERT_TRUE(EscribirLineas(b.entorno.Archivo("reloj.mcf"), {mcf}));
  const std::size_t desde = b.Recibidos().size();
  const ResultadoArchivo r = EnviarArchivoMcf(b.e, 1, "reloj.mcf", b.cancelar);
  EXPECT_TRUE(r.ok) << r.motivo;
  const auto textos = Textos(b, desde);
  // 1000 digits are 31 full commands of 32 digits and one of 8. The last address is 0xFFF020 plus
  // 31 times 16, which is 0xFFF210.
  ASSERT_EQ(textos.size(), 32u);
  EXPECT_EQ(textos.front(), "WFFF020" + mcf.substr(0, 32));
  EXPECT_EQ(textos.back(), "WFFF210" + mcf.substr(992));
  EXPECT_EQ(b.vista.consola.back(), "Comunicacion lograda");
  EXPECT_EQ(b.MemoriaHex("00123", 0xFFF020, 500), mcf);
}

INSTANTIATE_TEST_SUITE_P(Transportes, E2eMemoria, ::testing::ValuesIn(TodosLosTransportes()), NombreParametro);

}  // namespace
}  // namespace vw::e2e
