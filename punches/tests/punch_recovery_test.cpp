/*
 * Checks the two steps that bring a clock's punches back from the history. RecuperarFichadas
 * copies the matching lines of ACU/Historic.txt to Recupera.tmp, and GuardarRecuperadas writes
 * them in the clock's own layout and deletes the temporary file after a successful write. The
 * second step works only on what the first has gathered, so the tests call them in that order.
 * Reading a line's key, matching the clock and finding the model are tested apart.
 */
#include "punches/punch_recovery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"

namespace vw {
namespace {

constexpr std::string_view kACU = "ACU\\";

// A small history: clock 01234 (as stored, and as a number right-aligned
// with blanks), another clock at the same moments, lines on both sides of
// the range and a line that is no punch.
const std::string kHistorico =
    "01234 15/05/24 23:59 01234 20\r\n"
    "01234 16/05/24 00:00 01234 20\r\n"
    "05678 16/05/24 12:30 01235 20\r\n"
    "00099 16/05/24 12:30  1234 21\n"
    "linea sin fecha\r\n"
    "\r\n"
    "01234 17/05/24 00:00 01234 21\r"
    "01234 17/05/24 00:01 01234 20\r\n"
    "01234 16/05/24 08:00 11234 20";

// GoogleTest builds a new fixture for each test, so the history is written afresh and a test may
// replace or remove it. Its lines end in CR LF, LF, CR or nothing, so reading must cope with all
// four.
class Recuperacion : public ::testing::Test {
 protected:
  EntornoPrueba ep;

  Recuperacion() { ep.Escribir("ACU/Historic.txt", kHistorico); }

  ResultadoRecuperacion Recuperar(FechaHora desde, FechaHora hasta, std::string_view serie = "01234",
                                  std::vector<int>* avance = nullptr) {
    std::function<void(int)> progreso;
    // Without a list to fill, progreso stays an empty function, which RecuperarFichadas has to
    // accept as no progress wanted.
    if (avance) progreso = [avance](int p) { avance->push_back(p); };
    return RecuperarFichadas(ep.entorno, kACU, serie, desde, hasta, progreso);
  }
  std::vector<std::string> Recupera() {
    // A missing file reads as no lines here, so a test that must know whether the file exists has
    // to ask ep.Existe.
    return LeerLineas(ep.entorno.Archivo(kArchivoRecupera)).value_or(std::vector<std::string>{});
  }
};

TEST(LeerClaveHistorico, takes_the_moment_from_the_first_slash_with_four_digit_years) {
  struct Caso {
    std::string linea;
    std::optional<std::string> momento;
    std::string reloj;
  };
  // The date is found from the first "/", so a five- or ten-digit card before it makes no
  // difference. The moment is yyyymmddhhmm, which sorts as text in time order; year 99 becomes
  // 1999 and 00 becomes 2000. A line cut after the time still has a key, with an empty clock.
  const std::vector<Caso> casos = {
      {"01234 17/05/24 08:03 01234 20", "202405170803", "01234"},
      {"0000001234 31/12/99 23:59  1234 20", "199912312359", " 1234"},
      {"1 01/01/00 00:00 00012 20", "200001010000", "00012"},
      {"1 17/05/24 08:03", "202405170803", ""},  // cut after the time
      {"sin barra", std::nullopt, ""},
      {"/05/24 08:03 00012 20", std::nullopt, ""},  // no day before the "/"
      {"1 1a/05/24 08:03 00012 20", std::nullopt, ""},
      {"1 17/05/24 0h:03 00012 20", std::nullopt, ""},
  };
  for (const auto& c : casos) {
    const auto clave = LeerClaveHistorico(c.linea);
    ASSERT_EQ(clave.has_value(), c.momento.has_value()) << c.linea;
    if (!clave) continue;
    EXPECT_EQ(clave->momento, *c.momento) << c.linea;
    EXPECT_EQ(clave->reloj, c.reloj) << c.linea;
  }
}

TEST(MismoReloj, matches_the_five_characters_or_the_same_serial_number) {
  EXPECT_TRUE(MismoReloj("01234", "01234"));
  // A leading blank stands for a zero, but a blank between digits, as in " 12 4", spoils the
  // number and nothing matches.
  EXPECT_TRUE(MismoReloj(" 1234", "01234"));
  EXPECT_TRUE(MismoReloj("ABC12", "ABC12"));
  EXPECT_FALSE(MismoReloj("11234", "01234"));
  EXPECT_FALSE(MismoReloj("01235", "01234"));
  EXPECT_FALSE(MismoReloj(" 12 4", "01234"));
  EXPECT_FALSE(MismoReloj("", "01234"));
}

TEST_F(Recuperacion, takes_the_clock_s_lines_of_the_range_both_ends_included_in_history_order) {
  std::vector<int> avance;
  const auto r = Recuperar({2024, 5, 16, 0, 0, 0}, {2024, 5, 17, 0, 0, 0}, "01234", &avance);
  EXPECT_EQ(r.estado, EstadoRecuperacion::Encontradas);
  // The clock is read after the time, not from the first column: card 00099 counts because " 1234"
  // is clock 01234. The lines at 23:59 and 00:01 fall one minute outside, and 01235 and 11234 are
  // other clocks. The blank line is not counted as unreadable, which leaves one.
  EXPECT_EQ(r.lineas, 3);
  EXPECT_EQ(r.ilegibles, 1);
  EXPECT_EQ(Recupera(), (std::vector<std::string>{"01234 16/05/24 00:00 01234 20",
                                                   "00099 16/05/24 12:30  1234 21",
                                                   "01234 17/05/24 00:00 01234 21"}));
  ASSERT_FALSE(avance.empty());
  EXPECT_EQ(avance.front(), 0);
  EXPECT_EQ(avance.back(), 100);
  EXPECT_TRUE(std::is_sorted(avance.begin(), avance.end()));
}

TEST_F(Recuperacion, gathering_twice_appends_twice_and_nothing_matched_appends_nothing) {
  // Both ends are the same minute, which still takes the one punch at 00:01, so two calls leave
  // two lines.
  const FechaHora desde{2024, 5, 17, 0, 1, 0}, hasta{2024, 5, 17, 0, 1, 0};
  Recuperar(desde, hasta);
  Recuperar(desde, hasta);
  EXPECT_EQ(Recupera().size(), 2u);

  const auto r = Recuperar({2024, 5, 18, 0, 0, 0}, {2024, 5, 19, 0, 0, 0});
  EXPECT_EQ(r.estado, EstadoRecuperacion::NingunaEncontrada);
  EXPECT_EQ(Recupera().size(), 2u);
}

TEST_F(Recuperacion, a_range_across_the_century_takes_the_lines_in_between) {
  ep.Escribir("ACU/Historic.txt",
              "01234 31/12/99 23:30 01234 20\r\n01234 01/01/00 00:30 01234 20\r\n01234 01/01/00 02:00 01234 20\r\n");
  // With two-digit years "99" would sort after "00" and the range would be empty. The punches at
  // 23:30 and 00:30 are taken; the one at 02:00 is past the end.
  const auto r = Recuperar({1999, 12, 31, 23, 0, 0}, {2000, 1, 1, 1, 0, 0});
  EXPECT_EQ(r.lineas, 2);
}

TEST_F(Recuperacion, a_missing_history_file_is_reported_and_creates_nothing) {
  std::filesystem::remove(ep.entorno.Archivo("ACU/Historic.txt"));
  EXPECT_EQ(Recuperar({2024, 5, 16, 0, 0, 0}, {2024, 5, 17, 0, 0, 0}).estado, EstadoRecuperacion::SinHistorico);
  EXPECT_FALSE(ep.Existe("Recupera.tmp"));
}

TEST(ModeloDeSerie, prefers_the_model_recorded_for_the_serial) {
  ListaFija<500> modelos;
  modelos.Agregar("01234=NWM1");
  modelos.Agregar("05678=VORN");
  EXPECT_EQ(ModeloDeSerie(modelos, "05678", Modelo::Kora), Modelo::Vorn);
  EXPECT_EQ(ModeloDeSerie(modelos, "01234", Modelo::Kora), Modelo::Nwm1);
  EXPECT_EQ(ModeloDeSerie(modelos, "09999", Modelo::Kora), Modelo::Kora);
  // "0123" is only the start of a recorded serial, which is no match, so the model passed as
  // fallback comes back.
  EXPECT_EQ(ModeloDeSerie(modelos, "0123", Modelo::Ninguno), Modelo::Ninguno);
}

class GuardadoRecuperadas : public Recuperacion {
 protected:
  EstadoEspera espera;
  EstadoEscritor estado;
  ConfiguracionReloj reloj;
  TablaDeCambios tabla;
  // Members are initialized in the order they are declared, so cx has to follow the objects it is
  // built from. The tests fill or change reloj after this point and expect the writer to see it,
  // so cx must refer to reloj and not hold a copy.
  ContextoEscritor cx{ep.entorno, espera, estado, reloj, tabla, "", {}};

  GuardadoRecuperadas() {
    reloj[campo::NumeroSerie] = "01234";
    reloj[campo::ArchivoRegistraciones] = "FICHADAS.TXT/TMP";
    reloj[campo::FormatoRegistro] = "3 0\\tttttttt dd/mm/yyyy hh:mm rrrrr cc";
  }
};

TEST_F(GuardadoRecuperadas, writes_the_gathered_lines_in_the_clock_layout_then_deletes_them) {
  Recuperar({2024, 5, 16, 0, 0, 0}, {2024, 5, 17, 0, 0, 0});
  const auto g = GuardarRecuperadas(cx, reloj[campo::ArchivoRegistraciones], Modelo::Kora);
  ASSERT_TRUE(g.ok) << g.motivo;
  EXPECT_EQ(g.lineasEscritas, 3);
  EXPECT_EQ(g.archivo, "01234TMP.TMP");
  EXPECT_EQ(reloj[campo::ArchivoRegistraciones], "FICHADAS.TXT/TMP");  // the record keeps its name
  // The layout reshapes the lines: 01234 is padded to eight digits, the year gets four, and every
  // line ends in CR LF whatever the history had. The clock stays as stored, so " 1234" keeps its
  // blank.
  EXPECT_EQ(ep.Leer("FICHADAS.TXT"),
            "00001234 16/05/2024 00:00 01234 20\r\n"
            "00000099 16/05/2024 12:30  1234 21\r\n"
            "00001234 17/05/2024 00:00 01234 21\r\n");
  EXPECT_FALSE(ep.Existe("Recupera.tmp"));
  EXPECT_FALSE(ep.Existe("ACU/MN240516.ACU"));

  // The first save removed Recupera.tmp, so a second one finds nothing to do, which counts as
  // success.
  const auto otra = GuardarRecuperadas(cx, reloj[campo::ArchivoRegistraciones], Modelo::Kora);
  EXPECT_TRUE(otra.ok);
  EXPECT_TRUE(otra.nadaQueGuardar);
}

TEST_F(GuardadoRecuperadas, a_failed_write_is_reported_and_keeps_the_gathered_lines_for_another_try) {
  Recuperar({2024, 5, 16, 0, 0, 0}, {2024, 5, 17, 0, 0, 0});
  const std::string antes = ep.Leer("Recupera.tmp");
  // Without a "\" there is no layout to write with, which forces the failure. The gathered lines
  // must stay byte for byte, since they are what a retry works from.
  reloj[campo::FormatoRegistro] = "3 0 sin barra";
  const auto g = GuardarRecuperadas(cx, "FICHADAS.TXT", Modelo::Kora);
  EXPECT_FALSE(g.ok);
  EXPECT_FALSE(g.motivo.empty());
  EXPECT_EQ(ep.Leer("Recupera.tmp"), antes);
  EXPECT_FALSE(ep.Existe("Perdidas.txt"));
  EXPECT_FALSE(ep.Existe("FICHADAS.TXT"));
}

}  // namespace
}  // namespace vw
