#pragma once
// The few texts of the canteen that the text table has no slot for, in
// Spanish, Portuguese and English (Windows-1252).
#include <string>

namespace vw {

enum class TextoFijoComedor {
  CodigoRepetido,  // followed by the code
  MenusIlegibles,
  MenusNoGrabados,
  DemasiadosLegajos,    // followed by the limit
  ArchivoNoGrabado,     // followed by the file name
  ImpresionFallida,     // followed by the reason
  DiariosIlegibles,     // followed by the file names
  RegistrosNoGrabados,  // followed by the file names
  // Why a menu editor's prompt refused what was typed.
  CodigoMenuInvalido,
  HoraMenuInvalida,
  DescripcionMenuVacia,
};

// The text in the language given (0 Spanish, 1 Portuguese, 2 English; any
// other value is Spanish).
std::string TextoFijo(TextoFijoComedor texto, int idioma);

}  // namespace vw
