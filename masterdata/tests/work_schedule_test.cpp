/*
 * Pins down the fixed-width line a schedule is packed into, the check that refuses a screen or
 * completes it, and the table in which reports look up a code. CheckSiFaltaAlgo works on the
 * screen it is given and adds defaults just when nothing is missing, so a test that expects
 * defaults in the line runs it before GuardeHorario. The refusal cases start from one complete
 * week and spoil it in one place each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "masterdata/schedule_table.h"
#include "masterdata/work_schedule.h"
#include "platform/runtime.h"
#include "platform/testing/entorno_prueba.h"

namespace vw {
namespace {

// Monday to Friday 08:00-12:00 and 13:00-17:00.
PantallaHorario Administrativo() {
  PantallaHorario p;
  p.DescriHorario = "Administrativo";
  p.CodeHorario = "ADM";
  const char* horas[] = {"08", "00", "12", "00", "13", "00", "17", "00"};
  // Each day takes eight boxes, so Tuesday's first exit starts at 1 * 8 + 2 = 10. Boxes 40 to 55,
  // the weekend, stay empty.
  for (int dia = 0; dia < 5; ++dia)
    for (int i = 0; i < 8; ++i) p.Horafich[static_cast<size_t>(dia * 8 + i)] = horas[i];
  return p;
}

TEST(HorarioPresentismo, the_office_schedule_is_packed_into_281_characters_with_its_defaults) {
  PantallaHorario p = Administrativo();
  // More than a precondition: this call fills in the tolerances and extra times that end the
  // expected line.
  ASSERT_TRUE(CheckSiFaltaAlgo(p).Valido());
  const std::string linea = GuardeHorario(p);
  // The description takes 30 columns, here 14 letters and 16 blanks, and the code takes 10.
  std::string esperado = "Administrativo" + std::string(16, ' ') + "ADM" + std::string(7, ' ');
  for (int dia = 0; dia < 5; ++dia) esperado += "0800120013001700";
  // After 40 columns of heading and 80 of weekdays come 32 for the empty weekend, 112 for the
  // extra boxes, 9 for three tolerances and 8 for two extra times: 281 in all.
  esperado += std::string(32, ' ') + std::string(112, ' ') + "  0  0  0" + "0030" + "0030";
  EXPECT_EQ(linea, esperado);
  EXPECT_EQ(linea.size(), 281u);
  // Unpacked and packed again, the line is the same.
  EXPECT_EQ(GuardeHorario(DisplayHorario(linea)), linea);
  EXPECT_EQ(CodigoHorario(linea), "ADM");
}

TEST(HorarioPresentismo, fields_are_packed_in_their_widths) {
  PantallaHorario p;
  p.Horafich[0] = "7";   // one digit gets its zero
  p.Horafich[2] = "08";  // hours with empty minutes: minutes stay blank
  // Tolerances are set to the right in three columns each, without zeros in front.
  p.Tole = {"15", "999", "5"};
  p.ExtraTole = {"1", "", "", "45"};
  const std::string r = GuardeHorario(p);
  // The times start at column 40, after the description and the code, with two columns to a box.
  EXPECT_EQ(r.substr(40, 8), "07  08  ");
  // Two groups of 56 boxes at two columns each put the tolerances at 40 + 112 + 112 = 264.
  EXPECT_EQ(r.substr(264, 9), " 15999  5");
  EXPECT_EQ(r.substr(273, 8), "01    45");
  // A short line shows empty fields for the columns it lacks.
  const PantallaHorario corto = DisplayHorario(std::string(30, 'D') + "COD       0800");
  EXPECT_EQ(corto.CodeHorario, "COD");
  EXPECT_EQ(corto.Horafich[0], "08");
  EXPECT_EQ(corto.Horafich[1], "00");
  EXPECT_EQ(corto.Horafich[2], "");
  EXPECT_EQ(corto.Tole[0], "");
}

TEST(HorarioPresentismo, a_schedule_is_refused_for_the_first_thing_it_lacks) {
  struct Caso {
    const char* nombre;
    void (*cambio)(PantallaHorario&);
    FaltaHorario falta;
    // Compared just when the focus goes to a time box; for the other refusals the 0 is a filler.
    int indice;
  };
  const std::vector<Caso> casos = {
      {"no description nor code", [](PantallaHorario& p) { p.DescriHorario = p.CodeHorario = ""; },
       FaltaHorario::Descripcion, 0},
      {"no code", [](PantallaHorario& p) { p.CodeHorario = ""; }, FaltaHorario::Codigo, 0},
      {"no time", [](PantallaHorario& p) { p.Horafich = {}; }, FaltaHorario::NingunaFichada, 0},
      {"hours without minutes", [](PantallaHorario& p) { p.Horafich[8 + 3] = ""; },
       FaltaHorario::HoraIncompleta, 8 + 3},
      {"minutes without hours", [](PantallaHorario& p) { p.Horafich[16 + 4] = ""; },
       FaltaHorario::HoraIncompleta, 16 + 4},
      {"an entry without its exit",
       [](PantallaHorario& p) { p.Horafich[6] = p.Horafich[7] = ""; }, FaltaHorario::ParIncompleto, 6},
      {"an exit without its entry",
       [](PantallaHorario& p) { p.Horafich[0] = p.Horafich[1] = ""; }, FaltaHorario::ParIncompleto, 0},
  };
  // The index names the box to fill. An incomplete time gives its empty half, and an incomplete
  // pair gives the hours box of the missing time: 6 for the exit, 0 for the entry.
  for (const auto& c : casos) {
    PantallaHorario p = Administrativo();
    c.cambio(p);
    const PantallaHorario antes = p;
    const VerificacionHorario v = CheckSiFaltaAlgo(p);
    EXPECT_EQ(v.falta, c.falta) << c.nombre;
    if (v.foco == CampoHorario::Fichada) {
      EXPECT_EQ(v.indice, c.indice) << c.nombre;
    }
    EXPECT_EQ(p, antes) << c.nombre << ": a refused schedule gets no defaults";
    EXPECT_FALSE(TextoFaltaHorario(v, 0).empty());
  }
  PantallaHorario p = Administrativo();
  p.Horafich[0] = p.Horafich[1] = "";
  EXPECT_EQ(TextoFaltaHorario(CheckSiFaltaAlgo(p), 0),
            "Lunes: tiene una entrada sin salida o una salida sin entrada");
  // Monday's entry is still missing, so this also shows that the description is checked before the
  // times.
  p.DescriHorario = "";
  EXPECT_EQ(TextoFaltaHorario(CheckSiFaltaAlgo(p), 0), "Falta la descripci\xF3n del horario");

  // The second pair alone is a whole pair.
  PantallaHorario tarde = Administrativo();
  // Clears Monday's 08:00 to 12:00 and leaves 13:00 to 17:00.
  for (int i = 0; i < 4; ++i) tarde.Horafich[static_cast<size_t>(i)] = "";
  EXPECT_TRUE(CheckSiFaltaAlgo(tarde).Valido());
}

TEST(HorarioPresentismo, defaults_complete_only_what_is_empty) {
  PantallaHorario p = Administrativo();
  p.Tole = {"5", "", ""};
  // A half-filled module stays as it is; the empty minimum copies it.
  p.ExtraTole = {"01", "", "", ""};
  ASSERT_TRUE(CheckSiFaltaAlgo(p).Valido());
  // Tolerances are completed one by one: the typed 5 stays and the two empty ones become 0.
  EXPECT_EQ(p.Tole, (std::array<std::string, 3>{"5", "0", "0"}));
  EXPECT_EQ(p.ExtraTole, (std::array<std::string, 4>{"01", "", "01", ""}));
  // The reverse case: the wholly empty module gets 00:30, and the minimum keeps its own 00:10
  // instead of copying it.
  p.ExtraTole = {"", "", "00", "10"};
  ASSERT_TRUE(CheckSiFaltaAlgo(p).Valido());
  EXPECT_EQ(p.ExtraTole, (std::array<std::string, 4>{"00", "30", "00", "10"}));
}

TEST(TablaHorarios, the_file_fills_entries_in_order_and_a_code_finds_the_first_match) {
  EntornoPrueba p;
  TablaHorarios t;
  t.entradas[0] = "antes";
  EXPECT_FALSE(CargarHorarios(t, p.entorno.carpeta));
  EXPECT_EQ(t.entradas[0], "antes");  // no file: the table keeps what it holds

  // Forty columns are enough here, since the lookup needs just the code at columns 30 to 39.
  auto linea = [](const char* codigo) { return std::string(30, 'd') + Left(std::string(codigo) + "          ", 10); };
  p.Escribir("HORARIOS.TXT", linea("A") + "\r\n" + linea("B") + "\r\n" + linea("B") + "\r\n" + linea("C") +
                                 "\r\n" + linea("D") + "\r\n");
  ASSERT_TRUE(CargarHorarios(t, p.entorno.carpeta));
  EXPECT_EQ(t.Cantidad(), 5);
  // Blanks around the code do not count, and of the two entries with code B the earlier one, index
  // 1, is found.
  EXPECT_EQ(t.Buscar(" B "), 1);
  EXPECT_EQ(t.Buscar("Z"), -1);
  // The unused entries of the table are empty, yet an empty code must not match one of them.
  EXPECT_EQ(t.Buscar(""), -1);

  // Two lines fewer than before: entries 3 and 4 must be emptied, or codes of the earlier file
  // would still be found.
  p.Escribir("HORARIOS.TXT", linea("A") + "\r\n" + linea("B") + "\r\n" + linea("C") + "\r\n");
  ASSERT_TRUE(CargarHorarios(t, p.entorno.carpeta));
  EXPECT_EQ(t.Cantidad(), 3);
  for (int i = 3; i < kCantidadHorarios; ++i) EXPECT_TRUE(t.entradas[static_cast<size_t>(i)].empty());

  std::string muchos;
  for (int i = 0; i < 103; ++i) muchos += linea("X") + "\r\n";
  p.Escribir("HORARIOS.TXT", muchos);
  ASSERT_TRUE(CargarHorarios(t, p.entorno.carpeta));
  EXPECT_EQ(t.Cantidad(), 100);
  // 103 lines against 100 places leave 3 counted but not stored.
  EXPECT_EQ(t.sobrantes, 3);
}

}  // namespace
}  // namespace vw
