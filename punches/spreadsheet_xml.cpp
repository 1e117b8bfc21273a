/*
 * Reads XML in one forward pass over a string view, one event a call. Siguiente skips
 * instructions, comments and document types, returns text itself and hands tags to LeerEtiqueta.
 * Names are views into the caller's text, which must outlive the reader, while texts and attribute
 * values are decoded copies. Closing tags are not matched against opening ones, so nesting is left
 * to the caller.
 */
#include "punches/spreadsheet_xml.h"

#include <cstdint>

#include "platform/hex_digits.h"

namespace vw {

namespace {

bool EsBlanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool FinDeNombre(char c) { return EsBlanco(c) || c == '=' || c == '/' || c == '>'; }

// Expects a code point up to 0x10FFFF that is no surrogate, as Numero ensures. 0xD1 takes two
// bytes: 0xC0 | 3 is C3 and 0x80 | 0x11 is 91.
void AgregarUtf8(std::string& s, uint32_t cp) {
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The value of hexadecimal or decimal digits; nothing when a character is
// no digit of the base, there is none, or the value is no character.
std::optional<uint32_t> Numero(std::string_view digitos, int base) {
  // Eight digits are the most that cannot overflow v: FFFFFFFF just fits in 32 bits.
  if (digitos.empty() || digitos.size() > 8) return std::nullopt;
  uint32_t v = 0;
  for (const char c : digitos) {
    const int d = ValorDigitoHex(c);
    if (d < 0 || d >= base) return std::nullopt;
    v = v * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
  }
  // Surrogates have no UTF-8 form of their own, so an escape or entity naming one is left as text.
  if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return std::nullopt;
  return v;
}

}  // namespace

std::string_view NombreLocal(std::string_view nombre) {
  const size_t dos = nombre.rfind(':');
  return dos == std::string_view::npos ? nombre : nombre.substr(dos + 1);
}

std::string DecodificarEntidades(std::string_view t) {
  if (t.find('&') == std::string_view::npos) return std::string(t);
  std::string s;
  s.reserve(t.size());
  size_t i = 0;
  while (i < t.size()) {
    if (t[i] != '&') {
      s += t[i++];
      continue;
    }
    const size_t fin = t.find(';', i + 1);
    // The distance limit keeps a loose "&" from pairing with a ";" far along the text.
    if (fin == std::string_view::npos || fin - i > 12) {
      s += t[i++];
      continue;
    }
    const std::string_view ent = t.substr(i + 1, fin - i - 1);
    std::optional<uint32_t> cp;
    if (ent == "amp") cp = '&';
    else if (ent == "lt") cp = '<';
    else if (ent == "gt") cp = '>';
    else if (ent == "quot") cp = '"';
    else if (ent == "apos") cp = '\'';
    else if (ent.size() > 2 && ent[0] == '#' && (ent[1] == 'x' || ent[1] == 'X')) cp = Numero(ent.substr(2), 16);
    else if (ent.size() > 1 && ent[0] == '#') cp = Numero(ent.substr(1), 10);
    // Only the "&" is copied, so an entity inside the refused piece is still found: "&x&lt;" gives
    // "&x<".
    if (!cp) {
      s += t[i++];
      continue;
    }
    // The result is not scanned again: "&amp;lt;" gives "&lt;", not "<".
    AgregarUtf8(s, *cp);
    i = fin + 1;
  }
  return s;
}

std::string DecodificarEscapesOoxml(std::string_view t) {
  if (t.find("_x") == std::string_view::npos) return std::string(t);
  std::string s;
  s.reserve(t.size());
  size_t i = 0;
  while (i < t.size()) {
    // The escape is seven characters, so i + 6 is the last index read. Skipping all seven lets an
    // escaped underscore protect what follows: "_x005F_x000D_" gives the plain text "_x000D_".
    if (t[i] == '_' && i + 6 < t.size() && t[i + 1] == 'x' && t[i + 6] == '_') {
      if (const auto cp = Numero(t.substr(i + 2, 4), 16)) {
        AgregarUtf8(s, *cp);
        i += 7;
        continue;
      }
    }
    s += t[i++];
  }
  return s;
}

std::optional<std::string> LectorXml::Atributo(std::string_view nombre) const {
  // When two attributes share a local name, as "id" and "r:id" do, the first in the tag wins.
  for (const auto& [n, v] : atributos_)
    if (NombreLocal(n) == nombre) return v;
  return std::nullopt;
}

// pos_ still stands at the start of the piece being read, so the byte given is that of the tag's
// "<", not of the exact fault inside it. Setting terminado_ makes the error permanent.
LectorXml::Evento LectorXml::Fallar(std::string motivo) {
  motivo_ = std::move(motivo) + " (byte " + std::to_string(pos_) + ")";
  terminado_ = true;
  ultimo_ = Evento::Error;
  return ultimo_;
}

LectorXml::Evento LectorXml::Siguiente() {
  if (terminado_) return ultimo_;
  // Second half of a self-closing element: nombre_ is still the one its opening set.
  if (cierrePendiente_) {
    cierrePendiente_ = false;
    atributos_.clear();
    return ultimo_ = Evento::Cierre;
  }
  while (pos_ < xml_.size()) {
    if (xml_[pos_] != '<') {
      // Blanks between elements are a Texto too, and a comment or CDATA splits a text into several
      // events, which the caller must join.
      const size_t fin = xml_.find('<', pos_);
      const size_t hasta = fin == std::string_view::npos ? xml_.size() : fin;
      texto_ = DecodificarEntidades(xml_.substr(pos_, hasta - pos_));
      pos_ = hasta;
      return ultimo_ = Evento::Texto;
    }
    const std::string_view resto = xml_.substr(pos_);
    if (resto.starts_with("<?")) {
      const size_t fin = xml_.find("?>", pos_ + 2);
      if (fin == std::string_view::npos) return Fallar("instrucci\xF3n sin cerrar");
      pos_ = fin + 2;
      continue;
    }
    // This and the CDATA test must precede the one for "<!", which would match both.
    if (resto.starts_with("<!--")) {
      const size_t fin = xml_.find("-->", pos_ + 4);
      if (fin == std::string_view::npos) return Fallar("comentario sin cerrar");
      pos_ = fin + 3;
      continue;
    }
    if (resto.starts_with("<![CDATA[")) {
      const size_t fin = xml_.find("]]>", pos_ + 9);
      if (fin == std::string_view::npos) return Fallar("CDATA sin cerrar");
      texto_ = std::string(xml_.substr(pos_ + 9, fin - pos_ - 9));
      pos_ = fin + 3;
      return ultimo_ = Evento::Texto;
    }
    if (resto.starts_with("<!")) {
      // A document type: skipped whole; its entities are never expanded.
      const size_t corchete = xml_.find('[', pos_);
      const size_t mayor = xml_.find('>', pos_);
      size_t fin = mayor;
      // A "[" before the first ">" opens a list of declarations with ">" of their own, so the end
      // is sought as "]>". Adding 1 leaves fin on the ">", as in the simple case.
      if (corchete != std::string_view::npos && corchete < mayor) {
        const size_t cierre = xml_.find("]>", corchete);
        fin = cierre == std::string_view::npos ? cierre : cierre + 1;
      }
      if (fin == std::string_view::npos) return Fallar("declaraci\xF3n sin cerrar");
      pos_ = fin + 1;
      continue;
    }
    return LeerEtiqueta();
  }
  terminado_ = true;
  return ultimo_ = Evento::Fin;
}

// Works on its own index and moves pos_ only once the whole tag is read, which Fallar relies on
// for its position.
LectorXml::Evento LectorXml::LeerEtiqueta() {
  size_t i = pos_ + 1;
  const bool cierre = i < xml_.size() && xml_[i] == '/';
  if (cierre) ++i;
  const size_t inicioNombre = i;
  while (i < xml_.size() && !FinDeNombre(xml_[i])) ++i;
  if (i == inicioNombre) return Fallar("etiqueta sin nombre");
  nombre_ = NombreLocal(xml_.substr(inicioNombre, i - inicioNombre));
  atributos_.clear();
  if (cierre) {
    while (i < xml_.size() && EsBlanco(xml_[i])) ++i;
    if (i >= xml_.size() || xml_[i] != '>') return Fallar("cierre mal formado");
    pos_ = i + 1;
    return ultimo_ = Evento::Cierre;
  }
  for (;;) {
    while (i < xml_.size() && EsBlanco(xml_[i])) ++i;
    if (i >= xml_.size()) return Fallar("etiqueta sin cerrar");
    if (xml_[i] == '>') {
      pos_ = i + 1;
      return ultimo_ = Evento::Apertura;
    }
    if (xml_[i] == '/') {
      if (i + 1 >= xml_.size() || xml_[i + 1] != '>') return Fallar("etiqueta mal formada");
      pos_ = i + 2;
      // The next call to Siguiente gives the Cierre before reading on from pos_.
      cierrePendiente_ = true;
      return ultimo_ = Evento::Apertura;
    }
    const size_t inicioAtributo = i;
    while (i < xml_.size() && !FinDeNombre(xml_[i])) ++i;
    const std::string_view nombre = xml_.substr(inicioAtributo, i - inicioAtributo);
    while (i < xml_.size() && EsBlanco(xml_[i])) ++i;
    if (nombre.empty() || i >= xml_.size() || xml_[i] != '=') return Fallar("atributo mal formado");
    ++i;
    while (i < xml_.size() && EsBlanco(xml_[i])) ++i;
    if (i >= xml_.size() || (xml_[i] != '"' && xml_[i] != '\'')) return Fallar("atributo sin comillas");
    const char comilla = xml_[i];
    // Only the same quote ends the value, so the other quote or a ">" inside it is plain text.
    const size_t fin = xml_.find(comilla, i + 1);
    if (fin == std::string_view::npos) return Fallar("atributo sin cerrar");
    atributos_.emplace_back(nombre, DecodificarEntidades(xml_.substr(i + 1, fin - i - 1)));
    i = fin + 1;
  }
}

}  // namespace vw
