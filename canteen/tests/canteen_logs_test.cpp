/*
 * Checks appending to a canteen log under a size limit given in the call: lines get CR LF ends,
 * and an overfull log becomes the .old file, replacing the one before.
 */
#include "canteen/canteen_logs.h"

#include <gtest/gtest.h>

#include "platform/testing/entorno_prueba.h"

namespace vw {
namespace {

TEST(CanteenLogs, lines_are_appended_and_a_log_past_its_limit_is_rotated) {
  EntornoPrueba p;
  ASSERT_TRUE(AgregarARegistroComedor(p.entorno, kRegistroMenuDesconocido, {"uno", "dos"}, 20));
  ASSERT_TRUE(AgregarARegistroComedor(p.entorno, kRegistroMenuDesconocido, {}, 20));
  ASSERT_TRUE(AgregarARegistroComedor(p.entorno, kRegistroMenuDesconocido, {"tres"}, 20));
  EXPECT_EQ(p.Leer("UnkMenu.txt"), "uno\r\ndos\r\ntres\r\n");
  EXPECT_FALSE(p.Existe("UnkMenu.old"));
  // The log holds 16 bytes and this line adds 8; 24 is past 20, so the old log moves away before
  // the write.
  ASSERT_TRUE(AgregarARegistroComedor(p.entorno, kRegistroMenuDesconocido, {"cuatro"}, 20));
  EXPECT_EQ(p.Leer("UnkMenu.old"), "uno\r\ndos\r\ntres\r\n");
  EXPECT_EQ(p.Leer("UnkMenu.txt"), "cuatro\r\n");
  ASSERT_TRUE(AgregarARegistroComedor(p.entorno, kRegistroMenuDesconocido, {"cinco", "seis", "siete"}, 20));
  EXPECT_EQ(p.Leer("UnkMenu.old"), "cuatro\r\n");
  EXPECT_EQ(p.Leer("UnkMenu.txt"), "cinco\r\nseis\r\nsiete\r\n");
}

}  // namespace
}  // namespace vw
