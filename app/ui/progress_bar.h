#pragma once
// The progress bar of the program's windows: a sunken box filled from the
// left in the highlight colour, the percentage in its middle. It paints
// itself with a few flat rectangles and a text laid out once per value:
// a transfer draws its bar every few hundred milliseconds, and the style's
// own bar (rounded, antialiased, shaded) costs as much processor time to
// draw as dozens of a fast line's records. Everything else (range, value,
// text, signals) is the toolkit's progress bar.
#include <QProgressBar>
#include <QStaticText>

namespace vw {

class BarraProgreso : public QProgressBar {
 public:
  explicit BarraProgreso(QWidget* padre = nullptr);

 protected:
  void paintEvent(QPaintEvent* evento) override;

 private:
  // The width of the filled part within `ancho` pixels.
  int Lleno(int ancho) const;

  QStaticText texto_;
  QString textoPuesto_;  // what texto_ holds
};

}  // namespace vw
