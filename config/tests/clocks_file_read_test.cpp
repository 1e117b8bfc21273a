/*
 * Checks how the lines of the clocks file become records in the table of EstadoConfiguracion. Most
 * tests write a file through ConArchivo, run a reader on its state, then look at the table, the
 * counter and the returned result. Where LeerConfiguraciones and RecargarConfiguraciones must
 * agree, one loop runs both through a function pointer; field 12 and RelojActual, where they
 * differ, have their own tests. One test also saves the table again, and the last parses single
 * lines without a file.
 */
#include <gtest/gtest.h>

#include "config/clocks_file.h"
#include "config/tests/clocks_file_fixture.h"

namespace vw {
namespace {

using prueba::ConArchivo;
using prueba::kFormato;
using prueba::LineaReloj;

using Lector = ResultadoLecturaRelojes (*)(EstadoConfiguracion&);

TEST(LecturaRelojes, a_missing_file_leaves_table_counter_and_current_clock_as_they_are) {
  for (Lector leer : {&LeerConfiguraciones, &RecargarConfiguraciones}) {
    ConArchivo f;
    // A record and a count are put in by hand, so a reader that cleared the table before finding
    // the file missing would fail here.
    f.e.ConfiguracionArchivo[1] = ConfiguracionNueva();
    f.e.CantConfig = 1;
    const ResultadoLecturaRelojes r = leer(f.e);
    EXPECT_FALSE(r.existe);
    EXPECT_TRUE(r.mensaje.empty());
    EXPECT_EQ(f.e.CantConfig, 1);
    // Holds for RecargarConfiguraciones too, though it turns 0 into 1 as soon as a file exists,
    // even an empty one.
    EXPECT_EQ(f.e.RelojActual, 0);
    EXPECT_EQ(f.e.ConfiguracionArchivo[1], ConfiguracionNueva());
  }
}

TEST(LecturaRelojes, both_readers_fill_the_table_in_file_order) {
  for (Lector leer : {&LeerConfiguraciones, &RecargarConfiguraciones}) {
    ConArchivo f;
    // The three lines end in CRLF, in LF and in nothing; each must still give one record.
    f.Archivo(LineaReloj("00001", "A") + "\r\n" + LineaReloj("00002", "B") + "\n" + LineaReloj("00003", "C"));
    const ResultadoLecturaRelojes r = leer(f.e);
    EXPECT_TRUE(r.leido);
    EXPECT_EQ(r.relojes, 3);
    ASSERT_EQ(f.e.CantConfig, 3);
    EXPECT_EQ(f.e.ConfiguracionArchivo[2][campo::Ubicacion], "B");
    EXPECT_EQ(f.e.ConfiguracionArchivo[3][campo::FormatoRegistro], kFormato);
    EXPECT_TRUE(r.mensaje.empty());
  }
}

// The readers differ in field 12: only LeerConfiguraciones gives the default
// to a field 12 without a blank at its second character or later.
TEST(LecturaRelojes, only_the_first_reader_repairs_field_12) {
  // Fields 1 to 11, each closed by its caret, so what a case appends is field 12. In the case that
  // starts with a blank and "0", that blank is the only one and stands first, where it does not
  // count, so the first reader gives the default.
  const std::string inicio = "00001^1^9600^^F.TXT^^^0^0^Loc^1^";
  struct Caso {
    std::string linea;
    std::string leer;      // field 12 after LeerConfiguraciones
    std::string recargar;  // field 12 after RecargarConfiguraciones
  } casos[] = {
      {inicio + "ttttt dd/mm/yy hh:mm^", "ttttt dd/mm/yy hh:mm", "ttttt dd/mm/yy hh:mm"},
      {inicio + "7^", kFormato, "7"},
      {inicio + " 0\\ttttt^", kFormato, " 0\\ttttt"},
      {inicio + "^", kFormato, ""},  // a line ending in two carets
      {"00001^2^", kFormato, ""},    // only fields 1 and 2
      {inicio + "5 1\\tt dd hh mm^", "5 1\\tt dd hh mm", "5 1\\tt dd hh mm"},
  };
  for (const auto& c : casos) {
    ConArchivo f;
    f.Archivo(c.linea + "\r\n");
    LeerConfiguraciones(f.e);
    EXPECT_EQ(f.e.ConfiguracionArchivo[1][campo::FormatoRegistro], c.leer) << c.linea;
    // Same state and same file: the repaired record must be replaced by what the file says, so "7"
    // comes back after kFormato.
    RecargarConfiguraciones(f.e);
    EXPECT_EQ(f.e.ConfiguracionArchivo[1][campo::FormatoRegistro], c.recargar) << c.linea;
  }
}

TEST(LecturaRelojes, a_reading_replaces_what_an_earlier_one_left_in_the_tables) {
  // The file now holds one clock with two fields; the tables still hold three
  // clocks from before. Nothing of those may live on in the clock read, and
  // the clocks the file no longer has must not come back.
  for (Lector leer : {&LeerConfiguraciones, &RecargarConfiguraciones}) {
    ConArchivo f;
    f.Archivo(LineaReloj("00001", "A") + "\r\n" + LineaReloj("00002", "B") + "\r\n" + LineaReloj("00003", "C") + "\r\n");
    leer(f.e);
    ASSERT_EQ(f.e.CantConfig, 3);

    f.Archivo("00009^IP^\r\n");
    leer(f.e);

    ASSERT_EQ(f.e.CantConfig, 1);
    EXPECT_EQ(f.e.ConfiguracionArchivo[1][campo::NumeroSerie], "00009");
    EXPECT_EQ(f.e.ConfiguracionArchivo[1][campo::Puerto], "IP");
    // Stops at field 11, because field 12 ends up empty only with RecargarConfiguraciones;
    // LeerConfiguraciones puts the default there.
    for (int n = campo::Velocidad; n <= campo::GruposConfiguracion; ++n) {
      EXPECT_EQ(f.e.ConfiguracionArchivo[1][n], "") << "field " << n;
    }
    EXPECT_TRUE(f.e.ConfiguracionArchivo[2].Libre());
    EXPECT_TRUE(f.e.ConfiguracionArchivo[3].Libre());
  }
}

TEST(LecturaRelojes, a_line_without_serial_is_no_clock_and_comes_back_where_it_was) {
  for (Lector leer : {&LeerConfiguraciones, &RecargarConfiguraciones}) {
    ConArchivo f;
    f.Archivo(LineaReloj("00001", "A") + "\r\n" + LineaReloj("", "B") + "\r\n" + LineaReloj("00003", "C") + "\r\n");
    const ResultadoLecturaRelojes r = leer(f.e);
    EXPECT_EQ(r.lineasSinReloj, 1);
    ASSERT_EQ(f.e.CantConfig, 2);
    EXPECT_EQ(f.e.ConfiguracionArchivo[1][campo::Ubicacion], "A");
    EXPECT_EQ(f.e.ConfiguracionArchivo[2][campo::Ubicacion], "C");
    TablaRelojes trabajo = f.e.ConfiguracionArchivo;
    // Records are packed, so the clock of the third line has index 2. The change made here must
    // still land on the third line, with the line without serial kept between the two clocks.
    trabajo[2][campo::Ubicacion] = "D";
    EXPECT_EQ(GrabarConfiguraciones(f.e, trabajo).accion, ResultadoGrabacion::Accion::Grabado);
    EXPECT_EQ(f.Archivo(), LineaReloj("00001", "A") + "\r\n" + LineaReloj("", "B") + "\r\n" +
                               LineaReloj("00003", "D") + "\r\n");
  }
}

TEST(RecargarConfiguraciones, keeps_the_current_clock_or_makes_it_1) {
  struct Caso {
    std::string contenido;
    int antes;
    int despues;
  } casos[] = {
      {"", 0, 1},  // even a file without lines
      {LineaReloj("00001") + "\r\n", 0, 1},
      {LineaReloj("00001") + "\r\n", 7, 7},  // not compared with the clocks read
  };
  for (const auto& c : casos) {
    ConArchivo f;
    f.Archivo(c.contenido);
    f.e.RelojActual = c.antes;
    RecargarConfiguraciones(f.e);
    EXPECT_EQ(f.e.RelojActual, c.despues) << c.antes;
  }
  ConArchivo f;
  f.Archivo(LineaReloj("00001") + "\r\n");
  LeerConfiguraciones(f.e);
  EXPECT_EQ(f.e.RelojActual, 0) << "the first reader leaves it alone";
}

TEST(ParsearLineaConfiguracion, fills_one_record_of_the_table) {
  EstadoConfiguracion e;
  // Record numbers run from 1 to 500: 500 is filled, while 0 and 501 are refused even with a
  // complete line.
  EXPECT_TRUE(ParsearLineaConfiguracion(e, LineaReloj("00042", "X"), 500));
  EXPECT_EQ(e.ConfiguracionArchivo[500][campo::Ubicacion], "X");
  EXPECT_FALSE(ParsearLineaConfiguracion(e, "^1^", 3)) << "no serial, no clock";
  EXPECT_FALSE(ParsearLineaConfiguracion(e, LineaReloj("00001"), 0));
  EXPECT_FALSE(ParsearLineaConfiguracion(e, LineaReloj("00001"), 501));
}

}  // namespace
}  // namespace vw
