/*
 * Exercises AnexoArchivo, which writes each line as it is appended and leaves making them durable
 * to a later Asegurar. The tests pass in their own write and sync functions, so one can count
 * syncs and another can fill the disk at a chosen call. Those functions count in file-level
 * variables, so a test zeroes its counter before building the object. A failed Agregar makes the
 * following Asegurar fail too.
 */
#include "platform/deferred_append.h"

#include <cerrno>

#include <gtest/gtest.h>

#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"

namespace vw {
namespace {

int sincronizaciones = 0;
int ContarSincronizacion(int) {
  ++sincronizaciones;
  return 0;
}

// Writes half of what it is given, then finds the disk full.
int escrituras = 0;
ssize_t DiscoLlenoALaTercera(int fd, const void* datos, size_t largo) {
  if (++escrituras < 3) return ::write(fd, datos, largo);
  // Half of "tres\r\n" is three bytes, so "tre" reaches the file before the next call fails with
  // ENOSPC.
  if (escrituras == 3) return ::write(fd, datos, largo / 2);
  errno = ENOSPC;
  return -1;
}

TEST(AnexoArchivo, lines_appended_in_a_loop_are_made_durable_once) {
  CarpetaTemporal t;
  const auto archivo = t.Ruta() / "Errores.dat";
  ASSERT_TRUE(ReemplazarArchivo(archivo, "antes\r\n"));
  sincronizaciones = 0;
  AnexoArchivo anexo(archivo, nullptr, ContarSincronizacion);
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(anexo.Agregar("linea " + std::to_string(i)));
  EXPECT_EQ(sincronizaciones, 0);
  EXPECT_TRUE(anexo.Asegurar());
  EXPECT_EQ(sincronizaciones, 1);
  EXPECT_TRUE(anexo.Asegurar());
  EXPECT_EQ(sincronizaciones, 1) << "nothing new to make durable";
  const std::string contenido = LeerArchivo(archivo).value_or("");
  // The existing line takes 7 bytes and the first two new ones 9 each, hence 25.
  EXPECT_EQ(contenido.substr(0, 25), "antes\r\nlinea 0\r\nlinea 1\r\n");
  EXPECT_EQ(contenido.substr(contenido.size() - 10), "linea 99\r\n");
}

TEST(AnexoArchivo, nothing_appended_touches_nothing) {
  CarpetaTemporal t;
  AnexoArchivo anexo(t.Ruta() / "Errores.dat");
  EXPECT_TRUE(anexo.Asegurar());
  EXPECT_FALSE(std::filesystem::exists(t.Ruta() / "Errores.dat"));
}

TEST(AnexoArchivo, a_line_the_disk_cannot_take_is_cut_back_and_reported) {
  CarpetaTemporal t;
  const auto archivo = t.Ruta() / "Errores.dat";
  escrituras = 0;
  AnexoArchivo anexo(archivo, DiscoLlenoALaTercera);
  EXPECT_TRUE(anexo.Agregar("uno"));
  EXPECT_TRUE(anexo.Agregar("dos"));
  EXPECT_FALSE(anexo.Agregar("tres"));
  EXPECT_FALSE(anexo.Asegurar());
  EXPECT_EQ(LeerArchivo(archivo).value_or(""), "uno\r\ndos\r\n");
}

TEST(AnexoArchivo, a_file_that_cannot_be_opened_is_reported) {
  CarpetaTemporal t;
  // A folder by that name makes opening the file for writing fail.
  std::filesystem::create_directory(t.Ruta() / "Errores.dat");
  AnexoArchivo anexo(t.Ruta() / "Errores.dat");
  EXPECT_FALSE(anexo.Agregar("uno"));
  EXPECT_FALSE(anexo.Asegurar());
}

}  // namespace
}  // namespace vw
