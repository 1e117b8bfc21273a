/*
 * Judges single pieces of a list line and loads a whole list file as lines. LeerTextoLista tries
 * the contents as UTF-16 first and otherwise takes them as system text; only the UTF-16 path can
 * report lines holding characters without an equivalent.
 */
#include "lists/list_line.h"

#include <algorithm>

#include "platform/cp1252.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {

bool LlevaCaracterDeControl(std::string_view texto) {
  return std::any_of(texto.begin(), texto.end(), [](char c) {
    // Where char is signed, accented letters are negative and would pass for control characters
    // without this cast.
    const auto b = static_cast<unsigned char>(c);
    return b < 32 || b == 127;
  });
}

DefectoLinea DefectoTarjeta(std::string_view tarjeta) {
  const std::string t = Trim(tarjeta);
  // A blank card counts as sound.
  return t.empty() || SonDigitos(t) ? DefectoLinea::Ninguno : DefectoLinea::NoEsTarjeta;
}

DefectoLinea DefectoTextoLibre(std::string_view texto) {
  return LlevaCaracterDeControl(texto) ? DefectoLinea::CaracterDeControl : DefectoLinea::Ninguno;
}

bool HoraPosible(std::string_view horas, std::string_view minutos) {
  if (horas.size() != 2 || minutos.size() != 2 || !SonDigitos(horas) || !SonDigitos(minutos)) return false;
  return (horas[0] - '0') * 10 + (horas[1] - '0') <= 23 && (minutos[0] - '0') * 10 + (minutos[1] - '0') <= 59;
}

namespace {

// The 0-based line of the text that byte `posicion` belongs to: the line
// ends before it, a CR LF counted once.
size_t LineaDeByte(std::string_view texto, size_t posicion) {
  size_t linea = 0;
  for (size_t i = 0; i < posicion && i < texto.size(); ++i) {
    if (texto[i] == '\n' || (texto[i] == '\r' && (i + 1 >= texto.size() || texto[i + 1] != '\n'))) ++linea;
  }
  return linea;
}

}  // namespace

std::optional<TextoLista> LeerTextoLista(const std::filesystem::path& archivo) {
  const auto contenido = LeerArchivo(archivo);
  if (!contenido) return std::nullopt;
  if (auto utf16 = Win1252DeUtf16(*contenido)) {
    TextoLista t{PartirLineas(utf16->texto), static_cast<int64_t>(utf16->texto.size()), {}};
    for (size_t p : utf16->sinForma) {
      const size_t linea = LineaDeByte(utf16->texto, p);
      // Only the last noted line is compared, so listing each line once relies on ascending
      // positions.
      if (t.sinEquivalente.empty() || t.sinEquivalente.back() != linea) t.sinEquivalente.push_back(linea);
    }
    return t;
  }
  const std::string texto = TextoDelSistema(*contenido);
  return TextoLista{PartirLineas(texto), static_cast<int64_t>(texto.size()), {}};
}

}  // namespace vw
