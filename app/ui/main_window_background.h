#pragma once
// The main window's painted background: a blue-to-black gradient, the
// shadowed two-coloured title with the version, and the company name in the
// lower right corner; and the line that joins a selected dump to its text.
#include <QLine>
#include <QWidget>

#include "app/ui/ui_context.h"

namespace vw {

class FondoInstalar : public QWidget {
  Q_OBJECT

 public:
  FondoInstalar(const ContextoUi& contexto, QWidget* padre);

  // Twips (the unit the window's layout is given in) to pixels.
  int Px(int twips) const;

  // The line from the dump list to the dump's text; hidden when null.
  void FijarLineaDump(const QLine& linea);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  const ContextoUi& ctx_;
  QLine lineaDump_;
};

// "VornWin " & major & "." & minor, as the title shows it.
QString TituloVersion();

}  // namespace vw
