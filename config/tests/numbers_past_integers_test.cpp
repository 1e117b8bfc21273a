// Numbers in the clocks file and in a clock's status answer that no integer
// of their field holds are read as a field with no number is: never as the
// value a conversion would wrap them to.
#include <gtest/gtest.h>

#include "config/clock_identification.h"
#include "config/configured_clock.h"
#include "config/tests/clocks_file_fixture.h"

namespace vw {
namespace {

using prueba::ConArchivo;

TEST(NumerosDemasiadoGrandes, the_clocks_file_gives_no_port_speed_or_options_for_them) {
  struct Caso {
    const char* linea;  // fields 2, 3 and 4, then 12, of one clock
    int puertoSerie, velocidad, puertoRed;
    int64_t opciones;
  };
  const Caso casos[] = {
      {"1^9600^^^^^0^0^P^1^3 0\\ttttt^", 1, 9600, 0, 3},
      {"1^1e10^^^^^0^0^P^1^3 0\\ttttt^", 1, 0, 0, 3},
      {"1e10^9600^^^^^0^0^P^1^3 0\\ttttt^", 0, 9600, 0, 3},
      {"-1e300^ -1e300 ^^^^^0^0^P^1^3 0\\ttttt^", 0, 0, 0, 3},
      {"2147483647^2147483648^^^^^0^0^P^1^3 0\\ttttt^", 2147483647, 0, 0, 3},
      {"IP^9600^127.0.0.1:1e10^^^^0^0^P^1^3 0\\ttttt^", 0, 9600, 0, 3},
      {"IP^9600^127.0.0.1:65536^^^^0^0^P^1^3 0\\ttttt^", 0, 9600, 0, 3},
      {"IP^9600^127.0.0.1:3001^^^^0^0^P^1^3 0\\ttttt^", 0, 9600, 3001, 3},
      {"1^9600^^^^^0^0^P^1^1e300 0\\ttttt^", 1, 9600, 0, 0},
      {"1^9600^^^^^0^0^P^1^-1e300 0\\ttttt^", 1, 9600, 0, 0},
      {"1^9600^^^^^0^0^P^1^9e15 0\\ttttt^", 1, 9600, 0, 9000000000000000},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linea);
    ConArchivo f;
    f.Archivo(std::string("00123^") + c.linea + "\r\n");
    ASSERT_TRUE(LeerConfiguraciones(f.e).leido);
    ASSERT_EQ(f.e.CantConfig, 1);
    const RelojConfigurado r = LeerReloj(f.e.ConfiguracionArchivo[1]);
    EXPECT_EQ(r.destino.puertoSerie, c.puertoSerie);
    EXPECT_EQ(r.destino.velocidad, c.velocidad);
    EXPECT_EQ(r.destino.red.Numero(), c.puertoRed);
    EXPECT_EQ(r.opciones, c.opciones);
    EXPECT_EQ(LeerDestino(f.e.ConfiguracionArchivo[1]).velocidad, c.velocidad);
  }
  // The network address check refuses such a port as it refuses any other.
  EXPECT_FALSE(DireccionRedValida("127.0.0.1:1e10"));
}

TEST(NumerosDemasiadoGrandes, a_status_answer_whose_count_is_no_number_gives_no_count) {
  struct Caso {
    const char* respuesta;
    bool leida;
    int64_t fichadas;
  };
  const Caso casos[] = {
      {"B006140800 0042", true, 42},
      {"B006140800   42", true, 42},
      {"B006140800 9999", true, 9999},
      {"B006140800 9e99", false, 0},
      {"B006140800 1e15", false, 0},
      {"B006140800 -1e9", false, 0},
      {"B006140800 abcd", false, 0},
      {"B006140800     ", false, 0},
      {"B006140800 42  ", false, 0},
      {"B006140800 004", true, 4},  // a status cut short
      {"B006140800", false, 0},
  };
  for (const auto& c : casos) {
    const RespuestaEstado e = LeerEstado(c.respuesta);
    EXPECT_EQ(e.cuentaLeida, c.leida) << c.respuesta;
    EXPECT_EQ(e.fichadas, c.fichadas) << c.respuesta;
    EXPECT_EQ(e.ultimoBorrado, "06140800") << c.respuesta;
  }
}

}  // namespace
}  // namespace vw
