// The day list of all employees: which punches count, how they are placed
// in each of the four modes, and the columns the list ends with.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/texts/tabla_textos.h"
#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"
#include "reports/day_list_builder.h"
#include "reports/period.h"
#include "reports/tests/report_fixture.h"
#include "reports/valid_clocks.h"

namespace vw {
namespace {

using prueba::Linea;

// Each code takes exactly five characters and one blank follows it: LIC is padded to "LIC  " and
// VACACION is cut to VACAC. Together with the leading blank, this lets a clock be looked up as a
// whole word between blanks.
TEST(RelojesValidos, PresenceClocksSerieAndAnomalyCodesEachBetweenBlanks) {
  ListaFija<500> relojes;
  relojes.Fijar(1, "00012");
  relojes.Fijar(2, "00034");
  relojes.Fijar(4, "00099");  // after the first empty entry: not read
  TablaAnormalidades anormalidades;
  anormalidades.registros = {{"LIC", "SI", ""}, {"VACACION", "SI", ""}};
  EXPECT_EQ(GetRelPresentismo(relojes, anormalidades), " 00012 00034 SERIE LIC   VACAC ");
  // With no clocks and no anomaly codes the result still holds SERIE, so it is never empty.
  EXPECT_EQ(GetRelPresentismo(ListaFija<500>{}, TablaAnormalidades{}), " SERIE ");
}

// A clock field counts when it stands in the list as a full five-character entry, or when it is
// AGREG or MODIF, which need no entry. "LI   " matches, but "LIC  " and "LI 00" do not, although
// they begin alike. The TLR value "Yes" lets in other clocks such as 00013. It is compared with
// its case, so "yes" does nothing, and it never lets in DELET or OBSER.
TEST(RelojesValidos, WhichClockFieldsCount) {
  const std::string validos = " 00012 SERIE LI    ";
  struct Caso {
    std::string reloj, tlr;
    bool cuenta;
  } casos[] = {
      {"00012", "", true},  {"00013", "", false}, {"SERIE", "", true}, {"LI   ", "", true},
      {"LIC  ", "", false}, {"LI 00", "", false},  {"AGREG", "", true}, {"MODIF", "", true},
      {"DELET", "", false}, {"OBSER", "", false}, {"00013", "Yes", true}, {"00013", "yes", false},
      {"DELET", "Yes", false}, {"OBSER", "Yes", false},
  };
  // The clock is printed in quotes on failure because trailing blanks are part of the value.
  for (const Caso& c : casos)
    EXPECT_EQ(RelojCuenta(validos, c.reloj, c.tlr), c.cuenta) << "'" << c.reloj << "' TLR " << c.tlr;
}

// Three employees and one request, shared by the tests below. A test writes a daily file with
// Diario, sets options on pedido, calls Armar and compares rows. Row 0 of the list holds the
// headings, so employees start at row 1.
class ListaDelDia : public ::testing::Test {
 protected:
  ListaDelDia() {
    CargarTextosFijos(textos);
    CargarEspanol(textos);
    legajos.Agregar({"PEREZ JUAN", "100", "12", ""});
    legajos.Agregar({"ALVAREZ ANA", "101", "7", ""});
    legajos.Agregar({"GOMEZ LUIS", "102", "0000000033", ""});
    // The list keeps the order of this table, so the tests rely on row 1 for card 7, row 2 for
    // card 33 and row 3 for card 12. An employee added here shifts those numbers.
    legajos.Ordenar();  // ALVAREZ (7), GOMEZ (33), PEREZ (12)
    pedido.dia = prueba::Dia(17, 5, 2024);
    pedido.directorioACU = "ACU\\";
    // Blanks must surround each entry, as GetRelPresentismo produces them. Clock 00002 is left out
    // on purpose, so that a test can use it as a clock that does not count.
    pedido.relojesValidos = " 00001 SERIE ";
  }

  // The file name comes from the day passed in, not from the dates inside the lines, so the caller
  // keeps the two in step. The function returns void because ASSERT_TRUE leaves the function it
  // stands in with a plain return.
  void Diario(int64_t dia, const std::vector<std::string>& lineas) {
    std::filesystem::create_directories(p.temporal.Ruta() / "ACU");
    ASSERT_TRUE(EscribirLineas(p.temporal.Ruta() / "ACU" / ("MN" + FechaArchivo(dia) + ".ACU"), lineas));
  }

  // The request is read afresh on each call, so a test may change an option and call again on the
  // same file.
  ListaFichadasDia Armar() { return ArmarListaDelDia(p.entorno, pedido, legajos, textos); }

  // The punch cells of a row, up to its last filled one.
  static std::vector<std::string> Celdas(const ListaFichadasDia& l, int fila) {
    // The first three cells are name, card and employee number. Rows are filled up to the width of
    // the widest one, so empty cells at the end are dropped, while those at the start or in the
    // middle stay: {"", "09:00"} means an exit without its entry.
    std::vector<std::string> v(l.filas[static_cast<size_t>(fila)].begin() + 3, l.filas[static_cast<size_t>(fila)].end());
    while (!v.empty() && v.back().empty()) v.pop_back();
    return v;
  }

  EntornoPrueba p;
  TablaTextos textos;
  TablaLegajos legajos;
  PedidoListaDelDia pedido;
};

// Before a day is chosen there is no title and there are no punch columns, just the headings and
// one row per employee. The card is shown as stored, so the zeros of 0000000033 remain.
TEST_F(ListaDelDia, OpeningShowsEveryEmployeeWithoutPunches) {
  const ListaFichadasDia l = ListaSinFichadas(legajos, textos);
  EXPECT_EQ(l.columnas, 3);
  ASSERT_EQ(l.filas.size(), 4u);
  EXPECT_EQ(l.filas[0], (std::vector<std::string>{"Nombre", "Tarjeta", "Legajo"}));
  EXPECT_EQ(l.filas[1], (std::vector<std::string>{"ALVAREZ ANA", "7", "101"}));
  EXPECT_EQ(l.filas[2], (std::vector<std::string>{"GOMEZ LUIS", "0000000033", "102"}));
  EXPECT_TRUE(l.titulo.empty());
}

TEST_F(ListaDelDia, EveryPunchInTimeOrderWithoutOptions) {
  const int64_t d = pedido.dia;
  // The lines are out of time order, so the sorted result cannot come from file order. Card 99
  // belongs to none of the three employees.
  Diario(d, {Linea("12", "17/05/24", "17:02", "00001", "21"), Linea("7", "17/05/24", "08:00"),
             Linea("12", "17/05/24", "07:58", "00001", "20"), Linea("12", "17/05/24", "12:00", "00001", "21"),
             Linea("12", "17/05/24", "13:01", "00001", "20"), Linea("99", "17/05/24", "09:00")});
  const ListaFichadasDia l = Armar();
  // The literal is split after \xED because a hex escape takes in every hex digit that follows,
  // and the letter "a" is one.
  EXPECT_EQ(l.titulo, " Fichadas del d\xED" "a: 17/05/2024");
  EXPECT_EQ(Celdas(l, 3), (std::vector<std::string>{"07:58", "12:00", "13:01", "17:02"}));
  EXPECT_EQ(Celdas(l, 1), (std::vector<std::string>{"08:00"}));
  EXPECT_TRUE(Celdas(l, 2).empty());  // no punch: a row all the same
  // Four punches at most: 3 + 4 = 7 columns, titled in pairs.
  EXPECT_EQ(l.columnas, 7);
  EXPECT_EQ(l.filas[0], (std::vector<std::string>{"Nombre", "Tarjeta", "Legajo", "Entr\xF3", "Sali\xF3", "Entr\xF3",
                                                  "Sali\xF3"}));
  // Rows with fewer punches, and the employee with none, are filled with empty cells up to the
  // same width as the headings.
  for (const auto& fila : l.filas) EXPECT_EQ(fila.size(), 7u);
}

// Of 07:58, 12:00 and 17:02 only the outer two remain, chosen by time and not by their place in
// the file.
TEST_F(ListaDelDia, FirstAndLastOnly) {
  pedido.primeraYUltima = true;
  Diario(pedido.dia, {Linea("12", "17/05/24", "17:02"), Linea("12", "17/05/24", "07:58"),
                      Linea("12", "17/05/24", "12:00"), Linea("7", "17/05/24", "08:00")});
  const ListaFichadasDia l = Armar();
  EXPECT_EQ(Celdas(l, 3), (std::vector<std::string>{"07:58", "17:02"}));
  // One punch fills the entry and leaves the exit empty.
  EXPECT_EQ(Celdas(l, 1), (std::vector<std::string>{"08:00"}));
  // Three fixed columns plus whole entry and exit pairs make an odd number.
  EXPECT_EQ(l.columnas % 2, 1);
}

// Codes 20 and E1 are entries, 21 and S2 are exits, and PA is neither. For card 12 the 07:00 exit
// loses to the later 17:00 one, the 08:30 entry loses to 07:58, and the 18:00 PA punch is ignored
// although it is the last of the day.
TEST_F(ListaDelDia, CodesWithFirstAndLastTakeTheEarliestEntryAndTheLatestExit) {
  pedido.primeraYUltima = true;
  pedido.valeCodigo = true;
  Diario(pedido.dia, {Linea("12", "17/05/24", "07:00", "00001", "21"), Linea("12", "17/05/24", "07:58", "00001", "E1"),
                      Linea("12", "17/05/24", "08:30", "00001", "20"), Linea("12", "17/05/24", "17:00", "00001", "S2"),
                      Linea("12", "17/05/24", "18:00", "00001", "PA"), Linea("7", "17/05/24", "09:00", "00001", "21")});
  const ListaFichadasDia l = Armar();
  EXPECT_EQ(Celdas(l, 3), (std::vector<std::string>{"07:58", "17:00"}));
  // An exit alone leaves the entry cell empty.
  EXPECT_EQ(Celdas(l, 1), (std::vector<std::string>{"", "09:00"}));
}

TEST_F(ListaDelDia, CodesPutEntriesAndExitsInTheirOwnColumns) {
  pedido.valeCodigo = true;
  // Two entries in a row, then an exit; a punch without an entry or exit
  // code is not shown.
  Diario(pedido.dia, {Linea("12", "17/05/24", "07:58", "00001", "20"), Linea("12", "17/05/24", "08:05", "00001", "E2"),
                      Linea("12", "17/05/24", "10:00", "00001", "PA"), Linea("12", "17/05/24", "17:00", "00001", "S1"),
                      Linea("7", "17/05/24", "09:00", "00001", "21"), Linea("7", "17/05/24", "13:00", "00001", "20")});
  const ListaFichadasDia l = Armar();
  // The second entry, 08:05, cannot go in the exit column, so that cell stays empty and 08:05
  // opens the next pair, which 17:00 then closes. The PA punch at 10:00 takes no cell.
  EXPECT_EQ(Celdas(l, 3), (std::vector<std::string>{"07:58", "", "08:05", "17:00"}));
  // The exit at 09:00 comes first and leaves its entry cell empty; the entry at 13:00 then starts
  // a second pair.
  EXPECT_EQ(Celdas(l, 1), (std::vector<std::string>{"", "09:00", "13:00"}));
  EXPECT_EQ(l.columnas % 2, 1);
  EXPECT_GE(l.columnas, 3 + 4);
  // The last two headings form a whole pair even where no row fills the final exit.
  EXPECT_EQ(l.filas[0][static_cast<size_t>(l.columnas) - 2], "Entr\xF3");
  EXPECT_EQ(l.filas[0][static_cast<size_t>(l.columnas) - 1], "Sali\xF3");
}

TEST_F(ListaDelDia, OnlyPresenceClocksCountUnlessTLRIsYes) {
  Diario(pedido.dia, {
                         Linea("12", "17/05/24", "07:00", "00001", "20"),  // a presence clock
                         Linea("12", "17/05/24", "08:00", "00002", "20"),  // another clock
                         Linea("12", "17/05/24", "09:00", "SERIE", "20"),
                         Linea("12", "17/05/24", "10:00", "AGREG", "20"),
                         Linea("12", "17/05/24", "11:00", "MODIF", "21"),
                         Linea("12", "17/05/24", "12:00", "DELET", "xx"),
                         "0000000012 17/05/24 99:99 OBSER hizo un tramite",
                     });
  EXPECT_EQ(Celdas(Armar(), 3), (std::vector<std::string>{"07:00", "09:00", "10:00", "11:00"}));
  // "Yes" brings in 08:00 from clock 00002 and nothing else: the 12:00 deletion line and the
  // observation stay out.
  pedido.valorTLR = "Yes";
  EXPECT_EQ(Celdas(Armar(), 3), (std::vector<std::string>{"07:00", "08:00", "09:00", "10:00", "11:00"}));
  // No presence clock: hand corrections and "SERIE" only.
  pedido.valorTLR.clear();
  // The list is now " SERIE ", so 07:00 from clock 00001 drops out as well.
  pedido.relojesValidos = GetRelPresentismo(ListaFija<500>{}, TablaAnormalidades{});
  EXPECT_EQ(Celdas(Armar(), 3), (std::vector<std::string>{"09:00", "10:00", "11:00"}));
}

// Read from the line end, the second line would give 20, an entry, and 16:00 would move to a third
// cell behind an empty one. The first would end in 50, which is no entry code.
TEST_F(ListaDelDia, TheCodeIsReadFromItsColumnNotFromTheLineEnd) {
  pedido.valeCodigo = true;
  // A canteen price or any text after the code does not change the code.
  Diario(pedido.dia, {Linea("12", "17/05/24", "07:00", "00001", "20") + " $1250",
                      Linea("12", "17/05/24", "16:00", "00001", "21") + " 20"});
  EXPECT_EQ(Celdas(Armar(), 3), (std::vector<std::string>{"07:00", "16:00"}));
}

TEST_F(ListaDelDia, SameTimePunchesAreBothShownInTheOrderOfTheirCodes) {
  Diario(pedido.dia, {Linea("12", "17/05/24", "08:00", "00001", "21"), Linea("12", "17/05/24", "08:00", "00001", "20")});
  EXPECT_EQ(Celdas(Armar(), 3), (std::vector<std::string>{"08:00", "08:00"}));
  pedido.valeCodigo = true;
  // The file holds the exit first. Placed in that order the cells would be "", "08:00", "08:00",
  // so this result shows that equal times are ordered by code.
  EXPECT_EQ(Celdas(Armar(), 3), (std::vector<std::string>{"08:00", "08:00"}));  // 20 (entry) first, then 21
}

TEST_F(ListaDelDia, TheDayListedIsTheDayChosenWithItsYear) {
  // A day of an earlier year lists that year's file, not this year's.
  Diario(prueba::Dia(3, 2, 2021), {Linea("12", "03/02/21", "07:00")});
  // Same day and month in another year, with a different time: 09:00 in the result would mean that
  // the wrong file was read.
  Diario(prueba::Dia(3, 2, 2024), {Linea("12", "03/02/24", "09:00")});
  pedido.dia = prueba::Dia(3, 2, 2021);
  const ListaFichadasDia l = Armar();
  EXPECT_EQ(l.titulo, " Fichadas del d\xED" "a: 03/02/2021");
  EXPECT_EQ(Celdas(l, 3), (std::vector<std::string>{"07:00"}));
}

// A missing daily file is an ordinary day without punches: legible stays true and the title is
// still set.
TEST_F(ListaDelDia, NoFileGivesTheEmployeesWithoutPunchColumns) {
  const ListaFichadasDia l = Armar();
  EXPECT_TRUE(l.legible);
  EXPECT_EQ(l.columnas, 3);
  EXPECT_EQ(l.filas.size(), 4u);
  EXPECT_EQ(l.titulo, " Fichadas del d\xED" "a: 17/05/2024");
}

TEST_F(ListaDelDia, AFileThatCannotBeReadIsSaidSo) {
  // A folder with the file's name makes the path exist while it cannot be read as a file, which
  // separates this case from a missing one.
  std::filesystem::create_directories(p.temporal.Ruta() / "ACU" / ("MN" + FechaArchivo(pedido.dia) + ".ACU"));
  const ListaFichadasDia l = Armar();
  EXPECT_FALSE(l.legible);
  EXPECT_EQ(l.columnas, 3);
}

// Skipped here are an empty line, plain text, an hour of one digit, a card with nothing after it
// and a time past 23:59. None of them stops the reading, so the good line at the end is still
// found.
TEST_F(ListaDelDia, MalformedLinesAreSkippedAndTheRestIsRead) {
  Diario(pedido.dia, {"", "basura", "0000000012 17/05/24 7:00 00001 20", "0000000012", Linea("12", "17/05/24", "25:00"),
                      Linea("12", "17/05/24", "08:00")});
  EXPECT_EQ(Celdas(Armar(), 3), (std::vector<std::string>{"08:00"}));
}

}  // namespace
}  // namespace vw
