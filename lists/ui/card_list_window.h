#pragma once
// What the card-list editors' windows share (SusHab, SusHabNew, SusHabMul
// and SusHabOcto): the list each holds, said so that the program keeps one
// of them open, and their close, which asks about changes not saved first.
// Another window may have the open one give way: it closes as its own
// close does, the same question and answers, and says whether it went.
#include <QDialog>

#include <functional>
#include <string>

#include "app/ui/asked_close.h"
#include "lists/card_list_file.h"
#include "lists/single_list_editor.h"

namespace vw {

class VentanaListaTarjetas : public QDialog {
  Q_OBJECT

 public:
  using QDialog::QDialog;

  // The list in hand: its kind, the editor's layout, and the file ("" while
  // it has no name).
  virtual TipoLista Tipo() const = 0;
  virtual EditorLista Disposicion() const = 0;
  virtual std::string Archivo() const = 0;

  // Closes as its close box does: `hecho` gets true once the window went
  // (at once, or when its question is answered Yes or No), false when the
  // answer kept it. A question already up answers for this close too.
  void Ceder(std::function<void(bool cerrada)> hecho);

 public slots:
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* e) final;
  // The window's question about changes not saved; `decidir` gets whether
  // the window may close.
  virtual void PreguntarCierre(CierrePreguntado::Decidir decidir) = 0;
  // The window closes.
  virtual void AlCerrarse() {}
  // The next close asks nothing: a hand-over already asked.
  void PermitirCierre() { cierre_.Permitir(); }

 private:
  CierrePreguntado cierre_;
  // A Ceder waiting for the answer of the question up.
  std::function<void(bool)> cediendo_;
};

}  // namespace vw
