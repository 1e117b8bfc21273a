#pragma once
// What the link shows, on the program's windows: the waiting box `Esperand`,
// the system beep, the progress line of the 24-bit configuration console,
// the modem dialog `PorModem`, and the question of a module that holds an
// unknown serial.
#include <QPointer>
#include <string>

#include "app/ui/ui_context.h"
#include "link/link_context.h"
#include "link/link_view.h"

class QLabel;

namespace vw {

class VentanaEsperand;
class VentanaPorModem;

class VistaEnlaceQt : public VistaEnlace {
 public:
  // `enlace` is the link this view serves; the modem dialog's buttons act
  // on it. Only its address is taken here, so it may be the Enlace built
  // over this very view and declared after it.
  VistaEnlaceQt(ContextoUi& contexto, Enlace& enlace);
  ~VistaEnlaceQt() override;
  VistaEnlaceQt(const VistaEnlaceQt&) = delete;
  VistaEnlaceQt& operator=(const VistaEnlaceQt&) = delete;

  void Pitido() override;
  // One waiting box at a time: a second call leaves the one shown.
  void MostrarEspera() override;
  void CerrarEspera() override;
  // Written into the console's Label1 while the console has given it;
  // dropped otherwise.
  void TextoConsola(const std::string& texto) override;
  // The dialog is built at its first use and kept, hidden between calls.
  VentanaModem& Modem() override;
  // A Yes/No question with the title text 106 "ATENCIÓN".
  bool AceptarModulo(const std::string& pregunta) override;

  // The configuration console gives its Label1 when it opens (null, or the
  // label's own destruction, takes it back).
  void UsarConsola(QLabel* label1) { consola_ = label1; }

 private:
  ContextoUi& ctx_;
  Enlace& enlace_;
  QPointer<VentanaEsperand> esperand_;
  QPointer<VentanaPorModem> modem_;
  QPointer<QLabel> consola_;
};

}  // namespace vw
