/*
 * Turns a printout's drawing calls, measured in twips, into QPainter calls in printer pixels.
 * DibujarEnImpresora opens the painter, wraps it with the printer in an ImpresoraQt, runs the
 * drawing function and closes the job; the preview and ImprimirEnPdf both draw through it.
 * ServicioImpresionQt::Imprimir draws nothing itself: it puts up a preview and returns, and the
 * result comes later through the callback.
 */
#include "platform/qt/qt_printer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <memory>

#include "platform/qt/qt_own_window_modal.h"
#include "platform/qt/qt_print_preview.h"
#include "platform/qt/qt_text.h"

namespace vw {
namespace {

// Holds references only, so the printer and the active painter must outlive it; it lives for one
// run of DibujarEnImpresora.
class ImpresoraQt : public Impresora {
 public:
  ImpresoraQt(QPrinter& impresora, QPainter& pintor) : impresora_(impresora), pintor_(pintor) {
    // Measured once, at the start: the page size told to the drawing function stays the same for
    // the whole printout.
    area_ = impresora_.pageLayout().paintRectPixels(impresora_.resolution());
  }

  int64_t AnchoPagina() const override { return Twips(area_.width()); }
  int64_t AltoPagina() const override { return Twips(area_.height()); }

  void Fuente(const FuenteImpresion& f) override {
    QFont fuente(QStringDeWin1252(f.nombre));
    fuente.setPointSizeF(f.puntos);
    fuente.setBold(f.negrita);
    fuente.setItalic(f.cursiva);
    fuente.setUnderline(f.subrayado);
    // Reports laid out in columns ask for a typewriter face; where the
    // named one is missing, another monospaced face keeps the columns.
    if (QString::fromStdString(f.nombre).startsWith(QStringLiteral("Courier"), Qt::CaseInsensitive))
      fuente.setStyleHint(QFont::TypeWriter);
    pintor_.setFont(fuente);
  }

  void Texto(int64_t x, int64_t y, std::string_view texto) override {
    // Measured for the printer, not the screen. `y` is the top of the text but drawText takes the
    // baseline, so the ascent is added: top 100 and ascent 30 draw at 130.
    const QFontMetricsF medidas(pintor_.font(), &impresora_);
    pintor_.drawText(QPointF(Px(x), Px(y) + medidas.ascent()), QStringDeWin1252(texto));
  }

  void Linea(int64_t x1, int64_t y1, int64_t x2, int64_t y2) override {
    pintor_.drawLine(QPointF(Px(x1), Px(y1)), QPointF(Px(x2), Px(y2)));
  }

  void NuevaPagina() override { impresora_.newPage(); }

 private:
  double Px(int64_t twips) const {
    // One inch, kTwipsPorPulgada twips, is resolution() pixels, so half an inch at 600 dpi is 300.
    // The fraction is kept for the painter.
    return static_cast<double>(twips) * impresora_.resolution() / static_cast<double>(kTwipsPorPulgada);
  }
  int64_t Twips(int px) const {
    // Multiplied before dividing: 300 pixels at 600 dpi give half of kTwipsPorPulgada, where
    // dividing first would give 0. What is left over is dropped.
    return static_cast<int64_t>(px) * kTwipsPorPulgada / impresora_.resolution();
  }

  QPrinter& impresora_;
  QPainter& pintor_;
  QRect area_;
};

// Names where the printout was going, for a failed result: the output file if one is set, else the
// printer.
std::string Destino(const QPrinter& impresora) {
  return Win1252DeQString(impresora.outputFileName().isEmpty() ? impresora.printerName()
                                                               : impresora.outputFileName());
}

}  // namespace

ResultadoImpresion DibujarEnImpresora(QPrinter& impresora, const std::function<void(Impresora&)>& dibujar) {
  QPainter pintor;
  // When the printer cannot be opened, `dibujar` is not called at all.
  if (!pintor.begin(&impresora)) return {FinImpresion::Fallida, Destino(impresora)};
  ImpresoraQt destino(impresora, pintor);
  dibujar(destino);
  // end() closes the job, so the printer's state is asked only after it.
  if (!pintor.end() || impresora.printerState() == QPrinter::Error)
    return {FinImpresion::Fallida, Destino(impresora)};
  return {FinImpresion::Impresa, {}};
}

ResultadoImpresion ImprimirEnPdf(const std::filesystem::path& archivo, const std::string& titulo,
                                 const std::function<void(Impresora&)>& dibujar) {
  QPrinter impresora(QPrinter::HighResolution);
  impresora.setOutputFormat(QPrinter::PdfFormat);
  impresora.setOutputFileName(QString::fromStdString(archivo.string()));
  impresora.setDocName(QStringDeWin1252(titulo));
  return DibujarEnImpresora(impresora, dibujar);
}

void ServicioImpresionQt::Imprimir(const std::string& titulo, std::function<void(Impresora&)> dibujar,
                                   std::function<void(ResultadoImpresion)> alTerminar) {
  // The window printed from owns the preview, and has the keyboard again
  // once it is closed.
  auto duenio = std::make_shared<DuenioDeDialogos::Dialogo>(*duenios_);
  auto* vista = new VistaPreviaImpresion(titulo, std::move(dibujar), duenio->Ventana());
  // Nobody keeps the pointer: the preview deletes itself on closing.
  vista->setAttribute(Qt::WA_DeleteOnClose);
  // The preview gets its own copy, so a function set on the service later does not reach a preview
  // already up.
  vista->FijarNoImprimirAhora(noImprimirAhora_);
  // std::function needs captures it can copy, hence the shared_ptr. The owner entry is let go
  // before `alTerminar`, so the caller's code runs with it already released.
  vista->FijarAlTerminar([duenio, alTerminar = std::move(alTerminar)](ResultadoImpresion r) mutable {
    duenio.reset();
    if (alTerminar) alTerminar(std::move(r));
  });
  AbrirSobreSuVentana(vista);
}

}  // namespace vw
