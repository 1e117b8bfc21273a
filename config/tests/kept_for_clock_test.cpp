// Whose something kept for a clock's serial under a line is, and which
// clocks an edit of the clocks file moved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/kept_for_clock.h"

namespace vw {
namespace {

TEST(LoGuardado, whose_it_is_follows_the_line_it_was_kept_under) {
  const std::vector<std::string> ninguna, otra = {"L2"};
  struct Caso {
    const char* guardadoEn;
    const std::vector<std::string>& otras;
    DeQuienEs esperado;
  };
  const Caso casos[] = {
      {"L1", ninguna, DeQuienEs::DeSuLinea},    {"L1", otra, DeQuienEs::DeSuLinea},
      {"L2", otra, DeQuienEs::DeOtro},          {"L9", otra, DeQuienEs::Incierto},
      {"", otra, DeQuienEs::Incierto},          {"L9", ninguna, DeQuienEs::SoloConSuSerie},
      {"", ninguna, DeQuienEs::SoloConSuSerie},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(DeQuienEsLoGuardado(c.guardadoEn, "L1", c.otras), c.esperado) << c.guardadoEn << " " << c.otras.size();
}

ConfiguracionReloj Registro(const std::string& serie, const std::string& puerto, const std::string& telefono,
                            int lugar) {
  ConfiguracionReloj r = ConfiguracionNueva();
  r[campo::NumeroSerie] = serie;
  r[campo::Puerto] = puerto;
  r[campo::Telefono] = telefono;
  r.lineaEnArchivo = lugar;
  return r;
}

// The table as the file gave it, and as the editor leaves it: the first
// clock moved to another address, the second and third swapped their ports,
// the fourth given another serial, the fifth (serial not known yet) moved,
// the sixth renamed on its line, a seventh added.
TEST(LoGuardado, the_clocks_moved_are_those_the_file_gave_on_another_line_with_their_serial) {
  TablaRelojes antes, despues;
  antes[1] = Registro("00888", "IP", "127.0.0.2:3001", 1);
  antes[2] = Registro("00300", "1", "", 2);
  antes[3] = Registro("00300", "2", "", 3);
  antes[4] = Registro("00400", "3", "", 4);
  antes[5] = Registro("_____", "4", "", 5);
  antes[6] = Registro("00600", "5", "", 6);
  // Deleting a clock moves the records after it up: the place in the file
  // tells each, not the index.
  despues[1] = Registro("00888", "IP", "127.0.0.7:3001", 1);
  despues[2] = Registro("00300", "2", "", 2);
  despues[3] = Registro("00300", "1", "", 3);
  despues[4] = Registro("00401", "9", "", 4);
  despues[5] = Registro("_____", "8", "", 5);
  despues[6] = Registro("00600", "5", "", 6);
  despues[7] = Registro("00888", "7", "", 0);
  antes[6][campo::Ubicacion] = "Almacen";
  despues[6][campo::Ubicacion] = " Deposito ";
  const std::vector<CambioDeLinea> cambios = CambiosDeLinea(antes, despues, 7);
  EXPECT_EQ(cambios, (std::vector<CambioDeLinea>{{"00888", "IP^9600^127.0.0.2:3001", "IP^9600^127.0.0.7:3001"},
                                                 {"00300", "1^9600^", "2^9600^"},
                                                 {"00300", "2^9600^", "1^9600^"},
                                                 {"00600", "5^9600^", "5^9600^", "Almacen", "Deposito"}}));
  // The swap is made at once: each clock's old line goes to its new one.
  EXPECT_EQ(LineaMudada(cambios, "00300", "1^9600^"), std::optional<std::string>("2^9600^"));
  EXPECT_EQ(LineaMudada(cambios, "00300", "2^9600^"), std::optional<std::string>("1^9600^"));
  EXPECT_EQ(LineaMudada(cambios, "00301", "1^9600^"), std::nullopt);
  EXPECT_EQ(LineaMudada(cambios, "00600", "5^9600^"), std::nullopt) << "renamed, it stays on its line";
  EXPECT_EQ(LineaMudada(cambios, " 00888", "IP^9600^127.0.0.2:3001"),
            std::optional<std::string>("IP^9600^127.0.0.7:3001"));
}

}  // namespace
}  // namespace vw
