// The record of punches saved and not yet erased: its file and how an
// append announced in it is known as made (its use by the capture's road is
// tested with that road).
#include "punches/unerased_record.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"

namespace vw {
namespace {

TEST(RegistroSinBorrar, is_kept_per_clock_for_its_owner_only_and_goes_with_the_last_clock) {
  EntornoPrueba ep;
  FichadasSinBorrar a;
  a.serie = "00123";
  a.registros = 3;
  a.resumen = "AB";
  a.enHistorico = 3;
  a.enArchivo = 1;
  a.etapa = EtapaSinBorrar::Archivo;
  a.hasta = 3;
  a.agregados.push_back({"/tmp/x y.txt", 10, 20, "CD"});
  a.perdidasPorQuitar = {"linea con blancos", ""};
  FichadasSinBorrar b;
  b.serie = "_ 9\xF1";  // whatever a clock answers
  b.registros = 1;
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, a));
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, b));
  struct stat st {};
  ASSERT_EQ(::stat(ep.entorno.Archivo(kArchivoSinBorrar).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  const auto leido = SinBorrarDe(ep.entorno, "00123");
  ASSERT_TRUE(leido);
  EXPECT_EQ(leido->registros, 3);
  EXPECT_EQ(leido->resumen, "AB");
  EXPECT_EQ(leido->enArchivo, 1);
  EXPECT_EQ(leido->etapa, EtapaSinBorrar::Archivo);
  ASSERT_EQ(leido->agregados.size(), 1u);
  EXPECT_EQ(leido->agregados[0].archivo, "/tmp/x y.txt");
  EXPECT_EQ(leido->agregados[0].desde, 10u);
  EXPECT_EQ(leido->perdidasPorQuitar, a.perdidasPorQuitar);
  EXPECT_TRUE(SinBorrarDe(ep.entorno, b.serie));

  EXPECT_TRUE(OlvidarSinBorrar(ep.entorno, "00123"));
  EXPECT_FALSE(SinBorrarDe(ep.entorno, "00123"));
  EXPECT_TRUE(OlvidarSinBorrar(ep.entorno, b.serie));
  EXPECT_FALSE(ep.Existe(std::string(kArchivoSinBorrar)));

  // A file that is not understood is no record: nothing will be skipped.
  ep.Escribir(std::string(kArchivoSinBorrar), "SinBorrar 1\r\nR 3030313233 x\r\n");
  EXPECT_TRUE(LeerSinBorrar(ep.entorno).empty());
}

TEST(RegistroSinBorrar, an_append_is_known_as_made_by_the_bytes_after_the_length_it_was_announced_at) {
  EntornoPrueba ep;
  const auto archivo = ep.entorno.Archivo("a.txt");
  ep.Escribir("a.txt", "antes\r\nnuevo\r\ndespues\r\n");
  AgregadoAnunciado a{archivo.string(), 7, 7, ResumenBytes("nuevo\r\n")};
  EXPECT_TRUE(AgregadoHecho(a));
  a.desde = 0;
  EXPECT_FALSE(AgregadoHecho(a));
  a.desde = 20;
  EXPECT_FALSE(AgregadoHecho(a)) << "the file ends before";
  std::filesystem::remove(archivo);
  a.desde = 7;
  EXPECT_FALSE(AgregadoHecho(a));
}

}  // namespace
}  // namespace vw
