// Each list format says which of its lines can go to a clock inside a
// command; a reader of the format and the session's send share the rule.
#include "lists/list_line.h"

#include <gtest/gtest.h>

#include <string>

#include "lists/access_schedules.h"
#include "lists/card_list_file.h"
#include "lists/events_file.h"
#include "lists/message_assignments.h"

namespace vw {
namespace {

struct Caso {
  const char* formato;
  DefectoLinea (*regla)(std::string_view);
  std::string linea;
  DefectoLinea defecto;
};

TEST(ListLine, each_format_says_which_lines_a_command_can_carry) {
  using D = DefectoLinea;
  const std::string nul(1, '\0');
  const Caso casos[] = {
      // Card lists: cards of digits, headers "T" and a number.
      {"card", DefectoLineaLista, "000000000123", D::Ninguno},
      {"card", DefectoLineaLista, "  123 ", D::Ninguno},
      {"card", DefectoLineaLista, "", D::Ninguno},  // the card 0, as every reader takes it
      {"card", DefectoLineaLista, "T2", D::Ninguno},
      {"card", DefectoLineaLista, "12\x02" "34", D::CaracterDeControl},
      {"card", DefectoLineaLista, "123" + nul, D::CaracterDeControl},
      {"card", DefectoLineaLista, "12a4", D::NoEsTarjeta},
      {"card", DefectoLineaLista, "\xF1" "4521", D::NoEsTarjeta},
      {"card", DefectoLineaLista, "T", D::EncabezadoIlegible},
      {"card", DefectoLineaLista, "T2\x03", D::EncabezadoIlegible},
      {"card", DefectoLineaLista, "Tabla 2", D::EncabezadoIlegible},
      // Events: a record of up to 8 characters with a time of day.
      {"event", DefectoLineaEvento, "1A080010", D::Ninguno},
      {"event", DefectoLineaEvento, "7L235902", D::Ninguno},
      {"event", DefectoLineaEvento, "1A0800", D::Ninguno},
      {"event", DefectoLineaEvento, "1A259910", D::HoraImposible},
      {"event", DefectoLineaEvento, "1A2400", D::HoraImposible},
      {"event", DefectoLineaEvento, "1Ax80010", D::HoraImposible},
      {"event", DefectoLineaEvento, "1A08", D::NoEsEvento},
      {"event", DefectoLineaEvento, "1A0800100", D::NoEsEvento},
      {"event", DefectoLineaEvento, "1A08\x02" "010", D::CaracterDeControl},
      // Message assignments: two days that exist and a message number.
      {"assignment", DefectoLineaAsignacion, "      452101/03/201915/03/2019 3", D::Ninguno},
      {"assignment", DefectoLineaAsignacion, "      452101/03/201915/03/2019 15", D::Ninguno},
      {"assignment", DefectoLineaAsignacion, "      452101/03/201915/03/2099", D::SinNumeroMensaje},
      {"assignment", DefectoLineaAsignacion, "      452101/03/201915/03/2019 16", D::SinNumeroMensaje},
      {"assignment", DefectoLineaAsignacion, "      452131/02/201915/03/2019 3", D::FechaImposible},
      {"assignment", DefectoLineaAsignacion, "      4521\x03" "1/03/201915/03/2019 3", D::CaracterDeControl},
      // Its card, as a card list's: digits, or no card a clock knows.
      {"assignment", DefectoLineaAsignacion, "     \xF1" "452101/03/201915/03/2019 3", D::NoEsTarjeta},
      {"assignment", DefectoLineaAsignacion, "      45A101/03/201915/03/2019 3", D::NoEsTarjeta},
      // Schedule days: blank or "HH:MM" marks.
      {"schedule day", DefectoDiaHorario, "08:00 12:00 14:00 18:00", D::Ninguno},
      {"schedule day", DefectoDiaHorario, "00:00 23:59 00:00 23:59 00:00 23:59 00:00 23:59", D::Ninguno},
      {"schedule day", DefectoDiaHorario, "25:99 12:00 14:00 18:00", D::HoraImposible},
      {"schedule day", DefectoDiaHorario, "08:00 12:60 14:00 18:00", D::HoraImposible},
      {"schedule day", DefectoDiaHorario, "08:00 12-00 14:00 18:00", D::HoraImposible},
      {"schedule day", DefectoDiaHorario, "08:00 12:00\x02" "14:00 18:00", D::CaracterDeControl},
      // Card schedules: a card of digits and a schedule 1 to 99.
      {"card schedule", DefectoLineaHorXCard, "        123 5", D::Ninguno},
      {"card schedule", DefectoLineaHorXCard, "       400042", D::Ninguno},
      {"card schedule", DefectoLineaHorXCard, "        12x 5", D::NoEsTarjeta},
      {"card schedule", DefectoLineaHorXCard, "       \xF1" "123 5", D::NoEsTarjeta},
      {"card schedule", DefectoLineaHorXCard, "            5", D::NoEsTarjeta},
      {"card schedule", DefectoLineaHorXCard, "        123", D::SinNumeroHorario},
      {"card schedule", DefectoLineaHorXCard, "        123 0", D::SinNumeroHorario},
      {"card schedule", DefectoLineaHorXCard, "        123" + nul + "5", D::CaracterDeControl},
      // Free text (employee and ticket lines): anything but control characters.
      {"free text", DefectoTextoLibre, "1111111111P\xC9REZ, JUAN", D::Ninguno},
      {"free text", DefectoTextoLibre, "1111111111\x7F", D::CaracterDeControl},
      {"free text", DefectoTextoLibre, "1111111111\tJUAN", D::CaracterDeControl},
  };
  for (const Caso& c : casos) EXPECT_EQ(c.regla(c.linea), c.defecto) << c.formato << ": " << c.linea;
}

TEST(ListLine, a_message_number_is_the_one_written_from_column_31) {
  EXPECT_EQ(NumeroDeAsignacion("      452101/03/201915/03/2019 3"), 3);
  EXPECT_EQ(NumeroDeAsignacion("      452101/03/201915/03/2019 12"), 12);
  // Without one, the last characters of the date are no number of it.
  EXPECT_EQ(NumeroDeAsignacion("      452101/03/201915/03/2099"), 0);
  const LineaHorXCard c = LeerLineaHorXCard("        123 5");
  EXPECT_EQ(c.tarjeta, 123u);
  EXPECT_EQ(c.horario, 5);
}

}  // namespace
}  // namespace vw
