/*
 * Checks that a file opened through ArchivoBloqueado refuses a second open until Cerrar releases
 * it, and that closing with the discard flag removes an empty file this open made but keeps one
 * that was there before.
 */
#include "punches/locked_append.h"

#include <gtest/gtest.h>

#include "platform/testing/entorno_prueba.h"

namespace vw {
namespace {

TEST(ArchivoBloqueado, a_locked_punch_file_cannot_be_opened_again_until_released) {
  EntornoPrueba ep;
  const auto ruta = ep.entorno.Archivo("VORN.TXT");
  auto primero = ArchivoBloqueado::Abrir(ruta);
  ASSERT_TRUE(primero.has_value());
  EXPECT_TRUE(primero->Creado());
  std::string motivo;
  // Both opens come from this one process, so the lock has to hold between two objects and not
  // just between programs.
  EXPECT_FALSE(ArchivoBloqueado::Abrir(ruta, &motivo).has_value());
  EXPECT_NE(motivo.find("en uso"), std::string::npos);

  ASSERT_TRUE(primero->Agregar("uno\r\n"));
  EXPECT_EQ(ep.Leer("VORN.TXT"), "uno\r\n");  // reading does not drop the lock
  EXPECT_FALSE(ArchivoBloqueado::Abrir(ruta).has_value());
  primero->Cerrar();

  auto segundo = ArchivoBloqueado::Abrir(ruta);
  ASSERT_TRUE(segundo.has_value());
  EXPECT_FALSE(segundo->Creado());
  EXPECT_TRUE(segundo->Agregar("dos\r\n"));
  segundo->Cerrar(/*descartarCreado=*/true);  // not created by this open: kept
  EXPECT_EQ(ep.Leer("VORN.TXT"), "uno\r\ndos\r\n");
}

TEST(ArchivoBloqueado, discarding_removes_only_a_file_this_open_created_and_left_empty) {
  EntornoPrueba ep;
  auto nuevo = ArchivoBloqueado::Abrir(ep.entorno.Archivo("NUEVO.TXT"));
  ASSERT_TRUE(nuevo.has_value());
  nuevo->Cerrar(true);
  EXPECT_FALSE(ep.Existe("NUEVO.TXT"));

  // Empty like NUEVO.TXT but present before the open, so its size alone must not get it deleted.
  ep.Escribir("VACIO.TXT", "");
  auto vacio = ArchivoBloqueado::Abrir(ep.entorno.Archivo("VACIO.TXT"));
  ASSERT_TRUE(vacio.has_value());
  vacio->Cerrar(true);
  EXPECT_TRUE(ep.Existe("VACIO.TXT"));

  // With the parent folder absent, opening gives no value.
  EXPECT_FALSE(ArchivoBloqueado::Abrir(ep.entorno.Archivo("no/existe/VORN.TXT")).has_value());
}

}  // namespace
}  // namespace vw
