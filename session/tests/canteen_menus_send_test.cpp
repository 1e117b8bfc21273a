// The canteen menus step against the simulator: which menu number each line
// of "Comedor.dat" reaches the clock under.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "session/tests/session_fixture.h"

namespace vw {
namespace {

// The description field the clock holds for every menu number that got a
// line; the others must hold the empty menu.
using Descripciones = std::map<int, std::string>;

Descripciones MenusRecibidos(const std::string& archivo) {
  SesionPrueba p;
  p.Relojes({Reloj(sim::Modelo::Vorn, "00123")}, "8195 0\\ttttt dd/mm/yy hh:mm rrrrr cc");
  p.ep.Escribir("Comedor.dat", archivo);
  p.interruptores.HacerTodo = false;
  p.interruptores.SoloHacer = paso::Menues;
  const ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  const auto menus = p.Datos("00123").menus;
  EXPECT_EQ(menus.size(), 99u);
  const std::string vacio = std::string(16, '0') + std::string(40, ' ');
  Descripciones d;
  for (const auto& [numero, menu] : menus)
    if (menu != vacio) d[numero] = menu.substr(menu.find_first_not_of(' ', 16));
  return d;
}

TEST(CanteenMenusSend, each_line_goes_under_the_number_reached_counting_codes_from_01) {
  const struct {
    const char* nombre;
    const char* archivo;
    Descripciones esperado;
  } casos[] = {
      {"empty file: 99 empty menus", "", {}},
      {"one code", "05  12:00  14:30  ALMUERZO\r\n", {{5, "ALMUERZO"}}},
      {"code 00 is sent as menu 1", "00  12:00  14:30  ALMUERZO\r\n", {{1, "ALMUERZO"}}},
      {"a repeated code takes the next number", "03  12:00  14:30  A\r\n03  20:00  22:00  B\r\n",
       {{3, "A"}, {4, "B"}}},
      {"a lower code after a higher one takes the next number", "07  12:00  14:30  A\r\n02  20:00  22:00  B\r\n",
       {{7, "A"}, {8, "B"}}},
      // The number is read from columns 1-3, so a third digit makes it 100
      // or more: every number before it gets an empty menu.
      {"three digits", "123 12:00  14:30  A\r\n", {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(MenusRecibidos(c.archivo), c.esperado);
  }
}

}  // namespace
}  // namespace vw
