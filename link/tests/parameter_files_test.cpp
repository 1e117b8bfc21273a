// Parameter backups, parameter sets, configuration files and the parameter
// read of the parametrization windows.
#include <gtest/gtest.h>

#include "link/connection.h"
#include "link/frame.h"
#include "link/line_control.h"
#include "link/parameter_files.h"
#include "link/parameters.h"
#include "platform/text_file.h"
#include "link_fixture.h"

namespace vw {
namespace {

struct Parametros : EnlacePrueba, ::testing::Test {
  Parametros() {
    RelojSerie(1, "00123");
    // The line is opened here because most tests call the file functions directly, without
    // connecting first.
    Abrir(1);
  }
  // A missing file gives an empty list, so the size checks fail instead of the read.
  std::vector<std::string> Lineas(const char* archivo) {
    return LeerLineas(ep.entorno.Archivo(archivo)).value_or(std::vector<std::string>{});
  }
};

TEST_F(Parametros, backups_hold_the_ranges_of_each_model) {
  // Only this range is given values; the other addresses read as 00.
  reloj.Poner(0x9012, "0102030405060708090A0B0C0D");
  ASSERT_TRUE(GrabarRespaldoParametros(e, 1, "par00123.001", ModeloDeNombre("VORN"), cancelar).ok);
  auto vorn = Lineas("par00123.001");
  ASSERT_EQ(vorn.size(), 9u);
  // A line is the four-digit address followed by the bytes in hex: 00F6 and one byte 00.
  EXPECT_EQ(vorn[0], "00F600");
  EXPECT_EQ(vorn[3], "9012" "0102030405060708090A0B0C0D");

  GrabarRespaldoParametros(e, 1, "par00123.002", ModeloDeNombre("KORA"), cancelar);
  auto kora = Lineas("par00123.002");
  ASSERT_EQ(kora.size(), 8u);
  EXPECT_EQ(kora.back(), "A060" + std::string(10, '0'));

  GrabarRespaldoParametros(e, 1, "par00123.003", ModeloDeNombre("NWL1"), cancelar);
  auto nw = Lineas("par00123.003");
  ASSERT_EQ(nw.size(), 14u);
  // Four address digits and 16 bytes of two digits each make 36.
  for (const auto& l : nw) EXPECT_EQ(l.size(), 36u);
  EXPECT_EQ(nw.back().substr(0, 4), "1FE0");

  GrabarRespaldoParametros(e, 1, "px.bak", ModeloDeNombre("PX"), cancelar);
  GrabarRespaldoParametros(e, 1, "mh.bak", ModeloDeNombre("MH"), cancelar);
  // Three outcomes are kept apart here: PX and MH create no file, while R57, and NWC1 in module
  // mode, leave an empty one.
  EXPECT_FALSE(ep.Existe("px.bak"));
  EXPECT_FALSE(ep.Existe("mh.bak"));
  GrabarRespaldoParametros(e, 1, "r57.bak", ModeloDeNombre("R57"), cancelar);
  EXPECT_TRUE(ep.Existe("r57.bak"));
  EXPECT_EQ(ep.Leer("r57.bak"), "");

  estado.ModoModulo = true;
  GrabarRespaldoParametros(e, 1, "nwmod.bak", ModeloDeNombre("NWC1"), cancelar);
  EXPECT_EQ(ep.Leer("nwmod.bak"), "");
}

// A backup the clock did not give whole is not written: a memory fault
// would write its short line back, and the clock's last whole backup would
// no longer be its newest.
TEST_F(Parametros, a_range_not_read_whole_writes_no_backup) {
  reloj.alComando = [](const std::string& c) -> std::optional<std::string> {
    // A single refused range is enough to give up the whole backup.
    if (c == "99012") return std::string(1, NAK);
    return std::nullopt;
  };
  const ResultadoArchivo r = GrabarRespaldoParametros(e, 1, "par.001", ModeloDeNombre("VORN"), cancelar);
  EXPECT_FALSE(r.ok);
  // The reason must name the range that failed.
  EXPECT_NE(r.motivo.find("9012"), std::string::npos) << r.motivo;
  EXPECT_FALSE(ep.Existe("par.001"));
}

TEST_F(Parametros, parameter_sets_follow_their_list_and_go_back_line_by_line) {
  reloj.Poner(0x00F6, "7F");
  reloj.Poner(0x9000, "010203");
  // After the four address digits comes the number of bytes to read, 1 and 3 here. The comma after
  // a count is ignored and the blank line adds nothing to the result.
  ep.Escribir("ParametrosASalvartipo1.dat", "00F60000000001\r\n90000000000003,\r\n\r\n");
  ASSERT_TRUE(SalvarParametros(e, 1, "S00123.pr1", "ParametrosASalvartipo1.dat", cancelar).ok);
  EXPECT_EQ(ep.Leer("S00123.pr1"), "00F67F\r\n9000010203\r\n");

  EXPECT_FALSE(SalvarParametros(e, 1, "S00123.pr2", "ParametrosASalvartipo2.dat", cancelar).ok);
  EXPECT_TRUE(ep.Existe("S00123.pr2")) << "created empty before the list is opened";

  reloj.comandos.clear();
  // Each command gets a bare ACK or NAK from here, so the writes are only recorded and do not
  // reach the clock's memory.
  reloj.alComando = [&](const std::string& c) -> std::optional<std::string> {
    return std::string(1, c == "W00F67F" ? NAK : ACK);
  };
  ep.Escribir("envio.pr1", "00F67F\r\n9000010203\r\n9A00;BORRAR\r\n");
  ResultadoArchivo r = EnviarParametros(e, 1, "envio.pr1", cancelar);
  // The refused line is sent as many times as the link tries a command, and its failure does not
  // hold back the next line.
  std::vector<std::string> esperados(kIntentosComandoSerie, "W00F67F");
  esperados.push_back("W9000010203");
  EXPECT_EQ(reloj.comandos, esperados)
      << "a refused line gets its frames, then the next line goes; a line that is not hex is not sent";
  // The line that is not hex is counted here but does not make the result a failure.
  EXPECT_EQ(r.itemsOmitidos, 1);
  EXPECT_TRUE(r.ok) << "the last command's result";
  EXPECT_FALSE(EnviarParametros(e, 1, "falta.pr1", cancelar).ok);
}

TEST_F(Parametros, a_byte_count_no_int64_holds_is_held_at_one_range_or_reads_nothing) {
  reloj.Poner(0x00F6, "7F");
  // The counts are -1e300 and 1e300, both outside the range of int64_t, so they must be limited
  // before they are converted.
  ep.Escribir("lista.dat", "00F6-1e300\r\n00F61e300\r\n");
  ASSERT_TRUE(SalvarParametros(e, 1, "S00123.pr1", "lista.dat", cancelar).ok);
  const auto l = Lineas("S00123.pr1");
  ASSERT_EQ(l.size(), 2u);
  // A negative count reads nothing, and the line keeps only its address.
  EXPECT_EQ(l[0], "00F6");
  // The huge count is held at 65536 bytes, which gives 131072 digits after the four of the
  // address.
  EXPECT_EQ(l[1].size(), 4u + 2u * 0x10000) << "one range: 64 KiB";
  EXPECT_EQ(l[1].substr(0, 6), "00F67F");
}

TEST_F(Parametros, a_configuration_file_goes_in_16_byte_writes_from_fff020) {
  ep.Escribir("equipo.mcf", std::string(1000, 'C') + "\r\n");
  // The commands carry six address digits, and the clock must split them there to store the data
  // in the right place.
  reloj.anchoDireccion = 6;
  ResultadoArchivo r = EnviarArchivoMcf(e, 1, "equipo.mcf", cancelar);
  EXPECT_TRUE(r.ok);
  // 1000 digits are 31 writes of 32 and one of 8. The last goes to FFF020 + 31 x 10 hex = FFF210.
  // The line end of the file is not sent.
  ASSERT_EQ(reloj.comandos.size(), 32u);
  EXPECT_EQ(reloj.comandos.front(), "WFFF020" + std::string(32, 'C'));
  EXPECT_EQ(reloj.comandos.back(), "WFFF210" + std::string(8, 'C'));
  EXPECT_EQ(vista.consola.back(), "Comunicacion lograda");
  EXPECT_FALSE(EnviarArchivoMcf(e, 1, "no.mcf", cancelar).ok);
  // The W is not a hex digit, so the file is refused.
  ep.Escribir("malo.mcf", "W0000FF\r\n");
  EXPECT_FALSE(EnviarArchivoMcf(e, 1, "malo.mcf", cancelar).ok);

  ASSERT_TRUE(GrabarArchivoTexto(e, "x.mcf", "ABCD").ok);
  EXPECT_EQ(ep.Leer("x.mcf"), "ABCD\r\n");
}

TEST_F(Parametros, reading_a_vorn_block_gives_the_clock_s_own_values_apart_from_its_record) {
  reloj.ident = "A906151230" "00123";
  // Three bytes of the block are set, each to a value that can be told apart: 32 hex is 50, 05 is
  // 5 and 0A is 10.
  reloj.Poner(0x9000, "32");
  reloj.Poner(0x9000 + 37, "05");
  reloj.Poner(0x9000 + 42, "0A");
  config.RelojActual = 1;
  estado.RelojConectado = 0;
  // Copied before the read, to prove that the record is left as it was.
  const ConfiguracionReloj guardado = config.ConfiguracionArchivo[1];
  const LecturaParametros p = LeerParametrosEquipo(e, 1, true, cancelar);
  EXPECT_TRUE(p.resultado);
  EXPECT_EQ(config.ConfiguracionArchivo[1], guardado) << "a session sends the saved values to the clock";
  // The values read are kept under the record's id, not its position in the table.
  const auto leido = config.LeidosDelReloj.find(config.ConfiguracionArchivo[1].id);
  ASSERT_NE(leido, config.LeidosDelReloj.end());
  EXPECT_EQ(leido->second.cacheo, "50");
  EXPECT_EQ(leido->second.tmef, "5");
  // The ident alone would give 9 digits; the block's 0A takes its place.
  EXPECT_EQ(estado.DigitosTarjeta, 10);
  EXPECT_FALSE(vista.esperaVisible);
  EXPECT_EQ(p.mensaje, textos[273]);
}

TEST_F(Parametros, a_clock_without_a_block_does_not_get_another_clocks_values) {
  // MH sends no parameter block when it is identified, so these old digits would be taken for its
  // own if they were not ignored.
  estado.ParametrosEquipo = std::string(256, 'F');  // left by an earlier clock
  reloj.ident = "MH06151230" "00123";
  config.RelojActual = 1;
  estado.RelojConectado = 0;
  EXPECT_TRUE(LeerParametrosEquipo(e, 1, false, cancelar).resultado);
  EXPECT_TRUE(config.LeidosDelReloj.empty());
}

TEST_F(Parametros, a_failed_connection_is_told_only_when_asked) {
  // A silent clock makes the connection fail by running out of answers.
  reloj.mudo = true;
  config.RelojActual = 1;
  estado.RelojConectado = 0;
  // The third argument asks for the message; without it only the result tells of the failure.
  const LecturaParametros callado = LeerParametrosEquipo(e, 1, false, cancelar);
  EXPECT_FALSE(callado.resultado);
  EXPECT_TRUE(callado.mensaje.empty());
  const LecturaParametros dicho = LeerParametrosEquipo(e, 1, true, cancelar);
  EXPECT_EQ(dicho.mensaje, textos[274] + "\r\n" + textos[275]);
  // The waiting box must be closed on the failed path too.
  EXPECT_FALSE(vista.esperaVisible);
}

TEST_F(Parametros, the_24_bit_models_read_their_block_and_leave_the_box_for_the_console) {
  reloj.ident = "H806151230" "00123";
  config.RelojActual = 1;
  estado.RelojConectado = 0;
  LeerParametrosEquipo(e, 1, true, cancelar);
  EXPECT_EQ(NombreModelo(estado.ModeloReloj), "PX");
  // 128 digits are 64 bytes, four reads of 16, the last of them at FFF030.
  EXPECT_EQ(estado.ParametrosEquipo.size(), 128u);
  // Unlike the VORN read above, this one ends with the waiting box still shown.
  EXPECT_TRUE(vista.esperaVisible);
  EXPECT_EQ(reloj.comandos.back(), "9FFF030");
}

}  // namespace
}  // namespace vw
