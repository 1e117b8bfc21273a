#include "platform/qt/qt_printer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <optional>
#include <string>

#include "platform/qt/qt_print_preview.h"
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


// The preview on the screen, or null.
VistaPreviaImpresion* Vista() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* v = qobject_cast<VistaPreviaImpresion*>(w); v && v->isVisible()) return v;
  return nullptr;
}

// A printout put before the operator: the call returns with its preview
// up, holding nobody, and how it ends is handed over when the operator
// ends it.
struct Vistazo {
  ServicioImpresionQt impresion;
  std::optional<ResultadoImpresion> fin;
  int dibujos = 0;
  bool noAhora = false;
  VistaPreviaImpresion* vista = nullptr;

  void Abrir() {
    AppImpresion();
    impresion.FijarNoImprimirAhora([this] { return noAhora; });
    impresion.Imprimir(
        "Vales del 01/05/2024", [this](Impresora& i) {
          ++dibujos;
          i.Texto(1200, 1440, "Vales de comedor");
          i.NuevaPagina();
          i.Texto(1200, 1440, "Totales");
        },
        [this](ResultadoImpresion r) { fin = r; });
    vista = Vista();
  }
};

TEST(VistaPreviaQt, the_preview_is_up_when_the_call_returns_and_closing_it_is_a_cancelled_print) {
  Vistazo v;
  v.Abrir();
  ASSERT_NE(v.vista, nullptr);
  EXPECT_FALSE(v.fin);
  EXPECT_GT(v.dibujos, 0);
  EXPECT_EQ(v.vista->Vista()->pageCount(), 2);
  v.vista->reject();
  ASSERT_TRUE(v.fin);
  EXPECT_EQ(v.fin->fin, FinImpresion::Cancelada);
}

// Print opens Qt's print dialog without a loop of its own either; accepted
// with a PDF file, the printout is drawn there and the print is done.
TEST(VistaPreviaQt, print_opens_the_print_dialog_holding_nobody_and_its_file_takes_the_document) {
  CarpetaTemporal carpeta;
  const auto archivo = carpeta.Ruta() / "vales.pdf";
  Vistazo v;
  v.Abrir();
  ASSERT_NE(v.vista, nullptr);
  v.vista->AccionImprimir()->trigger();
  QPrintDialog* dialogo = v.vista->DialogoImpresion();
  ASSERT_NE(dialogo, nullptr);
  EXPECT_TRUE(dialogo->isVisible());
  EXPECT_FALSE(v.fin);
  // Pressed again while it is up: the same dialog, not a second one.
  v.vista->AccionImprimir()->trigger();
  EXPECT_EQ(v.vista->DialogoImpresion(), dialogo);

  auto* impresoras = dialogo->findChild<QComboBox*>(QStringLiteral("printers"));
  auto* nombre = dialogo->findChild<QLineEdit*>(QStringLiteral("filename"));
  ASSERT_TRUE(impresoras && nombre);
  impresoras->setCurrentIndex(impresoras->count() - 1);  // the PDF file
  nombre->setText(QString::fromStdString(archivo.string()));
  dialogo->accept();
  ASSERT_TRUE(v.fin);
  EXPECT_EQ(v.fin->fin, FinImpresion::Impresa) << v.fin->motivo;
  EXPECT_EQ(Vista(), nullptr);
  const std::string pdf = LeerArchivo(archivo).value_or("");
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
}

// Where paper cannot be asked for now (inside a wait on the line, in the
// program), Print opens nothing and the preview stays, to be printed later.
TEST(VistaPreviaQt, print_refused_now_leaves_the_preview_up_and_nothing_ended) {
  Vistazo v;
  v.noAhora = true;
  v.Abrir();
  ASSERT_NE(v.vista, nullptr);
  v.vista->AccionImprimir()->trigger();
  EXPECT_EQ(v.vista->DialogoImpresion(), nullptr);
  EXPECT_EQ(Vista(), v.vista);
  EXPECT_FALSE(v.fin);
  v.noAhora = false;
  v.vista->AccionImprimir()->trigger();
  ASSERT_NE(v.vista->DialogoImpresion(), nullptr);
  v.vista->DialogoImpresion()->reject();
  EXPECT_EQ(Vista(), v.vista);
  v.vista->reject();
  ASSERT_TRUE(v.fin);
  EXPECT_EQ(v.fin->fin, FinImpresion::Cancelada);
}

}  // namespace
}  // namespace vw
