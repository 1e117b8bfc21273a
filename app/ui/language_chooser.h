#pragma once
// The language chooser "Idiomas": three buttons, Spanish, Portuguese and
// English (the last never enabled: English is chosen through the settings
// file only). At the very first start it answers the settings reader's
// language question; from the menu it changes the language of the running
// program.
#include <QDialog>
#include <array>

#include "app/ui/ui_context.h"

class QPushButton;

namespace vw {

class VentanaIdiomas : public QDialog {
  Q_OBJECT

 public:
  enum class Modo {
    Eleccion,  // first start: only tells which button was pressed
    Cambio,    // from the menu: loads, re-applies and saves the language
  };

  VentanaIdiomas(ContextoUi& contexto, Modo modo, QWidget* padre = nullptr);

  // The language of the button pressed (0, 1, 2); -1 while none was.
  int Elegido() const { return elegido_; }
  QPushButton* Boton(int idioma) const { return botones_[static_cast<size_t>(idioma)]; }

 signals:
  void Cerrada();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Pulsado(int idioma);

  ContextoUi& ctx_;
  Modo modo_;
  int elegido_ = -1;
  std::array<QPushButton*, 3> botones_{};
};

// What the chooser's buttons and the options window do when the language
// differs from the current one: load it and re-apply every window's
// captions. False when it was the current language already.
bool CambiarIdiomaActual(ContextoUi& contexto, int idioma);

}  // namespace vw
