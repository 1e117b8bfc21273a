/*
 * Checks the holiday commands, which change the shared table in c.datos.feriados and put their
 * questions through c.e. Row numbers passed to them count from 1, while t is indexed from 0.
 * Changes reach Feriados.txt through AplicarFeriados.
 */
#include <gtest/gtest.h>

#include "masterdata/holiday_editor.h"
#include "masterdata/tests/editor_fixture.h"

namespace vw {
namespace {

TEST(EditorFeriados, a_picked_date_sets_both_dates_asks_a_missing_reason_and_sorts) {
  Edicion c;
  TablaFeriados& t = c.datos.feriados;
  t = {{"09/07/2018", "09/07/2018", "Independencia"}};
  // A new row whose reason is left empty vanishes at the sort beside a
  // complete holiday.
  int fila = AgregarFeriado(t);
  c.Textos({""});
  EXPECT_EQ(true, Fin<bool>([&](auto h) { TomarFechaFeriado(c.e, fila, FechaHora{2018, 5, 1}, c.vida, h); }));
  EXPECT_EQ(t.size(), 1u);

  // The row dropped by the sort took its number with it, so a new one is needed.
  fila = AgregarFeriado(t);
  c.Textos({"Trabajo"});
  EXPECT_EQ(true, Fin<bool>([&](auto h) { TomarFechaFeriado(c.e, fila, FechaHora{2018, 5, 1}, c.vida, h); }));
  EXPECT_EQ(t, (TablaFeriados{{"01/05/2018", "01/05/2018", "Trabajo"}, {"09/07/2018", "09/07/2018", "Independencia"}}));
  EXPECT_EQ(c.Preguntas().back(), "Ingrese motivo del feriado");

  // A moved holiday given a new date: both dates take it, no question.
  EXPECT_TRUE(TrasladarFilaFeriado(c.e, 1));
  // 1 May 2018 was a Tuesday, so the observed date goes back one day to Monday.
  EXPECT_EQ(t[0].FechaTraslado, "30/04/2018");
  const size_t preguntas = c.p.dialogos.preguntas.size();
  EXPECT_EQ(true, Fin<bool>([&](auto h) { TomarFechaFeriado(c.e, 1, FechaHora{2018, 5, 2}, c.vida, h); }));
  EXPECT_EQ(t[0], (Feriado{"02/05/2018", "02/05/2018", "Trabajo"}));
  EXPECT_EQ(c.p.dialogos.preguntas.size(), preguntas);

  // The reason: an empty answer keeps it.
  c.Textos({std::nullopt});
  // A cancelled reason still hands over true, unlike a cancelled name in the employee editor.
  EXPECT_EQ(true, Fin<bool>([&](auto h) { EditarMotivoFeriado(c.e, 1, c.vida, h); }));
  EXPECT_EQ(t[0].Motivo, "Trabajo");
}

TEST(EditorFeriados, deleting_asks_and_applying_without_rows_deletes_the_file) {
  Edicion c;
  TablaFeriados& t = c.datos.feriados;
  t = {{"01/05/2018", "01/05/2018", "Trabajo"}};
  // Writes the file first, so that its absence at the end proves a deletion.
  EXPECT_TRUE(AplicarFeriados(c.e));
  EXPECT_TRUE(c.p.Existe("Feriados.txt"));
  c.Respuestas({Respuesta::No});
  EXPECT_EQ(false, Fin<bool>([&](auto h) { EliminarFeriado(c.e, 1, c.vida, h); }));
  EXPECT_EQ(t.size(), 1u);
  c.Respuestas({Respuesta::Yes});
  EXPECT_EQ(true, Fin<bool>([&](auto h) { EliminarFeriado(c.e, 1, c.vida, h); }));
  EXPECT_TRUE(t.empty());
  EXPECT_TRUE(AplicarFeriados(c.e));
  EXPECT_FALSE(c.p.Existe("Feriados.txt"));
}

}  // namespace
}  // namespace vw
