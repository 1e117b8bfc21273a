/*
 * Checks the status-bar messages built from a file of clock serials, where a missing file gives no
 * value and an empty one gives an empty list.
 */
#include "session/restore_list.h"

#include <gtest/gtest.h>

#include "platform/testing/entorno_prueba.h"

namespace vw {
namespace {

TEST(MostrarEquiposARestaurar, one_message_per_serial_or_nothing_without_the_file) {
  EntornoPrueba p;
  TablaTextos textos;
  CargarTextosFijos(textos);
  ASSERT_TRUE(CargarIdioma(textos, kIdiomaEspanol));

  EXPECT_FALSE(MostrarEquiposARestaurar(p.entorno, textos).has_value())
      << "without the file the status-bar list keeps its messages";

  p.Escribir("VornWErr.dat", "");
  EXPECT_EQ(MostrarEquiposARestaurar(p.entorno, textos), std::vector<std::string>{})
      << "an empty file empties the list";

  // Line ends are mixed and a blank line sits between the serials: two messages come out, in file
  // order with leading zeros kept, none for the blank.
  p.Escribir("VornWErr.dat", "01234\r\n\r\n00077\n");
  EXPECT_EQ(MostrarEquiposARestaurar(p.entorno, textos),
            (std::vector<std::string>{"El equipo 01234 necesita restaurarse...",
                                      "El equipo 00077 necesita restaurarse..."}));
}

}  // namespace
}  // namespace vw
