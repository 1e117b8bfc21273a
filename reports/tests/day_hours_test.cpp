/*
 * Checks what Recalcular derives from a schedule and a day's punches: normal and excess hours, a
 * mark per scheduled punch, cell colours and period totals. No daily file is read: schedule text
 * and punch records are written straight into a sheet, and Recalcular must run after them, because
 * hours and marks are results stored on the sheet. The last tests read the schedule's fixed-width
 * time fields on their own.
 */
#include "reports/day_hours.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/schedule_fields.h"
#include "reports/sheet_marks.h"
#include "reports/tests/report_fixture.h"

namespace vw {
namespace {

using prueba::Dia;
using prueba::Horario;

// Monday to Friday 08:00-12:00 and 13:00-17:00 (8 h), excess tolerance 5,
// module and minimum 00:30, daily maximum 02:00; late and early tolerance 5.
Horario Oficina() {
  Horario h;
  // Index 0 is Monday. Saturday and Sunday get no slot, which the weekend cases depend on.
  for (size_t d = 0; d < 5; ++d) {
    h.franjas[d] = "0800120013001700";
    h.maximos[d] = "0200";
  }
  h.tarde = h.anticipada = h.excedente = "5";
  return h;
}

// Functions, not constants: a day number needs the date library's own
// constants, which may not be set up yet while this file's are.
int64_t Miercoles() { return Dia(7, 3, 2018); }
int64_t Sabado() { return Dia(10, 3, 2018); }

// A sheet of one day with these punches, computed.
Planilla Calcular(const std::string& horario, int64_t dia, const std::vector<std::string>& horas,
                  bool feriado = false) {
  // Holidays are handed over when the grid is built, as a first and last date; one day is a range
  // that starts and ends on itself.
  TablaFeriados feriados;
  if (feriado) feriados.push_back({FechaLarga(dia), FechaLarga(dia), "Feriado"});
  Planilla p = ArmarGrillaPeriodo({dia, dia}, feriados);
  p.HorarioActual = horario;
  // Entry i lands in column i + 1. An empty text leaves that cell without a record, which is how a
  // case puts a gap between punches.
  for (size_t i = 0; i < horas.size(); ++i)
    if (!horas[i].empty()) p.Dia(1).fichadas[i].registro = FechaCorta(dia) + " " + horas[i] + " 00001 20";
  Recalcular(p);
  return p;
}

// The tolerance is added to the time over the schedule, and the sum is cut down to whole modules.
// 8 h 25 gives 25 + 5 = 30, one module, so normal hours fall back to 08:00; 8 h 20 gives 25, no
// module, and the 20 minutes stay in normal. 9 h 10 gives 75, two modules, and the remaining 10
// minutes appear in neither column. 11 h gives 185, six modules or 03:00, which the maximum cuts
// to 02:00.
TEST(ComputarHorasDelDia, normal_and_excess_hours_follow_the_schedule_tolerance_module_and_maximum) {
  Horario sinMaximo = Oficina();
  sinMaximo.maximos.fill("");
  Horario sinModulo = Oficina();
  sinModulo.modulo = "0000";
  struct Caso {
    const char* que;
    std::string horario;
    int64_t dia;
    bool feriado;
    std::vector<std::string> horas;
    // Blank and 00:00 are different results: blank means the day had no such hours, while 00:00
    // means time over the schedule existed but the maximum or the missing module reduced it to
    // nothing.
    std::string normales, excedentes;
  };
  const std::string oficina = Oficina().Registro();
  // Punches pair by column, 1 with 2 and 3 with 4, so a gap or an unreadable time spoils its own
  // pair and not the other. An exit earlier than its entry is taken as the next day: 22:00 to
  // 06:00 is 8 h. In the last case 23:59 and 1:31 make 25:30, and the cell shows 01:30.
  const Caso casos[] = {
      {"7 h", oficina, Miercoles(), false, {"08:00", "12:00", "13:00", "16:00"}, "07:00", ""},
      {"8 h 20: 20 + 5 < 30", oficina, Miercoles(), false, {"08:00", "12:00", "13:00", "17:20"}, "08:20", ""},
      {"8 h 25: 25 + 5 = 30", oficina, Miercoles(), false, {"08:00", "12:00", "13:00", "17:25"}, "08:00", "00:30"},
      {"9 h 10: two modules", oficina, Miercoles(), false, {"08:00", "12:00", "13:00", "18:10"}, "08:00", "01:00"},
      {"11 h: capped", oficina, Miercoles(), false, {"08:00", "12:00", "13:00", "20:00"}, "08:00", "02:00"},
      {"a blank maximum caps to nothing", sinMaximo.Registro(), Miercoles(), false,
       {"08:00", "12:00", "13:00", "20:00"}, "08:00", "00:00"},
      {"Saturday without slot, no cap", oficina, Sabado(), false, {"08:00", "12:00"}, "", "04:00"},
      {"a holiday has no schedule", oficina, Miercoles(), true, {"08:00", "12:00", "13:00", "17:00"}, "", "08:00"},
      {"no module, no excess", sinModulo.Registro(), Miercoles(), false, {"08:00", "12:00", "13:00", "20:00"},
       "08:00", "00:00"},
      {"a pair over midnight", oficina, Miercoles(), false, {"22:00", "06:00"}, "08:00", ""},
      {"a third punch has no partner", oficina, Miercoles(), false, {"08:00", "12:00", "13:00"}, "04:00", ""},
      {"an entry without exit adds nothing", oficina, Miercoles(), false, {"08:00", "", "13:00", "17:00"}, "04:00",
       ""},
      {"an exit that is no time adds nothing", oficina, Miercoles(), false, {"08:00", "12:00", "13:00", "25:10"},
       "04:00", ""},
      {"an entry that is no time adds nothing", oficina, Miercoles(), false, {"08:75", "12:00", "13:00", "17:00"},
       "04:00", ""},
      {"no punches", oficina, Miercoles(), false, {}, "", ""},
      {"24 h and more show the hours beyond whole days", oficina, Sabado(), false,
       {"00:00", "23:59", "00:00", "01:31"}, "", "01:30"},
  };
  for (const auto& c : casos) {
    const Planilla p = Calcular(c.horario, c.dia, c.horas, c.feriado);
    EXPECT_EQ(p.Texto(1, kColumnaNormales), c.normales) << c.que;
    EXPECT_EQ(p.Texto(1, kColumnaExcedentes), c.excedentes) << c.que;
  }
}

TEST(ComputarHorasDelDia, weekend_and_holiday_day_cells_turn_dark_with_white_text) {
  const std::string oficina = Oficina().Registro();
  const Planilla sabado = Calcular(oficina, Sabado(), {"08:00", "12:00"});
  EXPECT_EQ(ColorFondo(sabado, 1, 0), 65793u);
  EXPECT_EQ(ColorTexto(sabado, 1, 0), 0xFFFFFFu);
  const Planilla feriado = Calcular(oficina, Miercoles(), {}, true);
  // Red is the low byte of these colours, so 255 is pure red.
  EXPECT_EQ(ColorFondo(feriado, 1, 0), 255u);
  EXPECT_EQ(ColorTexto(feriado, 1, 0), 0xFFFFFFu);
  // Before any computation a weekend day is light red, a weekday cyan.
  Planilla semana = ArmarGrillaPeriodo({Miercoles(), Sabado()}, {});
  // The grid runs from Wednesday to Saturday, so row 1 is a weekday and row 4 the weekend day. It
  // is deliberately not recalculated, since that would change the weekend colour.
  EXPECT_EQ(ColorFondo(semana, 1, 0), 0xFFFF00u);
  EXPECT_EQ(ColorFondo(semana, 4, 0), 0x8080FFu);
  EXPECT_EQ(ColorTexto(semana, 4, 0), 0u);
}

TEST(ChequearAnormalidades, scheduled_punches_are_marked_missing_late_early_or_justified) {
  const std::string oficina = Oficina().Registro();
  struct Caso {
    const char* que;
    std::vector<std::string> horas;
    bool feriado;
    std::vector<Anomalia> marcas;  // columns 1 to 4
  };
  using A = Anomalia;
  // Entries are checked for lateness and exits for leaving early, and the tolerance itself still
  // counts as on time: 08:05 passes and 08:06 does not, 16:55 passes and 16:54 does not. A holiday
  // loses its schedule for the hours but not for these marks.
  const Caso casos[] = {
      {"no punches", {}, false, {A::Falta, A::Falta, A::Falta, A::Falta}},
      {"within the tolerances", {"08:05", "12:00", "13:00", "16:55"}, false,
       {A::EnHorario, A::EnHorario, A::EnHorario, A::EnHorario}},
      {"one minute past them", {"08:06", "11:54", "13:06", "16:54"}, false,
       {A::FueraDeHorario, A::FueraDeHorario, A::FueraDeHorario, A::FueraDeHorario}},
      {"a holiday is checked against its weekday", {"08:10", "12:00"}, true,
       {A::FueraDeHorario, A::EnHorario, A::Falta, A::Falta}},
      {"a time that is not one is not checked", {"08:75", "12:00", "13:00", "17:00"}, false,
       {A::Ninguna, A::EnHorario, A::EnHorario, A::EnHorario}},
  };
  for (const auto& c : casos) {
    const Planilla p = Calcular(oficina, Miercoles(), c.horas, c.feriado);
    for (size_t i = 0; i < c.marcas.size(); ++i) EXPECT_EQ(p.Dia(1).anomalias[i], c.marcas[i]) << c.que << " " << i;
  }

  // A justified punch is white whatever its time; punches beyond the slot's
  // pairs carry no mark.
  Planilla p = Calcular(oficina, Miercoles(), {"09:30", "12:00", "13:00", "17:00", "18:00"});
  // 09:30 is 90 minutes late and would be marked so without the JS code. The mark was already
  // stored by Calcular, so the sheet has to be computed again after the record changes.
  p.Dia(1).fichadas[0].registro = FechaCorta(Miercoles()) + " 09:30 00001 JS";
  Recalcular(p);
  EXPECT_EQ(p.Dia(1).anomalias[0], Anomalia::Justificada);
  EXPECT_EQ(ColorFondo(p, 1, 1), 0xFFFFFFu);
  EXPECT_TRUE(Subrayada(p, 1, 1));
  EXPECT_EQ(p.Dia(1).anomalias[4], Anomalia::Ninguna);
  EXPECT_EQ(ColorFondo(p, 1, 5), 0x80000018u);
}

TEST(ChequearAnormalidades, a_scheduled_time_left_blank_expects_no_punch) {
  Horario h;
  // Index 2 is Wednesday. The four blanks keep the later times in their positions, so the
  // afternoon entry is still expected.
  h.franjas[2] = "0800    13001700";
  const Planilla p = Calcular(h.Registro(), Miercoles(), {});
  EXPECT_EQ(p.Dia(1).anomalias[0], Anomalia::Falta);
  EXPECT_EQ(p.Dia(1).anomalias[1], Anomalia::Ninguna);
  EXPECT_EQ(p.Dia(1).anomalias[2], Anomalia::Falta);
}

TEST(Sumarizar, totals_keep_every_hour_of_the_period) {
  const int64_t desde = Dia(1, 3, 2018);
  Planilla p = ArmarGrillaPeriodo({desde, desde + 30}, {});
  p.HorarioActual = Oficina().Registro();
  // 22 weekdays of 8 h and one of 8 h 30 worked on a Saturday.
  for (int fila = 1; fila <= p.Filas(); ++fila) {
    const int64_t dia = p.Dia(fila).dia;
    const bool sabado = DiaSemanaLunes(dia) == 6;
    // Of the weekend days, row 3, Saturday 3 March, is the one that gets punches.
    if (DiaSemanaLunes(dia) > 5 && !(sabado && fila == 3)) continue;
    const std::vector<std::string> horas =
        sabado ? std::vector<std::string>{"08:00", "16:30"} : std::vector<std::string>{"08:00", "12:00", "13:00", "17:00"};
    for (size_t i = 0; i < horas.size(); ++i)
      p.Dia(fila).fichadas[i].registro = FechaCorta(dia) + " " + horas[i] + " 00001 20";
  }
  Recalcular(p);
  // 22 times 8 h. Unlike a day's cell, a total does not drop whole days.
  EXPECT_EQ(p.TotalNormal, "176:00");
  // Saturday has no slot, so its whole 8 h 30 is excess: 17 modules of 30 minutes.
  EXPECT_EQ(p.TotalExced, "08:30");
  // A sheet that was never computed has a blank total, not 00:00.
  EXPECT_EQ(ArmarGrillaPeriodo({desde, desde}, {}).TotalNormal, "");
}

// The field's width picks the reading: 0130 is 1 h 30, 90 minutes, the same as a three-character
// 90. Blank fields give 0. Exponents are read as numbers, so 1e9 fits an int and is kept, while
// 9e9 does not and becomes 0.
TEST(GetTV, three_characters_are_minutes_four_are_hours_and_minutes) {
  struct Caso {
    const char* campo;
    int minutos;
  };
  const Caso casos[] = {{"  5", 5}, {" 90", 90}, {"   ", 0}, {"0130", 90}, {"0030", 30}, {"    ", 0}, {"", 0},
                        {"9e9", 0}, {"1e9", 1000000000}};
  for (const auto& c : casos) EXPECT_EQ(GetTV(c.campo), c.minutos) << "'" << c.campo << "'";
}

TEST(Tolerancias, a_tolerance_no_int_holds_counts_as_none) {
  // Positions 265, 268 and 271 of a schedule record.
  std::string horario(281, ' ');
  // Three fields of three characters side by side: 9e9, 15 with a leading blank, and 9e9. Offset
  // 264 is position 265 counted from one. The middle field shows that an oversized neighbour does
  // not affect it.
  horario.replace(264, 9, "9e9 159e9");
  EXPECT_EQ(ToleranciaLlegadaTarde(horario), 0);
  EXPECT_EQ(ToleranciaSalidaAnticipada(horario), 15);
  EXPECT_EQ(ToleranciaExcedente(horario), 0);
  horario.replace(264, 3, " 10");
  EXPECT_EQ(ToleranciaLlegadaTarde(horario), 10);
}

}  // namespace
}  // namespace vw
