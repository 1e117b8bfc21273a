/*
 * Checks how a clock's punch file is divided among companies. SEP01234.SEP lists output files,
 * each followed by its cards; SepararFichadas finds the card column through the record layout,
 * appends each punch to the outputs of the companies that hold its card, and puts what could not
 * be fully delivered in SEP01234.SIN. The punch file is deleted only once its lines have been
 * placed, so after a failure the punches can still be split. The smaller helpers for layouts,
 * separation files and card ranges are tested on their own.
 */
#include "punches/punch_separator.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"
#include "punches/punch_separator_file.h"

namespace vw {
namespace {

constexpr const char* kFormato = "3 0\\tttttttttt dd/mm/yy hh:mm rrrrr cc  (Quorvane)";

// The card must be given with ten characters, the width of the t run in kFormato, or the columns
// after it shift.
std::string Linea(const std::string& tarjeta10, const std::string& hora = "08:00") {
  return tarjeta10 + " 17/05/24 " + hora + " 01234 20";
}

class Separador : public ::testing::Test {
 protected:
  EntornoPrueba ep;
  PedidoSeparacion pedido{"01234", "SEP01234.TXT", kFormato};

  void Separacion(const std::string& contenido) { ep.Escribir("SEP01234.SEP", contenido); }
  // ASSERT_TRUE needs a function that returns void, and a failure leaves only this helper: the
  // calling test goes on.
  void Fichadas(const std::vector<std::string>& lineas) {
    ASSERT_TRUE(EscribirLineas(ep.entorno.Archivo("SEP01234.TXT"), lineas));
  }
  std::vector<std::string> Lineas(std::string_view nombre) {
    return LeerLineas(ep.entorno.Archivo(nombre)).value_or(std::vector<std::string>{});
  }
  ResultadoSeparacion Separar() { return SepararFichadas(ep.entorno, pedido); }
};

TEST_F(Separador, each_line_goes_to_every_company_of_its_card_and_unknown_cards_to_a_file_of_their_own) {
  // Cards compare by value: "00100", "200" and " 200 " match the ten-digit cards of the punches.
  // Card 200 belongs to both companies, so its two punches go to A.TXT and B.TXT, while card 300
  // belongs to none.
  Separacion("File:A.TXT\r\n00100\r\n200\r\nFile:B.TXT\r\n 200 \r\n");
  Fichadas({Linea("0000000200"), Linea("0000000100"), Linea("0000000300"), Linea("0000000200", "09:00")});
  std::vector<int> avance;
  const auto r = SepararFichadas(ep.entorno, pedido, [&](int p) { avance.push_back(p); });

  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.estado, EstadoSeparacion::Separado);
  EXPECT_EQ(r.lineas, 4);
  EXPECT_EQ(Lineas("A.TXT"), (std::vector<std::string>{Linea("0000000200"), Linea("0000000100"),
                                                        Linea("0000000200", "09:00")}));
  EXPECT_EQ(Lineas("B.TXT"), (std::vector<std::string>{Linea("0000000200"), Linea("0000000200", "09:00")}));
  EXPECT_EQ(r.lineasSinEmpresa, 1);
  EXPECT_EQ(r.archivoSinEmpresa, ep.entorno.Archivo("SEP01234.SIN"));
  EXPECT_EQ(Lineas("SEP01234.SIN"), (std::vector<std::string>{Linea("0000000300")}));
  EXPECT_NE(ep.Leer("Trace.Txt").find("1 fichadas sin empresa"), std::string::npos);
  EXPECT_TRUE(r.fichadasBorradas);
  EXPECT_FALSE(ep.Existe("SEP01234.TXT"));
  EXPECT_EQ(avance.back(), 100);
}

TEST_F(Separador, outputs_keep_what_they_held_and_outputs_left_empty_do_not_remain) {
  Separacion("File:A.TXT\r\n123\r\nFile:B.TXT\r\n999\r\nFile:C.TXT\r\n888\r\n");
  ep.Escribir("A.TXT", "anterior\r\n");
  // C.TXT is there beforehand but empty and gets no punch, so it goes too: what counts is being
  // empty at the end, not who created the file.
  ep.Escribir("C.TXT", "");
  Fichadas({Linea("0000000123")});
  EXPECT_TRUE(Separar().ok);
  EXPECT_EQ(Lineas("A.TXT"), (std::vector<std::string>{"anterior", Linea("0000000123")}));
  EXPECT_FALSE(ep.Existe("B.TXT"));
  EXPECT_FALSE(ep.Existe("C.TXT"));
  EXPECT_FALSE(ep.Existe("SEP01234.SIN"));
}

TEST_F(Separador, an_empty_punch_file_stays_and_a_missing_one_is_nothing_to_split) {
  Separacion("File:A.TXT\r\n123\r\n");
  ep.Escribir("SEP01234.TXT", "");
  auto r = Separar();
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(ep.Existe("SEP01234.TXT"));
  EXPECT_FALSE(ep.Existe("A.TXT"));

  std::filesystem::remove(ep.entorno.Archivo("SEP01234.TXT"));
  r = Separar();
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.estado, EstadoSeparacion::SinFichadas);
}

TEST_F(Separador, without_separation_file_or_card_field_the_punch_file_is_kept_and_the_failure_reported) {
  struct Caso {
    std::string separacion;  // "" none
    std::string formato;
    EstadoSeparacion estado;
  };
  // The second layout has only an employee run, and the third has the card in capitals, which
  // alone do not mark a card column.
  const std::vector<Caso> casos = {
      {"", kFormato, EstadoSeparacion::SinArchivoSeparacion},
      {"File:A.TXT\r\n123\r\n", "3 0\\llllllll dd/mm/yy hh:mm rrrrr cc", EstadoSeparacion::SinPosicionTarjeta},
      {"File:A.TXT\r\n123\r\n", "3 0\\TTTTT dd/mm/yy hh:mm rrrrr cc", EstadoSeparacion::SinPosicionTarjeta},
  };
  for (const auto& c : casos) {
    // The files of the previous row are removed first; an old VornWin.Err would otherwise satisfy
    // the check for the logged failure.
    std::filesystem::remove(ep.entorno.Archivo("SEP01234.SEP"));
    std::filesystem::remove(ep.entorno.Archivo("VornWin.Err"));
    if (!c.separacion.empty()) Separacion(c.separacion);
    Fichadas({Linea("0000000123")});
    pedido.formatoRegistro = c.formato;
    const auto r = Separar();
    EXPECT_FALSE(r.ok) << c.formato;
    EXPECT_EQ(r.estado, c.estado) << c.formato;
    EXPECT_EQ(Lineas("SEP01234.TXT"), std::vector<std::string>{Linea("0000000123")});
    EXPECT_NE(ep.Leer("VornWin.Err").find("en rutina: Separado"), std::string::npos);
    EXPECT_FALSE(ep.Existe("A.TXT"));
  }
}

TEST_F(Separador, lines_an_output_cannot_take_and_cards_of_a_fifth_company_are_kept_apart) {
  Separacion(
      "File:\r\n1\r\n"               // company 1 without output
      "File:NOHAY/B.TXT\r\n2\r\n"    // folder missing
      "File:C.TXT\r\n3\r\n1\r\n"
      "File:D.TXT\r\n4\r\n"
      "File:E.TXT\r\n5\r\n");       // a fifth company takes no part
  Fichadas({Linea("0000000001"), Linea("0000000002"), Linea("0000000003"), Linea("0000000005")});
  const auto r = Separar();
  // Failed outputs do not make the split fail, because every punch they missed is kept in
  // SEP01234.SIN. That is also why the punch file may be deleted here.
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.empresasIgnoradas, 1);
  EXPECT_EQ(r.salidasFallidas.size(), 2u);
  EXPECT_EQ(Lineas("C.TXT"), (std::vector<std::string>{Linea("0000000001"), Linea("0000000003")}));
  // Card 1 reached C.TXT but not company 1: it is kept apart too.
  EXPECT_EQ(Lineas("SEP01234.SIN"),
            (std::vector<std::string>{Linea("0000000001"), Linea("0000000002"), Linea("0000000005")}));
  EXPECT_FALSE(ep.Existe("E.TXT"));
  EXPECT_FALSE(ep.Existe("SEP01234.TXT"));
  EXPECT_NE(ep.Leer("VornWin.Err").find("NOHAY/B.TXT"), std::string::npos);
}

TEST_F(Separador, when_the_file_of_their_own_cannot_be_written_the_punch_file_stays) {
  Separacion("File:A.TXT\r\n1\r\n");
  // A directory with that name makes the write fail. Card 9 then has nowhere to go, so the punch
  // file stays whole, including the line of card 1 that has a company.
  std::filesystem::create_directory(ep.entorno.Archivo("SEP01234.SIN"));  // in the way
  Fichadas({Linea("0000000001"), Linea("0000000009")});
  const auto r = Separar();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.estado, EstadoSeparacion::ErrorEscritura);
  EXPECT_EQ(Lineas("SEP01234.TXT").size(), 2u);
}

TEST(UbicarTarjeta, takes_the_first_lower_case_ttt_of_the_layout_and_the_longest_t_run) {
  struct Caso {
    std::string formato;
    std::optional<std::pair<int64_t, int64_t>> ubicacion;
  };
  // Positions count from 1 after the "\". In the SAP layout 3 + 4 + 12 + 2 + 12 + 2 = 35 columns
  // come before the card, so it starts at 36. In the third row the position is that of the first
  // small t, 6, while the width 6 covers "TTtttt". Runs longer than 16 are cut to 16.
  const std::vector<Caso> casos = {
      {"3 0\\ttttt dd/mm/yy hh:mm rrrrr cc  (Quorvane)", std::pair{1, 5}},
      {"3 0\\ccc0000yyyymmddhhmm00yyyymmddhhmm00tttttttt        00000.00               (SAP)", std::pair{36, 8}},
      {"3 0\\'X'TTtttt dd", std::pair{6, 6}},        // the upper-case letters count for the width
      {"ttt", std::pair{1, 3}},                       // no "\": the whole field
      {"3 0\\tttttttttttttttttttt dd", std::pair{1, 16}},
      {"3 0\\llll dd", std::nullopt},
  };
  for (const auto& c : casos) {
    const auto u = UbicarTarjeta(c.formato);
    ASSERT_EQ(u.has_value(), c.ubicacion.has_value()) << c.formato;
    if (u) {
      EXPECT_EQ(std::pair(u->posicion, u->ancho), *c.ubicacion) << c.formato;
    }
  }
}

TEST(ArchivoSeparacion, reads_companies_and_cards_and_writes_only_companies_with_an_output) {
  // A company line is known by a capital "File", whatever the fifth character is, so "file:x" is
  // taken as a card. Cards lose their blanks but keep their zeros, and those before the first
  // company go to tarjetasSinEmpresa.
  const auto c = LeerSeparacion({"7", "File:A.TXT", "100", " 00200 ", "Filexx B.TXT", "File:", "5", "file:x"});
  EXPECT_EQ(c.tarjetasSinEmpresa, std::vector<std::string>{"7"});
  ASSERT_EQ(c.empresas.size(), 3u);
  EXPECT_EQ(c.empresas[0], (EmpresaSeparacion{"A.TXT", {"100", "00200"}}));
  EXPECT_EQ(c.empresas[1].ruta, "x B.TXT");  // the path is from the sixth character
  EXPECT_EQ(c.empresas[2], (EmpresaSeparacion{"", {"5", "file:x"}}));

  // A company without an output is left out together with its cards, so writing and reading back
  // does not restore it.
  EXPECT_EQ(LineasSeparacion({{"", {"1"}}, {"B.TXT", {"2", "3"}}}),
            (std::vector<std::string>{"File:B.TXT", "2", "3"}));
  EXPECT_EQ(NombreArchivoSeparacion("1234"), "SEP01234.SEP");
  // Folder and letter case are ignored, but the serial must have its five digits, as
  // NombreArchivoSeparacion writes it.
  EXPECT_TRUE(NombradoParaSeparacion("c:\\datos\\sep01234.txt", "01234"));
  EXPECT_FALSE(NombradoParaSeparacion("SEP1234.TXT", "01234"));
  EXPECT_EQ(ValorTarjetaSeparacion("0000000123"), ValorTarjetaSeparacion("123"));
  // An empty card has the same value as card 0.
  EXPECT_EQ(ValorTarjetaSeparacion(""), "0");
}

TEST(RangoTarjetas, reads_a_dash_between_two_numbers_in_rising_order) {
  using R = std::optional<std::pair<uint64_t, uint64_t>>;
  EXPECT_EQ(RangoTarjetas("200-100"), (R{{100, 200}}));
  EXPECT_EQ(RangoTarjetas(" 1 - 1002"), (R{{1, 1002}}));
  EXPECT_EQ(RangoTarjetas("5-5"), (R{{5, 5}}));
  EXPECT_EQ(RangoTarjetas("-5"), R{});
  EXPECT_EQ(RangoTarjetas("5-"), R{});
  EXPECT_EQ(RangoTarjetas("123"), R{});
  // A number this long gives no range at all instead of a wrapped or shortened one.
  EXPECT_EQ(RangoTarjetas("1-9999999999999999999"), R{});
}

}  // namespace
}  // namespace vw
