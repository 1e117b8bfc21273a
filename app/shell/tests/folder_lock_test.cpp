/*
 * Takes the lock of a temporary folder several times within one process and checks who gets it,
 * when it comes free and which reason a refusal gives.
 */
#include "app/shell/folder_lock.h"

#include <gtest/gtest.h>

#include "platform/testing/entorno_prueba.h"

namespace vw {
namespace {

TEST(CerrojoCarpeta, a_second_copy_is_refused_while_the_first_holds_the_folder) {
  CarpetaTemporal carpeta;
  auto primero = CerrojoCarpeta::Tomar(carpeta.Ruta());
  ASSERT_TRUE(primero.Tomado());
  // The same process asks again, so the refusal cannot depend on the holder being another process.
  const auto segundo = CerrojoCarpeta::Tomar(carpeta.Ruta());
  EXPECT_FALSE(segundo.Tomado());
  EXPECT_EQ(segundo.Estado(), CerrojoCarpeta::Motivo::OtraCopia);

  primero.Soltar();
  auto tercero = CerrojoCarpeta::Tomar(carpeta.Ruta());
  EXPECT_TRUE(tercero.Tomado());

  // Moving the lock keeps it held.
  CerrojoCarpeta movido = std::move(tercero);
  EXPECT_TRUE(movido.Tomado());
  EXPECT_FALSE(CerrojoCarpeta::Tomar(carpeta.Ruta()).Tomado());
}

TEST(CerrojoCarpeta, a_folder_that_does_not_exist_cannot_be_locked) {
  CarpetaTemporal carpeta;
  const auto c = CerrojoCarpeta::Tomar(carpeta.Ruta() / "no" / "existe");
  EXPECT_EQ(c.Estado(), CerrojoCarpeta::Motivo::SinAcceso);
  // A lack of access also carries a text to show.
  EXPECT_FALSE(c.Detalle().empty());
}

}  // namespace
}  // namespace vw
