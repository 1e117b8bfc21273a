#pragma once
// The window each dialog of the program belongs to (message and input
// boxes, file dialogs, the print preview): the window the operator works in.
// A dialog is that window's child while it is up, and once it is answered
// that window is the active one again and keeps the keyboard: Esc and the
// menu keys go to it, never to the main window behind it.
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace vw {

class DuenioDeDialogos {
 public:
  DuenioDeDialogos() = default;
  DuenioDeDialogos(const DuenioDeDialogos&) = delete;
  DuenioDeDialogos& operator=(const DuenioDeDialogos&) = delete;
  ~DuenioDeDialogos();

  // The main window: the owner when no other window of the program is
  // being worked in.
  void FijarPrincipal(QWidget* principal) { principal_ = principal; }
  QWidget* Principal() const { return principal_.data(); }
  // Another program has the keyboard now (Dialogos::TecladoEnOtroPrograma):
  // a dialog that ends meanwhile (taken down, or gone with its window)
  // gives nothing the keyboard. Not set: never.
  void FijarTecladoEnOtroPrograma(std::function<bool()> enOtro) { tecladoEnOtro_ = std::move(enOtro); }
  // The program acts by itself now (Dialogos::IniciativaPropia): a dialog
  // it opens, unless a window asks it, belongs to the main window. Not
  // set: never.
  void FijarPorSiMisma(std::function<bool()> porSiMisma) { porSiMisma_ = std::move(porSiMisma); }

  // The owner of a dialog about to open: the modal dialog that is up, else
  // the active window. Right after a dialog was answered the window system
  // may not have made its window active yet (no window is active, or it
  // handed the activation to the main window): a dialog that follows in the
  // same chain (the next prompt, the refusal of what was typed) belongs to
  // that window too. The main window when nothing else applies.
  QWidget* Elegir();
  // The owner of a dialog that the window `pide` asks, which stands over
  // it whatever window the operator clicked last: that window while it is
  // on the screen, else as above.
  QWidget* Elegir(QWidget* pide);

  // While a dialog is up. At its end, the window it belonged to is made the
  // active one again when the window system left none active or chose the
  // main window; a window out of sight (hidden, minimised) is left where it
  // is, and so is the keyboard while another program has it.
  class Dialogo {
   public:
    explicit Dialogo(DuenioDeDialogos& duenios) : duenios_(duenios), ventana_(duenios.Elegir()) {}
    // A dialog the window `pide` asks (Elegir(pide)).
    Dialogo(DuenioDeDialogos& duenios, QWidget* pide) : duenios_(duenios), ventana_(duenios.Elegir(pide)) {}
    ~Dialogo() { duenios_.Cerrado(ventana_.data()); }
    Dialogo(const Dialogo&) = delete;
    Dialogo& operator=(const Dialogo&) = delete;
    QWidget* Ventana() const { return ventana_.data(); }

   private:
    DuenioDeDialogos& duenios_;
    QPointer<QWidget> ventana_;
  };

 private:
  void Cerrado(QWidget* ventana);
  bool Visible(const QWidget* ventana) const;

  QPointer<QWidget> principal_;
  std::function<bool()> tecladoEnOtro_;
  std::function<bool()> porSiMisma_;
  // The window the last dialog was given back to, while the window system
  // has not yet made it (or another window of the program) active.
  QPointer<QWidget> devolviendo_;
  QMetaObject::Connection activaciones_;
};

}  // namespace vw
