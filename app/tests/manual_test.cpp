/*
 * Checks how the README is opened: RutaManual gives its path in a folder, and AbrirManual starts
 * xdg-open on it or tells in motivo why it could not. ProcesosPrueba takes the place of real
 * processes, recording each start in lanzados and letting a test make one command fail.
 * TextoManualNoAbierto turns a failure into the operator's message.
 */
#include "app/manual.h"

#include <gtest/gtest.h>

#include "platform/testing/entorno_prueba.h"
#include "platform/testing/procesos_prueba.h"
#include "platform/text_file.h"

namespace vw {
namespace {

// "Manual" opens the README beside the executable with the desktop's
// viewer, the path as one argument whatever it holds.
TEST(Manual, the_readme_beside_the_program_opens_with_the_desktops_viewer) {
  EntornoPrueba ep;
  // A shell would split this path at the blanks and end the command at the semicolon; the exact
  // list of arguments checked below shows that it stays whole.
  const auto carpeta = ep.temporal.Ruta() / "con blancos; y mas";
  std::filesystem::create_directory(carpeta);
  const auto manual = RutaManual(carpeta);
  ASSERT_TRUE(ReemplazarArchivo(manual, "# VornWin\n"));
  ProcesosPrueba procesos(ep.tiempo);
  const ResultadoManual r = AbrirManual(procesos, manual);
  EXPECT_TRUE(r.abierto) << r.motivo;
  ASSERT_EQ(procesos.lanzados.size(), 1u);
  EXPECT_EQ(procesos.lanzados[0].argumentos, (std::vector<std::string>{"xdg-open", manual.string()}));
}

TEST(Manual, a_missing_manual_or_viewer_is_said_and_nothing_else_runs) {
  EntornoPrueba ep;
  ProcesosPrueba procesos(ep.tiempo);
  // No README has been written yet. This is found before any start, so lanzados stays empty and
  // the reason names the file, not the viewer.
  const ResultadoManual sinManual = AbrirManual(procesos, RutaManual(ep.temporal.Ruta()));
  EXPECT_FALSE(sinManual.abierto);
  EXPECT_NE(sinManual.motivo.find("README.md"), std::string::npos);
  EXPECT_TRUE(procesos.lanzados.empty());

  const auto manual = RutaManual(ep.temporal.Ruta());
  ASSERT_TRUE(ReemplazarArchivo(manual, "# VornWin\n"));
  // The key is the whole command line, program and path joined by a blank, so it must match the
  // start exactly.
  procesos.comportamientos["xdg-open " + manual.string()].noArranca = true;
  const ResultadoManual sinVisor = AbrirManual(procesos, manual);
  EXPECT_FALSE(sinVisor.abierto);
  EXPECT_NE(sinVisor.motivo.find("xdg-open"), std::string::npos);
}

// Without a viewer the operator is told why and where the manual is, to
// open it with a viewer of his own.
TEST(Manual, a_missing_viewer_says_where_the_readme_is) {
  EntornoPrueba ep;
  TablaTextos textos;
  CargarTextosFijos(textos);
  CargarEspanol(textos);
  ProcesosPrueba procesos(ep.tiempo);
  const auto manual = RutaManual(ep.temporal.Ruta());
  ASSERT_TRUE(ReemplazarArchivo(manual, "# VornWin\n"));
  procesos.comportamientos["xdg-open " + manual.string()].noArranca = true;
  const ResultadoManual r = AbrirManual(procesos, manual);
  ASSERT_FALSE(r.abierto);
  // The reason is taken from the result itself, so its wording may change without breaking this
  // check.
  EXPECT_EQ(TextoManualNoAbierto(textos, r, manual),
            "No se pudo abrir el manual del programa con el visor del escritorio:\r\n" + r.motivo +
                "\r\nPuede abrirlo con cualquier visor de texto; el manual est\xE1 en: " + manual.string());
}

}  // namespace
}  // namespace vw
