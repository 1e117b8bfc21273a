#pragma once
// Paper output through Qt's print support: the printout is shown in a
// print preview that holds nobody, from which the operator prints it on a
// system printer or to a PDF file (Qt's print dialog offers both).
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/printer.h"
#include "platform/qt/qt_dialog_owner.h"

class QPainter;
class QPrinter;

namespace vw {

class ServicioImpresionQt : public ServicioImpresion {
 public:
  // The main window: the preview belongs to it when no other window of the
  // program is worked in; none by default.
  void FijarPadre(QWidget* padre) { duenios_->FijarPrincipal(padre); }
  // The preview belongs to its window by the same rule, and with the same
  // memory, as the program's dialogs: one that follows a question belongs
  // where the question did.
  void CompartirDuenios(DuenioDeDialogos& duenios) { duenios_ = &duenios; }
  // Asked when the operator presses Print in a preview: true when the
  // paper cannot be asked for now (whoever answered said why). The program
  // answers true inside a wait on the line, where Qt's print dialog would
  // open dialogs of its own that hold the wait (its printer properties, its
  // file browser); the preview stays, to be printed once the wait is over.
  void FijarNoImprimirAhora(std::function<bool()> noImprimirAhora) { noImprimirAhora_ = std::move(noImprimirAhora); }
  // The preview (qt_print_preview.h), put up without a loop of its own.
  void Imprimir(const std::string& titulo, std::function<void(Impresora&)> dibujar,
                std::function<void(ResultadoImpresion)> alTerminar) override;

 private:
  DuenioDeDialogos propios_;
  DuenioDeDialogos* duenios_ = &propios_;
  std::function<bool()> noImprimirAhora_;
};

// Draws a whole printout on a printer already chosen and set up: one
// painter from the first page to the last. Fallida when the printer could
// not be opened or the job failed.
ResultadoImpresion DibujarEnImpresora(QPrinter& impresora, const std::function<void(Impresora&)>& dibujar);

// Writes the printout to a PDF file, without asking anything.
ResultadoImpresion ImprimirEnPdf(const std::filesystem::path& archivo, const std::string& titulo,
                                 const std::function<void(Impresora&)>& dibujar);

}  // namespace vw
