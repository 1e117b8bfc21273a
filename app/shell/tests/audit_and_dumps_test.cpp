#include <gtest/gtest.h>

#include "app/shell/audit_file.h"
#include "app/shell/dump_files.h"
#include "platform/testing/entorno_prueba.h"

namespace vw {
namespace {

const FechaHora kHoy{2024, 3, 31, 12, 0, 0};  // 60 days before: 31/01/2024

TEST(LeerAuditoriaReciente, shows_from_the_first_recent_dated_line_to_the_end) {
  EntornoPrueba prueba;
  const auto archivo = prueba.entorno.Archivo("VornWin.aud");
  struct Caso {
    const char* contenido;
    const char* esperado;
  };
  const Caso casos[] = {
      // Older lines are skipped; after the first recent dated line every line
      // is shown, dated or not, old or not.
      {"30-01-2024 viejo\r\n31-01-2024 alta\r\n  detalle\r\n15-01-2024 otro\r\n",
       "31-01-2024 alta\r\n  detalle\r\n15-01-2024 otro"},
      // Undated lines before it are skipped too.
      {"encabezado\r\n01-03-2024 x\r\n", "01-03-2024 x"},
      // Everything older than 60 days: nothing to show.
      {"01-01-2024 a\r\n30-01-2024 b\r\n", ""},
      // Not a date: wrong separators, an impossible day.
      {"2024-03-01 a\r\n31/03/2024 b\r\n31-02-2024 c\r\n", ""},
      {"", ""},
  };
  for (const auto& c : casos) {
    prueba.Escribir("VornWin.aud", c.contenido);
    EXPECT_EQ(LeerAuditoriaReciente(archivo, kHoy), c.esperado) << c.contenido;
  }
  EXPECT_EQ(LeerAuditoriaReciente(prueba.entorno.Archivo("otro.aud"), kHoy), "");
}

TEST(Dumps, are_listed_in_order_and_shown_from_their_second_line) {
  EntornoPrueba prueba;
  prueba.Escribir("S22222001.DMP", "fecha\r\nVORN\r\nmotivo\r\n1\r\n2\r\n");
  prueba.Escribir("s11111001.dmp", "f\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\nl8\r\nl9\r\nl10\r\n");
  prueba.Escribir("otro.txt", "");
  EXPECT_EQ(ListarDumps(prueba.entorno.carpeta),
            (std::vector<std::string>{"S22222001.DMP", "s11111001.dmp"}));
  EXPECT_EQ(ResumenDump(prueba.entorno.Archivo("S22222001.DMP")), "VORN\r\nmotivo\r\n1\r\n2");
  EXPECT_EQ(ResumenDump(prueba.entorno.Archivo("s11111001.dmp")),
            "l2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\nl8\r\nl9");
  EXPECT_EQ(ResumenDump(prueba.entorno.Archivo("no.dmp")), "");
}

}  // namespace
}  // namespace vw
