#pragma once
// The texts of the access listing and of the present-now list that the
// text table has no slot for, in Spanish, Portuguese and English
// (Windows-1252).
#include <string>

namespace vw {

enum class TextoListas {
  MovimientoDetectado,   // the person cell of a punch with code "MV"
  AperturaPorPulsador,   // ... with code "PE"
  PresentesAhora,        // the present-now window's caption
  ActualizarCada,
  Tarjeta,
  Nombre,
  Presente,              // the "P" column
  Hora,
  Ausente,
  Salir,
  Sonido,                // the sound switch's tool tip
  DiarioIlegible,        // followed by the file name
};

// The text in the language given (0 Spanish, 1 Portuguese, 2 English; any
// other value is Spanish).
std::string TextoLista(TextoListas texto, int idioma);

}  // namespace vw
