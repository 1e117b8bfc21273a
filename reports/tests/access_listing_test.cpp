// The access-control listing: which lines are listed for the chosen
// persons, clocks and range, the cells and colours of each row, and the
// listing on paper.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"
#include "reports/access_listing.h"
#include "reports/access_paper.h"
#include "reports/period.h"
#include "reports/tests/report_fixture.h"

namespace vw {
namespace {

using prueba::Linea;

// Each test writes daily files into a temporary folder, adjusts the request and lists. The
// constructor chooses every person and every clock for one day up to 18:00, so a test only states
// what differs from that.
class ListadoDeAccesos : public ::testing::Test {
 protected:
  ListadoDeAccesos() {
    legajos.Agregar({"PEREZ JUAN", "100", "12", ""});
    legajos.Agregar({"ALVAREZ ANA", "101", "7", ""});
    // The flags in pedido.personas follow the sorted rows, so personas[0] chooses card 7 although
    // PEREZ was added first.
    legajos.Ordenar();  // row 1 ALVAREZ (7), row 2 PEREZ (12)
    // Two clocks share a location on purpose: only the number can tell them apart.
    relojes = {{"00001", "Puerta norte"}, {"00002", "Puerta sur"}, {"00003", "Puerta sur"}};
    pedido.directorioACU = "ACU\\";
    pedido.desde = {2018, 3, 7, 0, 0, 0};
    pedido.hasta = {2018, 3, 7, 18, 0, 0};
    pedido.personas = {true, true};
    pedido.accesos = {true, true, true};
  }

  // Writes the daily file of a date, named by year, month and day: 7 March 2018 gives
  // MN180307.ACU. A failed ASSERT_TRUE leaves this helper only, not the test that called it, and
  // it needs the helper to return void.
  void Diario(int dia, int mes, int anio, const std::vector<std::string>& lineas) {
    std::filesystem::create_directories(p.temporal.Ruta() / "ACU");
    ASSERT_TRUE(EscribirLineas(
        p.temporal.Ruta() / "ACU" / ("MN" + FechaArchivo(prueba::Dia(dia, mes, anio)) + ".ACU"), lineas));
  }

  ListadoAccesos Listar() { return ListarAccesos(p.entorno, pedido, legajos, relojes); }

  // The date and time of each row listed.
  std::vector<std::string> Horas() {
    std::vector<std::string> v;
    // Skips the ten characters of the date and the blank after it, so "07/03/2018 08:00" leaves
    // "08:00".
    for (const FilaAcceso& f : Listar().filas) v.push_back(f.fechaHora.substr(11));
    return v;
  }

  EntornoPrueba p;
  TablaLegajos legajos;
  std::vector<RelojAcceso> relojes;
  PedidoAccesos pedido;
};

TEST_F(ListadoDeAccesos, RowsInTimeOrderWithPersonAccessDateAndColour) {
  // The lines are deliberately out of order, 15:04 first, so the expected rows hold only if the
  // listing sorts them. They also cover a passage, a refusal, notices from card 0 and from a
  // person's card, and a code without a colour of its own.
  Diario(7, 3, 2018, {
                         Linea("12", "07/03/18", "15:04", "00002", "21"),
                         Linea("7", "07/03/18", "08:00", "00001", "20"),
                         Linea("12", "07/03/18", "09:30", "00001", "X2"),
                         Linea("0", "07/03/18", "10:00", "00003", "MV"),
                         Linea("0", "07/03/18", "10:01", "00001", "PE"),
                         Linea("7", "07/03/18", "11:00", "00002", "PA"),
                         Linea("7", "07/03/18", "12:00", "00002", "99"),
                     });
  const ListadoAccesos l = Listar();
  // Stops the test on a wrong count, since the loop below indexes the expected rows with the
  // listing's index.
  ASSERT_EQ(l.filas.size(), 7u);
  // The key holds year, month, day, hour and minute without separators, so 07/03/2018 08:00 is
  // 201803070800 and comparing keys as text gives time order.
  struct Esperado {
    std::string persona, acceso, fechaHora, clave, codigo;
    ColorAcceso color;
  } esperados[] = {
      {"ALVAREZ ANA", "Puerta norte", "07/03/2018 08:00", "201803070800", "20", ColorAcceso::Paso},
      {"PEREZ JUAN", "Puerta norte", "07/03/2018 09:30", "201803070930", "X2", ColorAcceso::Rechazo},
      {"Movimiento detectado", "Puerta sur", "07/03/2018 10:00", "201803071000", "MV", ColorAcceso::Aviso},
      {"Apertura por pulsador", "Puerta norte", "07/03/2018 10:01", "201803071001", "PE", ColorAcceso::Aviso},
      {"ALVAREZ ANA", "Puerta sur", "07/03/2018 11:00", "201803071100", "PA", ColorAcceso::Aviso},
      {"ALVAREZ ANA", "Puerta sur", "07/03/2018 12:00", "201803071200", "99", ColorAcceso::Grilla},
      {"PEREZ JUAN", "Puerta sur", "07/03/2018 15:04", "201803071504", "21", ColorAcceso::Paso},
  };
  // The index streamed after each check names the failing row, which the values alone may not
  // show.
  for (size_t i = 0; i < l.filas.size(); ++i) {
    const FilaAcceso& f = l.filas[i];
    const Esperado& e = esperados[i];
    EXPECT_EQ(f.persona, e.persona) << i;
    EXPECT_EQ(f.acceso, e.acceso) << i;
    EXPECT_EQ(f.fechaHora, e.fechaHora) << i;
    EXPECT_EQ(f.clave, e.clave) << i;
    EXPECT_EQ(f.codigo, e.codigo) << i;
    EXPECT_EQ(f.color, e.color) << i;
  }
}

TEST_F(ListadoDeAccesos, ChosenPersonsAndClocks) {
  // The lines at "SERIE" pass whatever clocks are chosen, but their card must still belong to a
  // chosen person or be 0. The last two lines appear in none of the cases, not even with
  // everything chosen.
  Diario(7, 3, 2018, {
                         Linea("7", "07/03/18", "08:00", "00001", "20"),
                         Linea("12", "07/03/18", "08:01", "00001", "20"),
                         Linea("0", "07/03/18", "08:02", "00002", "MV"),
                         Linea("7", "07/03/18", "08:03", "SERIE", "20"),
                         Linea("0", "07/03/18", "08:04", "SERIE", "20"),
                         Linea("55", "07/03/18", "08:05", "00001", "20"),  // nobody's card
                         Linea("12", "07/03/18", "08:06", "00009", "20"),  // no such clock
                     });
  struct Caso {
    std::vector<bool> personas, accesos;
    std::vector<std::string> horas;
  } casos[] = {
      // Nothing chosen: card 0 at "SERIE" only.
      {{false, false}, {false, false, false}, {"08:04"}},
      // Persons but no clock: "SERIE" lines of those persons and of card 0.
      {{true, false}, {false, false, false}, {"08:03", "08:04"}},
      // A clock but no person: card 0 at that clock and at "SERIE".
      {{false, false}, {false, true, false}, {"08:02", "08:04"}},
      {{false, true}, {true, false, false}, {"08:01", "08:04"}},
      {{true, true}, {true, true, true}, {"08:00", "08:01", "08:02", "08:03", "08:04"}},
  };
  // The file stays the same for all cases; only the two sets of flags change, and Horas lists
  // again each time.
  for (const Caso& c : casos) {
    pedido.personas = c.personas;
    pedido.accesos = c.accesos;
    EXPECT_EQ(Horas(), c.horas);
  }
}

TEST_F(ListadoDeAccesos, SerieLineWithoutAClockKeepsTheAccessCellEmpty) {
  // "SERIE" is not among the clocks of the fixture, so there is no location to show, while the
  // person is still found by the card.
  Diario(7, 3, 2018, {Linea("7", "07/03/18", "08:03", "SERIE", "20")});
  const ListadoAccesos l = Listar();
  ASSERT_EQ(l.filas.size(), 1u);
  EXPECT_EQ(l.filas[0].acceso, "");
  EXPECT_EQ(l.filas[0].persona, "ALVAREZ ANA");
}

TEST_F(ListadoDeAccesos, BothEndsOfTheRangeAreIncludedToTheMinute) {
  pedido.desde = {2018, 3, 7, 8, 0, 0};
  pedido.hasta = {2018, 3, 8, 9, 30, 0};
  // Linea without a clock and a code uses clock 00001 and code 20. The pair 07:59 and 08:00 lies
  // on either side of the start, as 09:30 and 09:31 do at the end.
  Diario(7, 3, 2018, {Linea("7", "07/03/18", "07:59"), Linea("7", "07/03/18", "08:00")});
  Diario(8, 3, 2018, {Linea("7", "08/03/18", "09:30"), Linea("7", "08/03/18", "09:31")});
  // The file of the day after To is read too: a line of the range there is listed.
  Diario(9, 3, 2018, {Linea("7", "08/03/18", "09:15"), Linea("7", "09/03/18", "06:00")});
  // The 09:15 line comes from the last file yet stands before 09:30, so the order follows the time
  // of each line and not its file. The line of the 9th at 06:00 lies past the end.
  EXPECT_EQ(Horas(), (std::vector<std::string>{"08:00", "09:15", "09:30"}));
  pedido.desde = {2018, 3, 9, 0, 0, 0};  // later than To
  EXPECT_TRUE(Listar().filas.empty());
}

TEST_F(ListadoDeAccesos, CorrectionAndObservationLinesAreNeverListed) {
  // Only the second line is an ordinary punch. The others carry a correction marker in the clock
  // field, are empty, or cannot be read as a line at all, and each must be passed over without
  // stopping the reading.
  Diario(7, 3, 2018, {
                         "0000000007 07/03/18 99:99 OBSER llego tarde",
                         Linea("7", "07/03/18", "08:00", "00001", "20"),
                         Linea("7", "07/03/18", "09:00", "MODIF", "20"),
                         Linea("7", "07/03/18", "10:00", "AGREG", "21"),
                         "0000000007 07/03/18 11:00 DELET xx",
                         "",
                         "basura sin fecha",
                     });
  EXPECT_EQ(Horas(), (std::vector<std::string>{"08:00"}));
}

TEST_F(ListadoDeAccesos, ClocksWithTheSameLocationAreDifferentAccesses) {
  Diario(7, 3, 2018, {Linea("0", "07/03/18", "08:00", "00002", "PA"), Linea("0", "07/03/18", "08:01", "00003", "PA")});
  // Only clock 00003 is chosen. Matching by location would list the 08:00 line of clock 00002 as
  // well.
  pedido.accesos = {false, false, true};
  const ListadoAccesos l = Listar();
  ASSERT_EQ(l.filas.size(), 1u);
  EXPECT_EQ(l.filas[0].fechaHora, "07/03/2018 08:01");
  EXPECT_EQ(l.filas[0].acceso, "Puerta sur");
}

TEST_F(ListadoDeAccesos, CardsWithoutDigitsCountAsZeroAndMissingFilesAddNothing) {
  // A card text without digits is treated as card 0, which needs no chosen person. That is why the
  // line is still listed after both persons are switched off.
  Diario(7, 3, 2018, {"ABC 07/03/18 08:00 00001 20"});
  pedido.personas = {false, false};
  EXPECT_EQ(Horas(), (std::vector<std::string>{"08:00"}));
  // The 1st to the 6th have no daily file; the longer range must give the same single row.
  pedido.desde = {2018, 3, 1, 0, 0, 0};  // days without a file
  EXPECT_EQ(Horas(), (std::vector<std::string>{"08:00"}));
}

TEST_F(ListadoDeAccesos, AFileThatCannotBeReadIsNamed) {
  // A folder that bears the daily file's name exists but cannot be read as a file, which sets it
  // apart from a missing file, which is not reported.
  std::filesystem::create_directories(p.temporal.Ruta() / "ACU" / "MN180307.ACU");
  const ListadoAccesos l = Listar();
  ASSERT_EQ(l.ilegibles.size(), 1u);
  EXPECT_EQ(l.ilegibles[0].filename(), "MN180307.ACU");
}

TEST(TodosAcceso, TheCaptionTogglesOnlyThroughItsOwnButton) {
  EXPECT_EQ(TodosClick("Todos", "Todos", "Ninguno").titulo, "Ninguno");
  EXPECT_TRUE(TodosClick("Todos", "Todos", "Ninguno").seleccionar);
  const AccionTodos ninguno = TodosClick("Ninguno", "Todos", "Ninguno");
  EXPECT_TRUE(ninguno.cambia);
  EXPECT_FALSE(ninguno.seleccionar);
  EXPECT_EQ(ninguno.titulo, "Todos");
  EXPECT_FALSE(TodosClick("Otra cosa", "Todos", "Ninguno").cambia);
}

// Rows of the paper listing: the texts printed on each page.
std::vector<std::vector<std::string>> Paginas(size_t filas) {
  std::vector<FilaAcceso> v(filas);
  // Persons are numbered from P1, so the text found on a page tells which rows were printed there.
  for (size_t i = 0; i < filas; ++i) v[i] = {"P" + std::to_string(i + 1), "A", "07/03/2018 08:00", "", "20"};
  ImpresoraGrabadora impresora(11520, 14400);
  ImprimirAccesos(v, {"Persona", "Acceso", "Fecha y hora"}, "Courier", impresora);
  std::vector<std::vector<std::string>> paginas;
  // Reduces each page to the texts at x 1800, the first column, which leaves the word "Persona" of
  // the heading and one person per row.
  for (const auto& pagina : impresora.paginas) {
    paginas.emplace_back();
    for (const ElementoImpreso& e : pagina)
      if (e.x == 1800) paginas.back().push_back(e.texto);
  }
  return paginas;
}

TEST(AccesosEnPapel, FiftyNineRowsAPageUnderTheHeading) {
  // The 59th row fills the page and starts a new one at once, so exactly 59 rows leave a second
  // page with the heading alone. A 60th row lands on that page, and an empty listing still prints
  // one heading.
  const auto una = Paginas(59);
  ASSERT_EQ(una.size(), 2u);
  EXPECT_EQ(una[0].size(), 60u);  // heading and 59 rows
  EXPECT_EQ(una[1], (std::vector<std::string>{"Persona"}));
  const auto dos = Paginas(60);
  ASSERT_EQ(dos.size(), 2u);
  EXPECT_EQ(dos[1], (std::vector<std::string>{"Persona", "P60"}));
  EXPECT_EQ(Paginas(0), (std::vector<std::vector<std::string>>{{"Persona"}}));
}

TEST(AccesosEnPapel, LinesFallOnTheirPlacesInTheFont) {
  ImpresoraGrabadora impresora(11520, 14400);
  ImprimirAccesos({{"ANA", "Puerta", "07/03/2018 08:00", "201803070800", "20"}}, {"Persona", "Acceso", "Fecha y hora"},
                  "Courier", impresora);
  const auto& pagina = impresora.paginas[0];
  // Elements come in printing order: 0 to 2 are the heading's cells and 3 to 5 the cells of the
  // single row. The indexes below rely on this count.
  ASSERT_EQ(pagina.size(), 6u);
  // The height less 1440 at the top and at the bottom is split in 60: 11520 / 60 = 192. The
  // heading stands at 1440 and the first row two steps lower, at 1440 + 384 = 1824, which leaves
  // one place free between them.
  const int64_t paso = (14400 - 2880) / 60;
  EXPECT_EQ(pagina[0].y, 1440);
  EXPECT_EQ(pagina[3].y, 1440 + 2 * paso);
  EXPECT_EQ(pagina[4].x, 5400);
  EXPECT_EQ(pagina[5].x, 8400);
  EXPECT_EQ(pagina[5].texto, "07/03/2018 08:00");
  EXPECT_EQ(pagina[0].fuente.nombre, "Courier");
  EXPECT_DOUBLE_EQ(pagina[0].fuente.puntos, 9.25);
}

}  // namespace
}  // namespace vw
