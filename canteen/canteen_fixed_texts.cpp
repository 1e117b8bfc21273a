/*
 * Holds the canteen messages as rows of three strings and hands one out by message and language.
 * TextoFijo asks Textos for the row and picks one string from it, so each row must keep the order
 * Spanish, Portuguese, English. Accented letters are single Windows-1252 bytes written as hex
 * escapes.
 */
#include "canteen/canteen_fixed_texts.h"

#include <array>

namespace vw {
namespace {

using Idiomas = std::array<const char*, 3>;

// The switch has no default, so a compiler that warns about unhandled enumerators can report a new
// message that has no row.
Idiomas Textos(TextoFijoComedor t) {
  switch (t) {
    case TextoFijoComedor::CodigoRepetido:
      // The literals are split because a hex escape takes in every hex digit after it: unsplit,
      // the d of "digo" would join \xF3 into one value too large for a char.
      return {
          "Ya hay un men\xFA con el c\xF3"
          "digo ",
          "J\xE1 existe um menu com o c\xF3"
          "digo ",
          "There is already a menu with the code "};
    case TextoFijoComedor::MenusIlegibles:
      return {"No se pudo leer Comedor.dat. No se lo reemplazar\xE1 desde esta ventana.",
              "N\xE3o foi poss\xEDvel ler Comedor.dat. Ele n\xE3o ser\xE1 substitu\xED"
              "do a partir desta janela.",
              "Comedor.dat could not be read. This window will not replace it."};
    case TextoFijoComedor::MenusNoGrabados:
      return {"No se pudo grabar Comedor.dat. El archivo anterior queda como estaba.",
              "N\xE3o foi poss\xEDvel gravar Comedor.dat. O arquivo anterior fica como estava.",
              "Comedor.dat could not be written. The previous file is left as it was."};
    case TextoFijoComedor::DemasiadosLegajos:
      // The limit is joined straight on, so the blank after the colon belongs to the text.
      return {"La empresa tiene demasiados empleados para esta ventana. M\xE1ximo: ",
              "A empresa tem funcion\xE1rios demais para esta janela. M\xE1ximo: ",
              "The company has too many employees for this window. Maximum: "};
    case TextoFijoComedor::ArchivoNoGrabado:
      return {"No se pudo grabar el archivo ", "N\xE3o foi poss\xEDvel gravar o arquivo ",
              "The file could not be written: "};
    case TextoFijoComedor::ImpresionFallida:
      return {"No se pudo imprimir: ", "N\xE3o foi poss\xEDvel imprimir: ", "Printing failed: "};
    case TextoFijoComedor::DiariosIlegibles:
      return {"No se pudieron leer estos archivos diarios; sus fichadas no se contaron: ",
              "N\xE3o foi poss\xEDvel ler estes arquivos di\xE1rios; suas marca\xE7\xF5"
              "es n\xE3o foram contadas: ",
              "These daily files could not be read; their punches were not counted: "};
    case TextoFijoComedor::RegistrosNoGrabados:
      return {"No se pudo agregar a: ", "N\xE3o foi poss\xEDvel acrescentar a: ", "Could not append to: "};
    case TextoFijoComedor::CodigoMenuInvalido:
      return {"El c\xF3" "digo del men\xFA es un n\xFAmero entero del 1 al 99 (por ejemplo 7 o 07).",
              "O c\xF3" "digo do menu \xE9 um n\xFAmero inteiro de 1 a 99 (por exemplo 7 ou 07).",
              "The menu code is a whole number from 1 to 99 (for example 7 or 07)."};
    case TextoFijoComedor::HoraMenuInvalida:
      return {"La hora se escribe hh:mm o hhmm, de 00:00 a 23:59 (por ejemplo 12:30 o 1230).",
              "A hora se escreve hh:mm ou hhmm, de 00:00 a 23:59 (por exemplo 12:30 ou 1230).",
              "The time is written hh:mm or hhmm, from 00:00 to 23:59 (for example 12:30 or 1230)."};
    case TextoFijoComedor::DescripcionMenuVacia:
      return {"La descripci\xF3n del men\xFA no puede quedar vac\xED" "a.",
              "A descri\xE7\xE3o do menu n\xE3o pode ficar vazia.",
              "The menu description cannot be empty."};
  }
  // Reached when the value is none of the enumerators, such as a number cast to the type; the
  // result is then empty text in each language.
  return {"", "", ""};
}

}  // namespace

std::string TextoFijo(TextoFijoComedor texto, int idioma) {
  const Idiomas t = Textos(texto);
  // The range is tested before the cast, since -1 turned into size_t would be a huge index.
  // Language 2 gives English; 3 or -1 falls to slot 0.
  return t[(idioma >= 0 && idioma <= 2) ? static_cast<size_t>(idioma) : 0];
}

}  // namespace vw
