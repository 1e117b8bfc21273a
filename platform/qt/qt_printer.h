#pragma once
// Paper output through Qt's print support: the document is shown in a
// print preview, from which the operator prints it on a system printer or
// to a PDF file (Qt's print dialog offers both).
#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/printer.h"

class QPainter;
class QPrinter;

namespace vw {

class ServicioImpresionQt : public ServicioImpresion {
 public:
  // Window the preview is centred on; none by default.
  void FijarPadre(QWidget* padre) { padre_ = padre; }
  ResultadoImpresion Imprimir(const std::string& titulo,
                              const std::function<void(Impresora&)>& dibujar) override;

 private:
  QPointer<QWidget> padre_;
};

// Draws a whole document on a printer already chosen and set up: one
// painter from the first page to the last. Fallida when the printer could
// not be opened or the job failed.
ResultadoImpresion DibujarEnImpresora(QPrinter& impresora, const std::function<void(Impresora&)>& dibujar);

// Writes the document to a PDF file, without asking anything.
ResultadoImpresion ImprimirEnPdf(const std::filesystem::path& archivo, const std::string& titulo,
                                 const std::function<void(Impresora&)>& dibujar);

}  // namespace vw
