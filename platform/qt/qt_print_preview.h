#pragma once
// The print preview of a printout, a window that holds nobody: it is put up
// without a loop of its own, holding the window printed from and no other
// (AbrirSobreSuVentana), so a session's wait under the handler that opened
// it goes on while the operator looks at it. From it the operator prints the printout on a
// system printer or a PDF file, through Qt's print dialog, opened the same
// way; or closes it unprinted. How it ended is handed over once, when the
// operator ends it.
#include <QDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <functional>
#include <string>

#include "platform/printer.h"

class QAction;
class QLabel;
class QPrintPreviewWidget;
class QToolBar;

namespace vw {

class VistaPreviaImpresion : public QDialog {
  Q_OBJECT

 public:
  VistaPreviaImpresion(const std::string& titulo, std::function<void(Impresora&)> dibujar, QWidget* padre);
  ~VistaPreviaImpresion() override;

  // Asked when the operator presses Print: true when the paper cannot be
  // asked for now (whoever answered said why); the preview stays, to be
  // printed later.
  void FijarNoImprimirAhora(std::function<bool()> noImprimirAhora) { noImprimirAhora_ = std::move(noImprimirAhora); }
  // Gets how it ended, once: Impresa or Fallida after the paper, Cancelada
  // when it was closed unprinted.
  void FijarAlTerminar(std::function<void(ResultadoImpresion)> alTerminar) { alTerminar_ = std::move(alTerminar); }

  // Print: Qt's print dialog, opened without a loop of its own; accepted,
  // the printout is drawn on the printer or file chosen there.
  void Imprimir();

  QAction* AccionImprimir() const { return imprimir_; }
  QPrintPreviewWidget* Vista() const { return vista_; }
  QPrintDialog* DialogoImpresion() const { return dialogo_.data(); }

 private:
  QToolBar* CrearBarra();
  void Pagina();
  void Papel();
  void Terminar(const ResultadoImpresion& r);

  QPrinter impresora_{QPrinter::HighResolution};
  std::function<void(Impresora&)> dibujar_;
  std::function<bool()> noImprimirAhora_;
  std::function<void(ResultadoImpresion)> alTerminar_;
  QPrintPreviewWidget* vista_ = nullptr;
  QLabel* pagina_ = nullptr;
  QAction* imprimir_ = nullptr;
  QPointer<QPrintDialog> dialogo_;
  // The drawing on paper under way, and what it gave.
  bool enPapel_ = false;
  ResultadoImpresion papel_{FinImpresion::Impresa, {}};
};

}  // namespace vw
