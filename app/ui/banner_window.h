#pragma once
// The banner "Cartelon": a red window centred on the screen with a white,
// bold, centred text. Closing it, by the operator or at the end of its
// time, ends every wait in progress.
#include <QLabel>
#include <QWidget>
#include <string_view>

#include "app/shell/banner.h"
#include "app/ui/ui_context.h"

namespace vw {

class VentanaCartelon : public QWidget, public VentanaCartel {
  Q_OBJECT

 public:
  explicit VentanaCartelon(ContextoUi& contexto);

  // VentanaCartel.
  void Mostrar(std::string_view texto) override;
  void Descargar() override;

  QString Texto() const { return label1_->text(); }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  ContextoUi& ctx_;
  QLabel* label1_;
};

// MostrarCartel for the windows: `texto` in the banner for `segundos`, or
// until the operator closes it; the windows keep running meanwhile.
void MostrarCartel(ContextoUi& contexto, std::string_view texto, double segundos);

}  // namespace vw
