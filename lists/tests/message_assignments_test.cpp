/*
 * Checks the fixed-column lines that assign a clock message to a card between two dates, and the
 * save and load built on them. A save takes texts and rows together, closes the gaps left by blank
 * messages, and updates the settings in memory, the ini file and Mensajes.txt; loading sorts the
 * lines back by message number.
 */
#include "lists/message_assignments.h"

#include <gtest/gtest.h>

#include "lists/tests/lists_fixture.h"
#include "platform/text_file.h"

namespace vw {
namespace {

using prueba::ListasPrueba;

TEST(MessageAssignments, line_columns) {
  EXPECT_EQ(LineaAsignacion({"4521", "01/03/2019", "15/03/2019"}, 3),
            "      452101/03/201915/03/2019 3");
  // Ten columns for the card and ten for each date make 30; a space and the unpadded number
  // follow, so 12 gives 33 characters. A longer card keeps its last ten digits.
  EXPECT_EQ(LineaAsignacion({"123", "01/03/2019", "15/03/2019"}, 12).size(), 33u);
  EXPECT_EQ(LineaAsignacion({"12345678901", "01/03/2019", "15/03/2019"}, 5).substr(0, 10), "2345678901");
}

TEST(MessageAssignments, a_save_moves_texts_and_their_rows_down_over_blank_messages) {
  ListasPrueba f;
  f.p.tiempo.FijarFechaHora(FechaHora{2024, 5, 6, 7, 8, 9});
  std::array<std::string, kCantidadMensajes> textos{};
  textos[0] = "  A ";
  textos[1] = "   ";
  textos[2] = "C";
  AsignacionesMensajes filas{};
  filas[0] = {{"1", "01/01/2024", "02/01/2024"}, {"", "01/01/2024", "02/01/2024"}};
  filas[1] = {{"2", "01/01/2024", "02/01/2024"}};
  // C moves from third to second place and card 3 goes with it. Card 4 is dropped for its missing
  // date, and card 2 because its message is blank.
  filas[2] = {{"3", "01/01/2024", "02/01/2024"}, {"4", "", "02/01/2024"}};
  const auto r = GuardarMensajes(f.shell, f.p.entorno, textos, filas);
  ASSERT_TRUE(r.ok) << r.motivo;
  EXPECT_EQ(f.shell.ajustes.MensajesReloj[1], "A");
  EXPECT_EQ(f.shell.ajustes.MensajesReloj[2], "C");
  EXPECT_EQ(f.shell.ajustes.MensajesReloj[3], "");
  EXPECT_EQ(f.shell.ajustes.FechaMensajes, (FechaHora{2024, 5, 6, 7, 8, 9}));
  EXPECT_EQ(f.p.Leer("Mensajes.txt"),
            "         101/01/202402/01/2024 1\r\n         301/01/202402/01/2024 2\r\n");
  const auto ini = LeerLineas(f.p.entorno.Archivo("VornWin.ini"));
  ASSERT_TRUE(ini);
  EXPECT_NE(std::find(ini->begin(), ini->end(), "[Mensajes] 2024/05/06 07:08:09"), ini->end());
  EXPECT_NE(std::find(ini->begin(), ini->end(), "02:C"), ini->end());

  // The array counts from 0 while the file and MensajesReloj count from 1, so message 2 is
  // leidas[1].
  const AsignacionesMensajes leidas = LeerAsignaciones(f.p.entorno);
  EXPECT_EQ(leidas[0], (std::vector<FilaAsignacion>{{"1", "01/01/2024", "02/01/2024"}}));
  EXPECT_EQ(leidas[1], (std::vector<FilaAsignacion>{{"3", "01/01/2024", "02/01/2024"}}));
  EXPECT_TRUE(leidas[2].empty());
}

TEST(MessageAssignments, all_blank_gives_an_empty_file_and_no_texts) {
  ListasPrueba f;
  f.shell.ajustes.MensajesReloj.Fijar(4, "VIEJO");
  ASSERT_TRUE(GuardarMensajes(f.shell, f.p.entorno, {}, {}).ok);
  EXPECT_TRUE(f.p.Existe("Mensajes.txt"));
  EXPECT_EQ(f.p.Leer("Mensajes.txt"), "");
  EXPECT_EQ(f.shell.ajustes.MensajesReloj[4], "");
}

TEST(MessageAssignments, lines_with_a_number_outside_one_to_fifteen_are_passed_over) {
  ListasPrueba f;
  f.p.Escribir("Mensajes.txt", "         101/01/202402/01/2024 16\r\n\r\n         201/01/202402/01/2024 15\r\n");
  const AsignacionesMensajes a = LeerAsignaciones(f.p.entorno);
  int total = 0;
  for (const auto& l : a) total += static_cast<int>(l.size());
  EXPECT_EQ(total, 1);
  EXPECT_EQ(a[14].at(0).tarjeta, "2");
}

}  // namespace
}  // namespace vw
