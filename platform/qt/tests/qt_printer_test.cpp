#include "platform/qt/qt_printer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <string>

#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"

namespace vw {
namespace {

QApplication& AppImpresion() {
  static int argc = 1;
  static char nombre[] = "vornwin_platform_qt_tests";
  static char* argv[] = {nombre, nullptr};
  // Never destroyed, as in the dialogs' tests: one application for the
  // whole test program, whichever test builds it first.
  static QApplication* app = qApp ? qApp : new QApplication(argc, argv);
  return *app;
}

size_t Contar(const std::string& texto, const std::string& buscado) {
  size_t n = 0;
  for (size_t p = texto.find(buscado); p != std::string::npos; p = texto.find(buscado, p + 1)) ++n;
  return n;
}

TEST(ImpresionQt, a_document_drawn_to_a_pdf_file_has_its_pages) {
  AppImpresion();
  CarpetaTemporal carpeta;
  const auto archivo = carpeta.Ruta() / "vales.pdf";
  int64_t alto = 0;
  const auto r = ImprimirEnPdf(archivo, "Vales", [&](Impresora& i) {
    alto = i.AltoPagina();
    i.Fuente({"Courier", 8, true});
    i.Texto(1200, 1440, "Vales de comedor del 01/05/2024 al 31/05/2024");
    i.Linea(1200, 1700, 6000, 1700);
    i.NuevaPagina();
    i.Fuente({"Courier", 8, false});
    i.Texto(1200, 1440, "Totales por tipo de servicio \xF1");
  });
  EXPECT_EQ(r.fin, FinImpresion::Impresa);
  // A page of at least 9 inches, less its margins.
  EXPECT_GT(alto, 9 * kTwipsPorPulgada);
  const std::string pdf = LeerArchivo(archivo).value_or("");
  ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_EQ(Contar(pdf, "/Type /Page\n") + Contar(pdf, "/Type /Page\r") + Contar(pdf, "/Type /Page "), 2u);
}

TEST(ImpresionQt, a_file_that_cannot_be_written_is_a_failed_print) {
  AppImpresion();
  CarpetaTemporal carpeta;
  const auto r = ImprimirEnPdf(carpeta.Ruta() / "no" / "existe" / "vales.pdf", "Vales",
                               [](Impresora& i) { i.Texto(0, 0, "x"); });
  EXPECT_EQ(r.fin, FinImpresion::Fallida);
  EXPECT_NE(r.motivo.find("vales.pdf"), std::string::npos);
}

}  // namespace
}  // namespace vw
