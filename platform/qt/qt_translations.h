#pragma once
// Qt's own words (the Yes, No and Cancel of message boxes, the buttons of
// the file and input dialogs, a text box's menu) in the program's language,
// from Qt's translations installed with the system (qt6-translations-l10n).
#include <QLocale>
#include <QTranslator>

namespace vw {

// The locale of the program's language (0 Spanish, 1 Portuguese, 2
// English): month and day names, dates and the decimal separator.
QLocale LocalDeIdioma(int idioma);

class TraduccionesQt {
 public:
  TraduccionesQt() = default;
  ~TraduccionesQt();
  TraduccionesQt(const TraduccionesQt&) = delete;
  TraduccionesQt& operator=(const TraduccionesQt&) = delete;

  // Puts Qt's words of `idioma` (0 Spanish, 1 Portuguese, 2 English; any
  // other value: none yet) in force for the whole application; English is
  // Qt's own. The language's locale becomes the application's, and every
  // window open takes it, so that every calendar and dialog the program
  // makes names months, days and dates in it. Nothing changes when that
  // language is already in force. False when the language's translation is
  // not installed (Qt then speaks English).
  bool Usar(int idioma);

 private:
  QTranslator traductor_;
  bool instalado_ = false;
  int idioma_ = -2;
};

}  // namespace vw
