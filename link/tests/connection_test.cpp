// Connecting and identifying: reuse of open lines, what is sent, and what
// the clock's identification writes into the tables.
#include <gtest/gtest.h>

#include "link/command_engine.h"
#include "link/connection.h"
#include "link/identification.h"
#include "link_fixture.h"

namespace vw {
namespace {

// Checks when connecting reuses, closes or opens a line, and what identification writes into the
// shared state and the configuration record. Two clocks, 00123 and 00456, listen on the line, and
// the address in a frame decides which one answers. Conectar sets the current record before it
// connects, while Identificar works on record 1 directly and needs its line opened first. The
// clocks identify themselves with a "C0" text that names no model, so connecting sends just "A";
// tests that need RelojConectado after such a connection set it by hand.
struct Conexion : EnlacePrueba, ::testing::Test {
  Conexion() {
    reloj.ident = "C006151230" "00123";  // no model: nothing read after "A"
    segundo.ident = "C006151230" "00456";
    relojes.push_back(&segundo);
  }
  bool Conectar(int i) {
    config.RelojActual = i;
    return ConectarEquipo(e, i, cancelar).RespuestaOk;
  }
  // IdentificarEquipo on record 1, its four values as the callers keep them.
  Identificacion Identificar(bool& a, bool& b, std::string& ident, std::string& estadoTxt) {
    Identificacion id = IdentificarEquipo(e, 1, cancelar);
    a = id.okA;
    b = id.okB;
    ident = id.ident.texto;
    estadoTxt = id.estado.texto;
    return id;
  }
  int Aperturas() const { return static_cast<int>(fabrica.aperturas.size()); }
  RelojPrueba segundo{"00456"};
};

TEST_F(Conexion, clocks_sharing_a_serial_line_are_only_identified) {
  RelojSerie(1, "00123", "1");
  RelojSerie(2, "00456", "1");
  ASSERT_TRUE(Conectar(1));
  estado.RelojConectado = 1;  // as a model with memory reads would leave it
  LineaMemoria* linea = Linea();
  ASSERT_TRUE(Conectar(2));
  // Port and speed are the same, so the second clock is reached over the line already open; only
  // its "A" goes out.
  EXPECT_EQ(Aperturas(), 1);
  EXPECT_EQ(Linea(), linea);
  EXPECT_TRUE(linea->Abierta());
  EXPECT_EQ(segundo.comandos, std::vector<std::string>{"A"});
}

TEST_F(Conexion, a_new_serial_line_is_opened_with_a_pause_only_on_the_same_port) {
  RelojSerie(1, "00123", "1", "9600");
  // Same port as record 1 but another speed, which is enough to need a new line; record 3 changes
  // the port instead.
  RelojSerie(2, "00456", "1", "19200");
  RelojSerie(3, "00123", "2", "9600");
  ASSERT_TRUE(Conectar(1));
  estado.RelojConectado = 1;
  int64_t antes = Ms();
  ASSERT_TRUE(Conectar(2));
  EXPECT_EQ(Aperturas(), 2);
  EXPECT_GE(Ms() - antes, 1000 + 500) << "close (0.5 s) and the same-port pause (1 s)";
  estado.RelojConectado = 2;
  antes = Ms();
  ASSERT_TRUE(Conectar(3));
  EXPECT_EQ(Aperturas(), 3);
  // On another port the half second for closing remains, but the one-second pause does not.
  EXPECT_LT(Ms() - antes, 1000);
}

TEST_F(Conexion, a_network_clock_is_always_closed_and_opened_again) {
  RelojRed(1, "00123", "127.0.0.1:5000");
  // Even the same address, port and serial as record 1 do not let the open connection be reused.
  RelojRed(2, "00123", "127.0.0.1:5000");
  ASSERT_TRUE(Conectar(1));
  estado.RelojConectado = 1;
  ASSERT_TRUE(Conectar(2));
  EXPECT_EQ(Aperturas(), 2);
}

TEST_F(Conexion, the_connected_clock_is_not_contacted_again_while_its_line_is_open) {
  RelojSerie(1, "00123");
  Abrir(1);
  estado.RelojConectado = 1;
  EXPECT_TRUE(ConectarEquipo(e, 1, cancelar));
  // The one opening is that of Abrir; connecting added none and sent no "A".
  EXPECT_EQ(Aperturas(), 1);
  EXPECT_TRUE(reloj.comandos.empty());
}

TEST_F(Conexion, a_failed_open_or_identification_leaves_no_clock_connected) {
  RelojSerie(1, "00123");
  fabrica.fallar = true;
  // A leftover value from an earlier connection: the failed opening has to clear it, not just
  // leave it alone.
  estado.RelojConectado = 7;
  EXPECT_FALSE(Conectar(1));
  EXPECT_EQ(estado.RelojConectado, 0);
  fabrica.fallar = false;
  // Now the line opens but the clock does not answer, so the failure comes from the
  // identification.
  reloj.mudo = true;
  EXPECT_FALSE(Conectar(1));
  EXPECT_EQ(estado.RelojConectado, 0);
  EXPECT_FALSE(estado.IdentOk);
}

TEST_F(Conexion, the_identification_letter_sets_the_type_and_whether_b_is_asked) {
  struct Caso {
    const char* ident;
    const char* tipo;
    bool pideB;
  } casos[] = {
      {"A906151230" "00777", "0", true},  {"H806151230" "00777", "1", true},
      {"B306151230" "00777", "1", true},  {"MH06151230" "00777", "1", true},
      {"3806151230" "00777", "0", true},  {"C706151230" "00777", "0", false},
  };
  RelojSerie(1, "00123");
  // Identification writes 00777 into the record, so later frames carry that address. A clock with
  // no address of its own answers both the old and the new one.
  reloj.direccion.clear();
  for (const auto& c : casos) {
    reloj.ident = c.ident;
    reloj.comandos.clear();
    // The type is kept in this field, next to the backslash. Setting it anew for each case keeps
    // the type of the case before from passing for this one's.
    config.ConfiguracionArchivo[1][campo::FormatoRegistro] = "3 9\\ttttt";
    Abrir(1);
    bool a, b;
    std::string ident, estadoTxt;
    Identificar(a, b, ident, estadoTxt);
    ASSERT_TRUE(a && b) << c.ident;
    EXPECT_EQ(GetTipoEquipo(e, 1), c.tipo) << c.ident;
    EXPECT_EQ(reloj.comandos.size(), c.pideB ? 2u : 1u) << c.ident;
    EXPECT_EQ(estadoTxt, c.pideB ? reloj.estado : "");
    EXPECT_EQ(config.ConfiguracionArchivo[1][campo::NumeroSerie], "00777");
    EXPECT_EQ(estado.SerieReloj, "00777");
  }
  config.ConfiguracionArchivo[1][campo::FormatoRegistro] = "sin barra";
  // Without a backslash there is no place for the type: setting it leaves the text as it was, and
  // reading it gives an empty text.
  SetTipoEquipo(e, 1, 'H');
  EXPECT_EQ(config.ConfiguracionArchivo[1][campo::FormatoRegistro], "sin barra");
  EXPECT_EQ(GetTipoEquipo(e, 1), "");
}

TEST_F(Conexion, a_serial_from_the_clock_that_cannot_name_a_file_is_refused) {
  RelojSerie(1, "00123");
  reloj.direccion.clear();
  // The serials hold a slash, a caret and a control character. The last literal is split after
  // \x01 because the digits that follow would otherwise be read as part of the escape.
  for (const char* malo : {"A906151230" "00/..", "A906151230" "0^123", "A906151230" "0\x01" "123"}) {
    reloj.ident = malo;
    Abrir(1);
    bool a, b;
    std::string ident, est;
    const Identificacion id = Identificar(a, b, ident, est);
    EXPECT_FALSE(a || b);
    EXPECT_FALSE(id.resultado);
    EXPECT_EQ(config.ConfiguracionArchivo[1][campo::NumeroSerie], "00123");
    EXPECT_EQ(id.resultado.motivo, MotivoFallo::Identificacion);
  }
}

TEST_F(Conexion, a_module_holding_an_unknown_serial_asks_the_operator) {
  RelojSerie(1, "00123");
  // The "/MODULO" in the location puts the record in module mode, where frames go to 99999 and the
  // identification is read from memory.
  config.ConfiguracionArchivo[1][campo::Ubicacion] = "Planta /MODULO";
  reloj.direccion = "99999";
  // Memory is given in hex. After a leading 00 come 15 bytes of text: 41 39 41 42 up to 4D read
  // "A9ABCDEFGHIJKLM", the identification expected below.
  reloj.Poner(0x1A00, "00" + std::string("41394142434445464748494A4B4C4D") + "00" +
                           "424242424242424242424242424242");
  reloj.Poner(0x1FE0, "3030393939");  // "00999"
  vista.respuestas = {false};
  Abrir(1);
  bool a, b;
  std::string ident, est;
  const Identificacion id = Identificar(a, b, ident, est);
  EXPECT_FALSE(a || b);
  EXPECT_FALSE(id.resultado);
  EXPECT_EQ(config.RelojActual, 1);
  ASSERT_EQ(vista.preguntas.size(), 1u);
  // The literal is split after \xF3 because the "d" is a hex digit and would be taken into the
  // escape.
  EXPECT_EQ(vista.preguntas[0],
            "Este m\xF3" "dulo (00999) no est\xE1 configurado. Desea continuar igualmente");
  // The identification read is handed back even though the operator declined.
  EXPECT_EQ(ident, "A9ABCDEFGHIJKLM");
  EXPECT_TRUE(std::find(reloj.comandos.begin(), reloj.comandos.end(), "A") == reloj.comandos.end());

  vista.respuestas = {true};
  Identificar(a, b, ident, est);
  EXPECT_TRUE(a && b);
  EXPECT_EQ(estado.DireccionModulo, "00999");
  EXPECT_EQ(estado.SerieReloj, "99999");
  EXPECT_EQ(config.ConfiguracionArchivo[1][campo::NumeroSerie], "00123") << "module mode keeps field 1";

  // Once a record holds 00999 the module counts as configured, and the same identification goes
  // through without a question.
  RelojSerie(2, "00999");
  vista.preguntas.clear();
  Identificar(a, b, ident, est);
  EXPECT_TRUE(a && b);
  EXPECT_TRUE(vista.preguntas.empty()) << "a configured serial needs no question";
}

TEST_F(Conexion, per_clock_values_are_read_from_the_saved_record_and_change_nothing_shared) {
  RelojSerie(3, "  123");
  config.ConfiguracionArchivo[3][campo::PorcentajeCacheo] = "abc";
  config.ConfiguracionArchivo[3][campo::ArchivoRegistraciones] = "FICH.TXT";
  estado.SerieReloj = "00777";
  VariablesEquipo v = CargarVariablesEquipo(config, 3);
  EXPECT_EQ(v.SerieReloj, "00123");
  // "abc" counts as zero. A number that is not negative gets a leading space, which "-5" below
  // does not have.
  EXPECT_EQ(v.CacheoReloj, " 0");
  EXPECT_EQ(v.ArchivoFichadas, "FICH.TXT");
  EXPECT_EQ(estado.SerieReloj, "00777") << "the connection's identified serial is not the record's";
  config.ConfiguracionArchivo[3][campo::PorcentajeCacheo] = "-5";
  EXPECT_EQ(CargarVariablesEquipo(config, 3).CacheoReloj, "-5");
  // A record number outside the table gives empty values rather than a failure.
  EXPECT_EQ(CargarVariablesEquipo(config, 9999).SerieReloj, "");
}

}  // namespace
}  // namespace vw
