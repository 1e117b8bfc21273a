#pragma once
// Applying the caption tables to windows, and re-applying them all after a
// change of language.
#include <QWidget>
#include <vector>

#include "app/shell/caption_registry.h"
#include "app/ui/ui_context.h"

namespace vw {

// Writes each row into the control of `ventana` with that object name (the
// window itself for ""), converting from Windows-1252. A row whose control
// the window does not have is skipped.
void AplicarTitulos(QWidget& ventana, const std::vector<FilaTitulo>& filas, const TablaTextos& textos,
                    int idioma);

// Marks a window as belonging to this program's context, so that a change
// of language reaches it and no window of another context (a test may run
// two programs in one process).
void MarcarVentana(QWidget& ventana, const ContextoUi& contexto);

// The rows registered under the window's object name.
void TraducirVentana(QWidget& ventana, const ContextoUi& contexto);

// Re-applies the current language to every open window that registered
// captions, in the order the windows registered, with OperacionActual
// holding "CL" meanwhile (restored afterwards, whatever it held). Each
// window then receives a LanguageChange event for the captions its own code
// composes. Windows not open yet take the language when they are built.
void AplicarIdioma(ContextoUi& contexto);

}  // namespace vw
