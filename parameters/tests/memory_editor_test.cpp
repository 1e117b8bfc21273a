// The memory editor's page, views, cursor and save commands.
#include <gtest/gtest.h>

#include "parameters/memory_editor.h"

namespace vw {
namespace {

// Typed page text is trimmed, put in upper case and filled to two digits; empty text is page 00,
// and text that is not hex gives no page. Going past FF or below 00 wraps around.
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
  // 0x9000 + (2-1)*16 + (6-1) is 0x9015.
  EXPECT_EQ(e.Direccion(2, 6), 0x9015);
}

TEST(EditorMemoria, views_of_a_row) {
  EditorMemoria e;
  // 6 and 26 digits make the 32 of a full row of 16 bytes. The views below change how a byte is
  // shown, not the byte: 0xFF reads 255 and 0x41 reads A.
  e.FijarFila(1, "41FF0A" + std::string(26, '0'));
  EXPECT_EQ(e.Celda(1, 1), "41");
  e.FijarVista(VistaMemoria::Decimal);
  EXPECT_EQ(e.Celda(1, 2), "255");
  e.FijarVista(VistaMemoria::Caracteres);
  EXPECT_EQ(e.Celda(1, 1), "A");
}

TEST(EditorMemoria, cursor_wraps) {
  using C = EditorMemoria::Cursor;
  // A step of 1 moves along the cells in reading order, a step of 2 moves a whole row and keeps
  // the column, and the sign gives the direction.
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

TEST(EditorMemoria, arrow_keys_walk_digit_by_digit_and_never_leave_the_cells) {
  using C = EditorMemoria::Cursor;
  using F = EditorMemoria::Flecha;
  struct Caso {
    C desde;
    F flecha;
    C hasta;
  };
  // Digit 0 is the first of the byte and 1 the second. Left and right go through both, while down
  // starts again at the first, as the case from (16,5) shows.
  auto igual = [](C a, C b) { return a.fila == b.fila && a.columna == b.columna && a.digito == b.digito; };
  for (const Caso& c : {Caso{C{1, 1, 0}, F::Izquierda, C{16, 16, 1}},  // left of the first cell: the last one
                        Caso{C{1, 1, 1}, F::Izquierda, C{1, 1, 0}},
                        Caso{C{1, 5, 0}, F::Arriba, C{16, 5, 0}},    // up from row 1: row 16
                        Caso{C{16, 5, 1}, F::Abajo, C{1, 5, 0}},
                        Caso{C{16, 16, 0}, F::Derecha, C{16, 16, 1}},
                        Caso{C{16, 16, 1}, F::Derecha, C{1, 1, 0}},
                        Caso{C{3, 1, 0}, F::Izquierda, C{2, 16, 1}}}) {
    const C r = EditorMemoria::Pulsar(c.desde, c.flecha);
    EXPECT_TRUE(igual(r, c.hasta)) << c.desde.fila << "," << c.desde.columna << "." << c.desde.digito << " -> "
                                   << r.fila << "," << r.columna << "." << r.digito;
  }
}

TEST(EditorMemoria, digits_typed_replace_the_digit_under_the_cursor) {
  EditorMemoria e;
  e.FijarPagina("90");
  // Fills row 16 so that its last cell, 0x90FF, holds AB.
  e.FijarFila(16, std::string(30, '0') + "AB");
  // Left from (1,1) lands between the two digits of (16,16): one digit
  // typed there changes the second, and the cursor goes on to (1,1).
  EditorMemoria::Cursor c = EditorMemoria::Pulsar({1, 1, 0}, EditorMemoria::Flecha::Izquierda);
  c = e.TeclearDigito(c, '7');
  EXPECT_EQ(e.Celda(16, 16), "A7");
  EXPECT_TRUE(e.Marcada(16, 16));
  EXPECT_EQ(std::make_pair(c.fila, c.columna), std::make_pair(1, 1));
  // Two digits typed into (1,16) go on to (2,1); lower case is taken.
  c = e.TeclearDigito({1, 16, 0}, 'f');
  // Row 1 was never loaded, so the digit not typed yet counts as 0.
  EXPECT_EQ(e.Celda(1, 16), "F0");
  c = e.TeclearDigito(c, '3');
  EXPECT_EQ(e.Celda(1, 16), "F3");
  EXPECT_EQ(std::make_pair(c.fila, c.columna), std::make_pair(2, 1));
  // Anything but a hexadecimal digit changes nothing.
  const auto antes = e.ComandosGuardar();
  const EditorMemoria::Cursor g = e.TeclearDigito(c, 'g');
  EXPECT_EQ(std::make_pair(g.fila, g.columna), std::make_pair(2, 1));
  // The pending writes are compared before and after, so a refused key neither adds nor alters
  // one.
  EXPECT_EQ(e.ComandosGuardar(), antes);
  // In address order, though the byte at 0x90FF was typed first.
  EXPECT_EQ(antes, (std::vector<std::string>{"W900FF3", "W90FFA7"}));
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
  // The page is now 91, so the last cell is 0x91FF.
  e.Teclear(16, 16, "FF");
  EXPECT_EQ(e.ComandosGuardar(), (std::vector<std::string>{"W900001", "W90053A", "W91FFFF"}));
  // Marks one address as saved; the other two stay pending, the one on another page included.
  e.Guardado(0x9005);
  EXPECT_EQ(e.ComandosGuardar().size(), 2u);
  EXPECT_TRUE(EditorMemoria().ComandosGuardar().empty());
}

}  // namespace
}  // namespace vw
