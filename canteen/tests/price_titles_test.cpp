/*
 * Checks the panel that edits the titles of the price levels. Preparar fills its rows from the
 * settings, TomarTitulo and Eliminar change the rows and keep them packed from row 1, and Aplicar
 * copies the titles back. Cancelar asks first when there are changes: Yes applies and hides the
 * panel, No just hides it, Cancel leaves it open.
 */
#include "canteen/price_titles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/command_end.h"

namespace vw {
namespace {

struct Panel {
  ValoresAjustes ajustes;
  TablaTextos textos;
  DialogosGuionados dialogos;
  PanelTitulos panel{ajustes, textos, dialogos};

  explicit Panel(std::vector<std::string> titulos = {}) {
    CargarTextosFijos(textos);
    CargarIdioma(textos, kIdiomaEspanol);
    // Titles are numbered from 1, and they and their count have to be in the settings before
    // Preparar reads them.
    for (size_t i = 0; i < titulos.size(); ++i)
      ajustes.TitulosComedor.Fijar(static_cast<int>(i + 1), titulos[i]);
    ajustes.CantTitulosComedor = static_cast<int>(titulos.size());
    panel.Preparar();
  }
  std::vector<FilaTituloPrecio> EnUso() const {
    std::vector<FilaTituloPrecio> f;
    // Row n carries the label of level n, so row 0 is left out; a row without a label is not in
    // use.
    for (int i = 1; i <= 10; ++i)
      if (!panel.Filas()[static_cast<size_t>(i)].etiqueta.empty())
        f.push_back(panel.Filas()[static_cast<size_t>(i)]);
    return f;
  }
};

TEST(PriceTitles, with_no_title_one_level_is_in_use_and_takes_its_label_when_applied) {
  Panel p;
  // Preparar raised the count from 0 to 1, yet the title itself stays empty until Aplicar writes
  // the label into it.
  EXPECT_EQ(p.ajustes.CantTitulosComedor, 1);
  EXPECT_EQ(p.EnUso(), (std::vector<FilaTituloPrecio>{{"Precio 1", "Precio 1"}}));
  EXPECT_EQ(p.ajustes.TitulosComedor[1], "");
  p.panel.Aplicar();
  EXPECT_EQ(p.ajustes.TitulosComedor[1], "Precio 1");
  EXPECT_EQ(p.panel.TitulosEnUso(), (std::vector<std::string>{"Precio 1"}));
}

TEST(PriceTitles, deleting_a_title_packs_the_rest_and_counts_at_once) {
  Panel p({"A", "B", "C"});
  p.panel.Eliminar(2);
  EXPECT_EQ(p.EnUso(), (std::vector<FilaTituloPrecio>{{"Precio 1", "A"}, {"Precio 2", "C"}}));
  EXPECT_EQ(p.ajustes.CantTitulosComedor, 2);
  EXPECT_TRUE(p.panel.Modificado());
  // No at the closing question hides the panel and keeps the edit unapplied.
  p.dialogos.respuestas = {Respuesta::No};
  EXPECT_EQ(Fin<CierrePanel>([&](auto h) { p.panel.Cancelar(h); }), CierrePanel::Oculto);
  // The deletion has already reached the count in the settings, 2, while the titles there wait for
  // Aplicar, so the second is still B.
  EXPECT_EQ(p.ajustes.TitulosComedor[2], "B");
  EXPECT_EQ(p.ajustes.CantTitulosComedor, 2);
}

TEST(PriceTitles, an_edit_past_the_titles_in_use_moves_up_and_an_empty_one_deletes) {
  Panel p({"A", "B", "C"});
  // Three titles are in use, so an entry on row 5 closes up to row 4 instead of leaving a gap.
  p.panel.TomarTitulo(5, "Especial");
  EXPECT_EQ(p.EnUso().size(), 4u);
  EXPECT_EQ(p.panel.Filas()[4], (FilaTituloPrecio{"Precio 4", "Especial"}));
  p.panel.TomarTitulo(1, "");
  EXPECT_EQ(p.EnUso(),
            (std::vector<FilaTituloPrecio>{{"Precio 1", "B"}, {"Precio 2", "C"}, {"Precio 3", "Especial"}}));
  // Yes applies.
  p.dialogos.respuestas = {Respuesta::Yes};
  EXPECT_EQ(Fin<CierrePanel>([&](auto h) { p.panel.Cancelar(h); }), CierrePanel::Oculto);
  EXPECT_EQ(p.panel.TitulosEnUso(), (std::vector<std::string>{"B", "C", "Especial"}));
  EXPECT_FALSE(p.panel.Modificado());
}

TEST(PriceTitles, adding_opens_the_first_free_row_and_refuses_an_eleventh) {
  Panel p({"A", "B", "C"});
  EXPECT_EQ(p.panel.FilaParaAgregar(), 4);
  Panel lleno({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
  EXPECT_EQ(lleno.panel.FilaParaAgregar(), std::nullopt);
  ASSERT_EQ(lleno.dialogos.preguntas.size(), 1u);
  EXPECT_EQ(lleno.dialogos.preguntas[0].texto, lleno.textos[1203]);
  // Cancel at the question keeps the panel open.
  lleno.panel.Eliminar(1);
  lleno.dialogos.respuestas = {Respuesta::Cancel};
  EXPECT_EQ(Fin<CierrePanel>([&](auto h) { lleno.panel.Cancelar(h); }), CierrePanel::Abierto);
}

}  // namespace
}  // namespace vw
