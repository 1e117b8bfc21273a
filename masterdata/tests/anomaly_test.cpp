#include <gtest/gtest.h>

#include "masterdata/anomaly.h"
#include "platform/testing/entorno_prueba.h"

namespace vw {
namespace {

TEST(Anormalidades, records_keep_their_fields_as_written_and_lines_without_two_separators_are_left_out) {
  EntornoPrueba p;
  TablaAnormalidades t;
  EXPECT_TRUE(CargarAnormalidades(t, p.entorno.carpeta));
  EXPECT_TRUE(t.registros.empty());

  p.Escribir("ANORMALI.TXT",
             "ENF^SI^Enfermedad\r\n LIC ^NO^Licencia^sin goce\rsin separador\r\n\r\nENF^NO^Otra\r\n");
  EXPECT_TRUE(CargarAnormalidades(t, p.entorno.carpeta));
  ASSERT_EQ(t.registros.size(), 3u);
  EXPECT_EQ(t.registros[0], (Anormalidad{"ENF", "SI", "Enfermedad"}));
  EXPECT_EQ(t.registros[1], (Anormalidad{" LIC ", "NO", "Licencia^sin goce"}));
  EXPECT_EQ(t.lineasIgnoradas, 2);
  // Found trimmed; of two records with one code, the first in the file.
  ASSERT_NE(t.Buscar("LIC"), nullptr);
  EXPECT_EQ(t.Buscar("LIC")->Descripcion, "Licencia^sin goce");
  EXPECT_EQ(t.Buscar("ENF  ")->Descripcion, "Enfermedad");
  EXPECT_EQ(t.Buscar("XX"), nullptr);

  // Read afresh each time: a replaced file is seen at the next load.
  p.Escribir("ANORMALI.TXT", "VAC^SI^Vacaciones\r\n");
  EXPECT_TRUE(CargarAnormalidades(t, p.entorno.carpeta));
  ASSERT_EQ(t.registros.size(), 1u);
  EXPECT_EQ(t.registros[0].Codigo, "VAC");
}

}  // namespace
}  // namespace vw
