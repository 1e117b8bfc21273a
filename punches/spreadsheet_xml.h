#pragma once
// A small pull reader for the XML parts of a workbook (the sheet list, the
// shared strings, the sheets). It knows elements, attributes, text, CDATA,
// comments and the character entities; it does not validate, and element
// and attribute names are given without their namespace prefix ("x:c" and
// "c" are the same cell). Anything it cannot read ends in an error event,
// never past the end of the text.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vw {

class LectorXml {
 public:
  enum class Evento { Apertura, Cierre, Texto, Fin, Error };

  explicit LectorXml(std::string_view xml) : xml_(xml) {}

  // The next event. A self-closing element gives an Apertura and then its
  // Cierre. After Fin or Error every call gives the same again.
  Evento Siguiente();

  // Local name of the element of the last Apertura or Cierre.
  std::string_view Nombre() const { return nombre_; }
  // An attribute of the last Apertura, by local name, entities decoded.
  std::optional<std::string> Atributo(std::string_view nombre) const;
  // Text of the last Texto event (entities decoded, CDATA as it is), UTF-8.
  const std::string& Texto() const { return texto_; }
  // Why the last Error happened.
  const std::string& Motivo() const { return motivo_; }

 private:
  Evento Fallar(std::string motivo);
  Evento LeerEtiqueta();

  std::string_view xml_;
  size_t pos_ = 0;
  bool cierrePendiente_ = false;
  bool terminado_ = false;
  Evento ultimo_ = Evento::Fin;
  std::string_view nombre_;
  std::vector<std::pair<std::string_view, std::string>> atributos_;
  std::string texto_;
  std::string motivo_;
};

// "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&#N;" and "&#xH;" to their
// characters (UTF-8); an unknown or broken entity is kept as it stands.
std::string DecodificarEntidades(std::string_view texto);

// The escapes of control characters in workbook strings: "_xHHHH_" is the
// character HHHH (UTF-8). Other text is kept.
std::string DecodificarEscapesOoxml(std::string_view texto);

// The local part of a qualified name ("r:id" -> "id").
std::string_view NombreLocal(std::string_view nombre);

}  // namespace vw
