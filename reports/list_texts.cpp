/*
 * Holds the fixed texts of the lists in three languages, ordered Spanish, Portuguese, English.
 * TextoLista fetches the three variants from Textos and picks one by language number. Accented
 * letters are written as single-byte Latin-1 escapes, so the strings do not depend on the encoding
 * of the source.
 */
#include "reports/list_texts.h"

#include <array>

namespace vw {
namespace {

using Idiomas = std::array<const char*, 3>;

Idiomas Textos(TextoListas t) {
  switch (t) {
    case TextoListas::MovimientoDetectado:
      return {"Movimiento detectado", "Movimento detectado", "Movement detected"};
    case TextoListas::AperturaPorPulsador:
      return {"Apertura por pulsador", "Abertura por bot\xE3o", "Opened by push button"};
    case TextoListas::PresentesAhora:
      return {"Presentes ahora", "Presentes agora", "Present now"};
    case TextoListas::ActualizarCada:
      return {"Actualizar cada:", "Atualizar a cada:", "Refresh every:"};
    case TextoListas::Tarjeta:
      return {"Tarjeta", "Cart\xE3o", "Card"};
    case TextoListas::Nombre:
      return {"Nombre", "Nome", "Name"};
    case TextoListas::Presente:
      return {"P", "P", "P"};
    case TextoListas::Hora:
      return {"Hora", "Hora", "Time"};
    case TextoListas::Ausente:
      return {"Ausente", "Ausente", "Absent"};
    case TextoListas::Salir:
      return {"Salir", "Sair", "Exit"};
    case TextoListas::Sonido:
      return {"Un pitido en cada actualizaci\xF3n", "Um bipe a cada atualiza\xE7\xE3o", "A beep at every refresh"};
    case TextoListas::DiarioIlegible:
      // The Portuguese literal is split after \xF5 because a hex escape takes every hex digit that
      // follows, and the "e" of "es" would become part of it.
      return {"No se pudo leer el archivo de fichadas de hoy: ",
              "N\xE3o foi poss\xEDvel ler o arquivo de marca\xE7\xF5" "es de hoje: ",
              "Today's punch file could not be read: "};
  }
  // Reached only by a value outside the enumeration, which yields an empty text.
  return {"", "", ""};
}

}  // namespace

std::string TextoLista(TextoListas texto, int idioma) {
  const Idiomas t = Textos(texto);
  // A language number outside 0 to 2 falls back to Spanish.
  return t[idioma >= 0 && idioma <= 2 ? static_cast<size_t>(idioma) : 0];
}

}  // namespace vw
