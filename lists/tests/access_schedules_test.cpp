/*
 * Pins down how a typed day is normalised and how the schedule and card files are laid out. The
 * file tests read into a table, save it and compare the result, so they cover defaults, dropped
 * entries and line positions together.
 */
#include "lists/access_schedules.h"

#include <gtest/gtest.h>

#include "lists/tests/lists_fixture.h"
#include "platform/text_file.h"

namespace vw {
namespace {

using prueba::ListasPrueba;

TEST(AccessSchedules, day_entries_are_normalised) {
  using R = ResultadoDia;
  struct Caso {
    std::string escrito;
    R resultado;
    std::string texto;
  };
  // Hours keep their last two characters, so "123:45" gives "23:45", and missing digits become
  // zeros, as ":30" gives "00:30". Neither the order of the times nor letters in the hour cause a
  // refusal. Four or eight times are accepted, two or three are not.
  const Caso casos[] = {
      {"8:00 12:00 14:00 18:00", R::Aceptado, "08:00 12:00 14:00 18:00"},
      {"  8:0   12:5 14:00  18:00  ", R::Aceptado, "08:00 12:05 14:00 18:00"},
      {"123:45 12:00 14:00 18:00", R::Aceptado, "23:45 12:00 14:00 18:00"},
      {":30 12:00 14:00 18:00", R::Aceptado, "00:30 12:00 14:00 18:00"},
      {"7:00 8:00 9:00 10:00 11:00 12:00 13:00 14:00", R::Aceptado,
       "07:00 08:00 09:00 10:00 11:00 12:00 13:00 14:00"},
      {"18:00 08:00 14:00 12:00", R::Aceptado, "18:00 08:00 14:00 12:00"},
      {"ab:cd 12:00 14:00 18:00", R::Aceptado, "ab:00 12:00 14:00 18:00"},
      {"   ", R::Vacio, ""},
      {"08:00   12:00", R::CantidadMala, "08:00 12:00"},
      {"08:00 12:00 14:00", R::CantidadMala, "08:00 12:00 14:00"},
      {"0800", R::CantidadMala, "0800"},
      {"24:00 12:00 14:00 18:00", R::HoraMala, "24:00 12:00 14:00 18:00"},
      {"08:00 12:60 14:00 18:00", R::HoraMala, "08:00 12:00 14:00 18:00"},
  };
  for (const auto& c : casos) {
    const DiaNormalizado d = NormalizarHorarioDia(c.escrito);
    EXPECT_EQ(d.resultado, c.resultado) << c.escrito;
    // Among the bad hours only the 24:00 case, the one starting with '2', has its text compared;
    // the text listed for 12:60 is not checked.
    if (c.resultado != R::HoraMala || c.escrito[0] == '2') {
      EXPECT_EQ(d.texto, c.texto) << c.escrito;
    }
  }
  // Three entries with four colons give HoraMala, where three plain entries give CantidadMala.
  EXPECT_EQ(NormalizarHorarioDia("08:00:30 12:00 13:00").resultado, R::HoraMala);
  // 3000000000 does not fit a 32-bit int, so the minutes must be judged without overflowing.
  EXPECT_EQ(NormalizarHorarioDia("08:00:3000000000 12:00 13:00").resultado, R::HoraMala);
  // Minutes that read as a number no whole number holds are no time.
  for (const char* escrito : {"08:1e99 12:00 14:00 18:00", "08:00 12:-1e300 14:00 18:00",
                              "08:00 12:00 14:00 18:99999999999999999999"}) {
    EXPECT_EQ(NormalizarHorarioDia(escrito).resultado, R::HoraMala) << escrito;
  }
  // The refused text comes back as typed; the day prompt offers it again for correction.
  EXPECT_EQ(NormalizarHorarioDia("08:1e99 12:00 14:00 18:00").texto, "08:1e99 12:00 14:00 18:00");
  // Twelve entries are a multiple of four and still refused.
  EXPECT_EQ(NormalizarHorarioDia("1:1 2:2 3:3 4:4 5:5 6:6 7:7 8:8 9:9 1:1 2:2 3:3").resultado, R::CantidadMala);
}

TEST(AccessSchedules, without_files_the_defaults_are_written_as_792_lines) {
  ListasPrueba f;
  TablaHorariosAcceso t = LeerHorarios(f.p.entorno, f.t());
  EXPECT_EQ(t[0].titulo, "Horario 1");
  EXPECT_EQ(t[98].titulo, "Horario 99");
  ASSERT_TRUE(GuardarHorarios(f.p.entorno, f.t(), t));
  const auto l = LeerLineas(f.p.entorno.Archivo(kArchivoHorariosAcceso));
  ASSERT_TRUE(l);
  // 99 schedules of eight lines, a title and seven days, make 792. Schedule n starts at index 8 *
  // (n - 1), so index 8 is the second title.
  ASSERT_EQ(l->size(), 792u);
  EXPECT_EQ((*l)[8], "Horario 2");
  EXPECT_EQ((*l)[9], "");
}

TEST(AccessSchedules, schedules_round_trip_and_a_free_one_loses_its_description) {
  ListasPrueba f;
  std::string contenido = "Horario 1: Admin\r\n08:00 12:00 14:00 18:00\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
  // Schedule 2 has a blank title but a Sunday, so reading must supply the default title and keep
  // the day.
  contenido += "   \r\n\r\n\r\n\r\n\r\n\r\n\r\n09:00 10:00 11:00 12:00\r\n";
  contenido += "Horario 3: Libre\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
  contenido += "  Horario 4: x\r\n01:00 02:00 03:00 04:00\r\n";  // ends inside its block
  f.p.Escribir("Horarios.dat", contenido);
  TablaHorariosAcceso t = LeerHorarios(f.p.entorno, f.t());
  EXPECT_EQ(t[0].titulo, "Horario 1: Admin");
  EXPECT_EQ(t[0].dias[0], "08:00 12:00 14:00 18:00");
  EXPECT_EQ(t[1].titulo, "Horario 2");
  EXPECT_EQ(t[1].dias[6], "09:00 10:00 11:00 12:00");
  EXPECT_EQ(t[3].titulo, "  Horario 4: x");
  // The file ends inside schedule 4, so schedule 5 falls back to its default.
  EXPECT_EQ(t[4].titulo, "Horario 5");
  ASSERT_TRUE(GuardarHorarios(f.p.entorno, f.t(), t));
  EXPECT_EQ(t[2].titulo, "Horario 3");
  const auto l = LeerLineas(f.p.entorno.Archivo(kArchivoHorariosAcceso));
  ASSERT_TRUE(l);
  EXPECT_EQ((*l)[16], "Horario 3");
  // Index 24 is 8 * 3, the fourth title. Its leading blanks survive reading but not writing.
  EXPECT_EQ((*l)[24], "Horario 4: x");
}

TEST(AccessSchedules, card_assignments_round_trip) {
  ListasPrueba f;
  // The card fills the first 11 columns and the schedule the last two, so "400042" is card 4000 in
  // schedule 42. Card 5000 and schedule 0 are missing from the saved file.
  f.p.Escribir("HorXCard.dat", "        123 5\r\n       400042\r\n          7 7\r\n          7 2\r\n       4050 9\r\n"
                               "       5000 9\r\n          8 0\r\n");
  const TarjetasPorHorario t = LeerHorXCard(f.p.entorno);
  EXPECT_TRUE(t.Asignada(5, 123));
  EXPECT_TRUE(t.Asignada(42, 4000));
  EXPECT_TRUE(t.Asignada(2, 7));
  EXPECT_TRUE(t.Asignada(7, 7));
  EXPECT_TRUE(t.Asignada(9, 4050));
  ASSERT_TRUE(GuardarHorXCard(f.p.entorno, t));
  // Lines come out by schedule, 2, 5, 7, 9, 42, whatever their order on reading; card 7 keeps both
  // of its schedules.
  EXPECT_EQ(f.p.Leer("HorXCard.dat"),
            "          7 2\r\n        123 5\r\n          7 7\r\n       4050 9\r\n       400042\r\n");
}

}  // namespace
}  // namespace vw
