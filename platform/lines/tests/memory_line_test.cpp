/*
 * Checks the in-memory line and its factory without a device or network: a callback on the line
 * plays the peer, and a clock advanced by hand decides when its answer arrives.
 */
#include <gtest/gtest.h>

#include "platform/lines/line_factory.h"
#include "platform/lines/memory_line.h"

namespace vw {
namespace {

TEST(LineaMemoria, delivers_bytes_when_the_fake_clock_reaches_them) {
  TiempoFalso tiempo;
  LineaMemoria linea(&tiempo);
  linea.alEscribir = [](LineaMemoria& l, std::string_view b) {
    if (b == "ping") l.EntregarEn(500, "pong");
  };
  ASSERT_TRUE(linea.Escribir("ping"));
  EXPECT_EQ(linea.BytesEsperando(), 0u);
  // At 499 the answer due at 500 is still hidden; one more step shows it, so the due time itself
  // counts.
  tiempo.Dormir(499);
  EXPECT_EQ(linea.BytesEsperando(), 0u);
  tiempo.Dormir(1);
  EXPECT_EQ(linea.Mirar(2), "po");
  EXPECT_EQ(linea.Leer(10), "pong");
  linea.Entregar("x");
  linea.Vaciar();
  EXPECT_EQ(linea.BytesEsperando(), 0u);
}

TEST(FabricaLineasMemoria, keeps_lines_after_the_program_drops_them) {
  FabricaLineasMemoria fabrica;
  ErrorLinea error;
  {
    auto l = fabrica.AbrirSerie(2, 9600, error);
    ASSERT_TRUE(l);
    l->Escribir("abc");
  }
  // The caller's handle is gone by now, so what follows reads the factory's own hold on the line.
  ASSERT_NE(fabrica.Ultima(), nullptr);
  EXPECT_EQ(fabrica.Ultima()->Escrito(), "abc");
  EXPECT_EQ(fabrica.Ultima()->Estado(), EstadoLinea::Cerrada);
  EXPECT_EQ(fabrica.aperturas[0].destino, "2");
  fabrica.fallar = true;
  // A refused attempt is recorded too.
  EXPECT_FALSE(fabrica.ConectarTcp("127.0.0.9", 3001, error));
  EXPECT_EQ(fabrica.aperturas.back().destino, "127.0.0.9:3001");
}

}  // namespace
}  // namespace vw
