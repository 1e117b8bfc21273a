// The memory editor's page, views, cursor and save commands.
#include <gtest/gtest.h>

#include "parameters/memory_editor.h"

namespace vw {
namespace {

TEST(EditorMemoria, pages) {
  EXPECT_EQ(EditorMemoria::NormalizarPagina(" a0 "), "A0");
  EXPECT_EQ(EditorMemoria::NormalizarPagina(""), "00");
  EXPECT_EQ(EditorMemoria::NormalizarPagina("9"), "09");
  EXPECT_EQ(EditorMemoria::NormalizarPagina("zz"), std::nullopt);
  EditorMemoria e;
  e.FijarPagina("FF");
  e.Siguiente();
  EXPECT_EQ(e.Pagina(), "00");
  e.Anterior();
  EXPECT_EQ(e.Pagina(), "FF");
  e.FijarPagina("90");
  EXPECT_EQ(e.RotuloFila(1), "900x");
  EXPECT_EQ(e.RotuloFila(16), "90Fx");
  EXPECT_EQ(e.Direccion(2, 6), 0x9015);
}

TEST(EditorMemoria, views_of_a_row) {
  EditorMemoria e;
  e.FijarFila(1, "41FF0A" + std::string(26, '0'));
  EXPECT_EQ(e.Celda(1, 1), "41");
  e.FijarVista(VistaMemoria::Decimal);
  EXPECT_EQ(e.Celda(1, 2), "255");
  e.FijarVista(VistaMemoria::Caracteres);
  EXPECT_EQ(e.Celda(1, 1), "A");
}

TEST(EditorMemoria, cursor_wraps) {
  using C = EditorMemoria::Cursor;
  auto mover = [](C c, int d) {
    const C r = EditorMemoria::Mover(c, d);
    return std::make_pair(r.fila, r.columna);
  };
  EXPECT_EQ(mover(C{16, 16}, 1), std::make_pair(1, 1));
  EXPECT_EQ(mover(C{1, 16}, 1), std::make_pair(2, 1));
  EXPECT_EQ(mover(C{1, 1}, -1), std::make_pair(16, 16));
  EXPECT_EQ(mover(C{16, 5}, 2), std::make_pair(1, 5));
  EXPECT_EQ(mover(C{1, 5}, -2), std::make_pair(16, 5));
  EXPECT_EQ(mover(C{3, 3}, 0), std::make_pair(3, 3));
}

TEST(EditorMemoria, typed_bytes_are_saved_at_their_address_in_order) {
  EditorMemoria e;
  e.FijarPagina("90");
  e.Teclear(1, 6, "3a");
  e.Teclear(1, 1, "01");
  EXPECT_TRUE(e.Marcada(1, 6));
  EXPECT_EQ(e.Celda(1, 6), "3A");
  // Another page keeps them where they were typed.
  e.Siguiente();
  EXPECT_FALSE(e.Marcada(1, 6));
  e.Teclear(16, 16, "FF");
  EXPECT_EQ(e.ComandosGuardar(), (std::vector<std::string>{"W900001", "W90053A", "W91FFFF"}));
  e.Guardado(0x9005);
  EXPECT_EQ(e.ComandosGuardar().size(), 2u);
  EXPECT_TRUE(EditorMemoria().ComandosGuardar().empty());
}

}  // namespace
}  // namespace vw
