/*
 * Exercises the clock group functions on saved tables built in memory, where a clock's group field
 * is a sum of bits, one bit for each group from 1 to 8. Relojes fills the table that the session
 * menu, the grid and the apply step take as input. The chosen group is held by the caller and
 * passed by reference through MenuComunicar and SelCFGPrincipal, with 0 for no choice yet.
 * AplicarGrupos writes through a function it is given, so Grabador can record what would be
 * written and answer with a success or a failure.
 */
#include "app/config_groups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/clock_record.h"

namespace vw {
namespace {

struct Reloj {
  std::string serie;
  std::string ubicacion;
  std::string grupos;
};

// The saved table holding the clocks, as after a reading of the clocks file.
EstadoConfiguracion Relojes(const std::vector<Reloj>& relojes) {
  // Rows are numbered from 1, so the counter goes up before the first store and ends as the number
  // of clocks. An empty list leaves CantConfig at 0.
  EstadoConfiguracion e;
  int i = 0;
  for (const auto& r : relojes) {
    ++i;
    e.ConfiguracionArchivo[i][campo::NumeroSerie] = r.serie;
    e.ConfiguracionArchivo[i][campo::Ubicacion] = r.ubicacion;
    e.ConfiguracionArchivo[i][campo::GruposConfiguracion] = r.grupos;
  }
  e.CantConfig = i;
  return e;
}

TablaTextos Textos() {
  TablaTextos t;
  CargarTextosFijos(t);
  CargarEspanol(t);
  return t;
}

TEST(PerteneceAGrupo, reads_the_field_as_a_number_of_group_bits) {
  struct Caso {
    const char* campo;
    int grupo;
    bool esperado;
  };
  // Group n is the bit of value 2^(n-1): " 3" is 1 + 2, so it holds groups 1 and 2 but not 3,
  // whose value is 4. "128" is group 8 alone. " -1" has all its bits set, so group 8 is in it.
  // Groups 0 and 9 lie outside the range and give false whatever the field holds.
  const Caso casos[] = {
      {"1", 1, true},    {"1", 2, false},  {" 3", 1, true},  {" 3", 2, true},
      {" 3", 3, false},  {" 0", 1, false}, {"", 1, false},   {" 5", 3, true},
      {" 5", 2, false},  {"128", 8, true}, {" 255", 8, true}, {" 1 2", 4, true},  // blanks skipped: 12
      {" 3", 0, false},  {" 3", 9, false},
      // A number no 32-bit integer holds belongs to no group, as the
      // session's list of clocks shows it.
      {"1e300", 1, false}, {"-1e300", 8, false}, {" 4294967297", 1, false}, {"2147483648", 8, false},
      {"2147483647", 8, true}, {" -1", 8, true}};
  for (const auto& c : casos) {
    // The quotes in the message make the blanks of the field visible when a case fails.
    EXPECT_EQ(PerteneceAGrupo(c.campo, c.grupo), c.esperado) << '"' << c.campo << "\" " << c.grupo;
  }
}

TEST(MenuComunicar, clocks_only_in_group_1_or_in_none_start_group_1_without_asking) {
  // " 0" is in no group, and "1" and " 1 " both read as 1, so there is nothing to choose between.
  const EstadoConfiguracion relojes =
      Relojes({{"11111", "A", "1"}, {"22222", "B", " 0"}, {"33333", "C", " 1 "}});
  int elegida = 0;
  // Starts with a text so that the check below can tell that opening the session empties it.
  std::string operacion = "BEGIN";
  const ResultadoComunicar r = MenuComunicar(elegida, operacion, relojes, false);
  EXPECT_EQ(r.accion, AccionComunicar::AbrirSesion);
  EXPECT_EQ(r.SegundosParaComenzar, 11);
  EXPECT_EQ(elegida, 1);
  EXPECT_EQ(operacion, "");

  // No clock at all: group 1 too.
  int sinRelojes = 0;
  EXPECT_EQ(MenuComunicar(sinRelojes, operacion, Relojes({}), false).accion,
            AccionComunicar::AbrirSesion);
  EXPECT_EQ(sinRelojes, 1);
}

TEST(MenuComunicar, a_clock_in_several_groups_asks_once_then_keeps_the_choice) {
  const EstadoConfiguracion relojes = Relojes({{"11111", "A", "1"}, {"22222", "B", " 3"}});
  int elegida = 0;
  std::string operacion = "BEGIN";
  EXPECT_EQ(MenuComunicar(elegida, operacion, relojes, false).accion,
            AccionComunicar::PreguntarGrupo);
  // Asking changes neither variable, so the answer given later starts from the same state as the
  // command did.
  EXPECT_EQ(elegida, 0);
  EXPECT_EQ(operacion, "BEGIN");

  // A group button while a session runs does nothing; the question stays.
  RespuestaSelCFG r = SelCFGPrincipal(1, elegida, operacion, relojes, true);
  EXPECT_FALSE(r.ocultarPregunta);
  EXPECT_EQ(r.comunicar.accion, AccionComunicar::Nada);
  EXPECT_EQ(elegida, 0);

  // The buttons count from 0: button 1 stands for group 2. The answer hides the question and opens
  // the session in one step.
  r = SelCFGPrincipal(1, elegida, operacion, relojes, false);
  EXPECT_TRUE(r.ocultarPregunta);
  EXPECT_EQ(r.comunicar.accion, AccionComunicar::AbrirSesion);
  EXPECT_EQ(elegida, 2);

  // The next use starts group 2 again without asking.
  EXPECT_EQ(MenuComunicar(elegida, operacion, relojes, false).accion, AccionComunicar::AbrirSesion);
  EXPECT_EQ(elegida, 2);

  // During a session the command is ignored.
  EXPECT_EQ(MenuComunicar(elegida, operacion, relojes, true).accion, AccionComunicar::Nada);

  // The scheduler set 0 (an entry without a group): the decision is made again.
  elegida = 0;
  EXPECT_EQ(MenuComunicar(elegida, operacion, relojes, false).accion,
            AccionComunicar::PreguntarGrupo);
}

TEST(SelCFGConfiguraciones, sets_the_active_group_and_tells_it) {
  const TablaTextos textos = Textos();
  int elegida = 0;
  // Index 2 is group 3; the text shows the group number, not the index. \xF3 is the accented o as
  // a single byte.
  EXPECT_EQ(SelCFGConfiguraciones(2, elegida, textos), "Configuraci\xF3n activa: 3");
  EXPECT_EQ(elegida, 3);
}

TEST(ArmarGrillaGrupos, rows_are_the_saved_clocks_with_their_groups) {
  // " 5" is 1 + 4, so groups 1 and 3 are marked. The second field is no number and gives a row
  // without marks instead of an error.
  EstadoConfiguracion relojes =
      Relojes({{"11111", "Entrada", " 5"}, {"22222", "Planta", "\\viejo"}});
  const GrillaGrupos g = ArmarGrillaGrupos(relojes);
  ASSERT_EQ(g.filas.size(), 2u);
  EXPECT_EQ(g.filas[0].ubicacion, "Entrada");
  EXPECT_EQ(g.filas[0].marcas, (std::array<bool, 8>{true, false, true}));
  EXPECT_EQ(g.filas[1].marcas, (std::array<bool, 8>{}));
  EXPECT_EQ(TituloGrillaGrupos(Textos()), "Configuraciones -> ");
}

TEST(BuscarConflictos, one_serial_may_appear_in_a_group_only_once) {
  GrillaGrupos g;
  // Groups are given from 1 but marcas is indexed from 0, so a number outside 1 to 8 would write
  // past the array.
  auto fila = [](std::string serie, std::vector<int> grupos) {
    FilaGrupos f;
    f.serie = std::move(serie);
    for (int n : grupos) f.marcas[n - 1] = true;
    return f;
  };
  // Same serial in group 4 twice: both group-4 cells; the same serial in
  // different groups and another serial in group 4 are fine.
  g.filas = {fila("12345", {1, 4}), fila("99999", {4}), fila("12345", {2, 4}), fila("12345", {3})};
  ConflictosGrupos c = BuscarConflictos(g);
  EXPECT_TRUE(c.hay);
  // One row of eight cells for each row of the grid, all false at first. Only the two clashing
  // cells are set, not the other marks of those rows.
  std::vector<std::array<bool, 8>> esperado(4);
  esperado[0][3] = esperado[2][3] = true;
  EXPECT_EQ(c.celdas, esperado);

  // Removing one mark clears it.
  g.filas[2].marcas[3] = false;
  // Row 0 is now the only 12345 in group 4. The cells keep one row per clock even when there is no
  // conflict.
  c = BuscarConflictos(g);
  EXPECT_FALSE(c.hay);
  EXPECT_EQ(c.celdas, (std::vector<std::array<bool, 8>>(4)));
}

TEST(CampoGrupos, is_the_sum_of_the_group_bits_after_one_blank) {
  // Marks 0 and 2 give 1 + 4 = 5. All eight marks give 255, and no marks give " 0" rather than an
  // empty field.
  EXPECT_EQ(CampoGrupos({true, false, true}), " 5");
  EXPECT_EQ(CampoGrupos({}), " 0");
  EXPECT_EQ(CampoGrupos({true, true, true, true, true, true, true, true}), " 255");
}

// Takes the place of the function that writes the clocks file: it counts the calls, keeps a copy
// of the table it was handed and answers with resultado, a success unless a test changes it. The
// function returned holds this object's address, so the object must outlive it.
struct Grabador {
  int llamadas = 0;
  EstadoConfiguracion visto;
  ResultadoGrabacion resultado{ResultadoGrabacion::Accion::Grabado, true, ""};
  GrabarRelojes Funcion() {
    return [this](EstadoConfiguracion& e) {
      ++llamadas;
      visto = e;
      return resultado;
    };
  }
};

TEST(AplicarGrupos, writes_only_the_group_fields) {
  EstadoConfiguracion relojes = Relojes({{"11111", "Entrada", "1"}, {"22222", "Planta", "1"}});
  GrillaGrupos g = ArmarGrillaGrupos(relojes);
  g.filas[0].marcas = {true, false, true};
  g.filas[1].marcas = {};

  Grabador grabador;
  const ResultadoAplicarGrupos r = AplicarGrupos(relojes, g, grabador.Funcion());
  EXPECT_TRUE(r.Ok());
  ASSERT_EQ(grabador.llamadas, 1);
  // The writer is handed a table that already has the new groups. Row 0 of the grid is row 1 of
  // the table.
  EXPECT_EQ(grabador.visto.ConfiguracionArchivo[1][campo::GruposConfiguracion], " 5");
  EXPECT_EQ(grabador.visto.ConfiguracionArchivo[2][campo::GruposConfiguracion], " 0");

  // After a successful write the caller's table holds the same groups as the one written, and its
  // other fields stay as they were.
  EXPECT_EQ(relojes.ConfiguracionArchivo[1][campo::GruposConfiguracion], " 5");
  EXPECT_EQ(relojes.ConfiguracionArchivo[2][campo::GruposConfiguracion], " 0");
  EXPECT_EQ(relojes.ConfiguracionArchivo[2][campo::Ubicacion], "Planta");
}

TEST(AplicarGrupos, refuses_conflicts_changed_tables_and_reports_a_failed_write) {
  using Estado = ResultadoAplicarGrupos::Estado;
  // Each block below works on its own copy, so a refusal in one cannot influence the next, and the
  // original serves for comparison.
  const EstadoConfiguracion original =
      Relojes({{"12345", "A", " 8"}, {"12345", "B", "1"}, {"77777", "C", "1"}});

  {  // Both clocks 12345 in group 4: nothing is written.
    EstadoConfiguracion relojes = original;
    GrillaGrupos g = ArmarGrillaGrupos(relojes);
    // Row 0 has the same serial and its " 8" is group 4, so this mark makes the clash.
    g.filas[1].marcas[3] = true;
    Grabador grabador;
    EXPECT_EQ(AplicarGrupos(relojes, g, grabador.Funcion()).estado, Estado::Conflicto);
    EXPECT_EQ(grabador.llamadas, 0);
    EXPECT_EQ(relojes.ConfiguracionArchivo, original.ConfiguracionArchivo);
    EXPECT_EQ(MensajeConflictoGrupos(Textos()),
              "Hay un error de configuraci\xF3n.\r\nNo se puede guardar la informaci\xF3n");
  }
  {  // The clocks changed since the grid was built: its rows are other clocks now.
    EstadoConfiguracion relojes = original;
    const GrillaGrupos g = ArmarGrillaGrupos(relojes);
    // The number of clocks is the same; the changed serial alone must be noticed, or the marks
    // would go to another clock.
    relojes.ConfiguracionArchivo[2][campo::NumeroSerie] = "55555";
    Grabador grabador;
    EXPECT_EQ(AplicarGrupos(relojes, g, grabador.Funcion()).estado, Estado::TablaCambiada);
    EXPECT_EQ(grabador.llamadas, 0);
    relojes = original;
    // The serials are back as they were, but two clocks no longer match the three rows of the
    // grid.
    relojes.CantConfig = 2;
    EXPECT_EQ(AplicarGrupos(relojes, g, grabador.Funcion()).estado, Estado::TablaCambiada);
  }
  {  // The file could not be written: the tables keep their groups.
    EstadoConfiguracion relojes = original;
    GrillaGrupos g = ArmarGrillaGrupos(relojes);
    // Clock 77777 joins group 2, which clashes with nothing, so the call gets as far as the
    // writer.
    g.filas[2].marcas[1] = true;
    Grabador grabador;
    grabador.resultado = {ResultadoGrabacion::Accion::Fallido, true, "no se pudo"};
    const ResultadoAplicarGrupos r = AplicarGrupos(relojes, g, grabador.Funcion());
    EXPECT_EQ(r.estado, Estado::Fallido);
    EXPECT_EQ(r.mensaje, "no se pudo");
    // Memory must not show groups that the file does not hold, so a failed write leaves the whole
    // table unchanged.
    EXPECT_EQ(relojes.ConfiguracionArchivo, original.ConfiguracionArchivo);
  }
}

}  // namespace
}  // namespace vw
