/*
 * Turns the contents of one data file into slot-numbered Windows-1252 texts plus a list of faults.
 * LeerFuenteTextos walks the lines, checks the slot number and hands the rest to Decodificar,
 * which gives back either the bytes or a reason to refuse them. A refused line is recorded and the
 * walk goes on, so one pass can report many faulty lines.
 */
#include "core/texts/text_source.h"

#include <algorithm>
#include <map>

#include "core/texts/tabla_textos.h"
#include "platform/cp1252.h"

namespace vw {
namespace {

constexpr std::string_view kMarcaBlanco = "\xE2\x90\xA3";  // U+2423 in UTF-8
constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool EsBlanco(std::string_view linea) {
  return std::all_of(linea.begin(), linea.end(), [](char c) { return c == ' ' || c == '\t'; });
}

void Reemplazar(std::string& s, std::string_view de, std::string_view a) {
  // The search resumes after the inserted text, which is never scanned again. `de` must not be
  // empty: it would match at every position and the loop would not end.
  for (size_t i = s.find(de); i != std::string::npos; i = s.find(de, i + a.size())) {
    s.replace(i, de.size(), a);
  }
}

// The Windows-1252 bytes of one text as written after "<slot>: ", or the
// reason it cannot be taken.
struct TextoDecodificado {
  std::string texto;
  // Empty when `texto` is valid; the caller tests only this field.
  std::string error;
};

TextoDecodificado Decodificar(std::string_view crudo) {
  if (crudo.empty()) return {{}, "empty text"};
  if (crudo.front() == ' ' || crudo.back() == ' ') {
    return {{}, "blank at the edge of the text; write it as \xE2\x90\xA3 (U+2423)"};
  }
  // Edge marks are counted and cut off first, because U+2423 is not in Windows-1252 and would fail
  // the round trip below. A text made only of marks ends up empty here and comes back as that many
  // blanks.
  size_t blancosInicio = 0;
  while (crudo.starts_with(kMarcaBlanco)) {
    crudo.remove_prefix(kMarcaBlanco.size());
    ++blancosInicio;
  }
  size_t blancosFin = 0;
  while (crudo.ends_with(kMarcaBlanco)) {
    crudo.remove_suffix(kMarcaBlanco.size());
    ++blancosFin;
  }
  if (crudo.find(kMarcaBlanco) != std::string_view::npos) {
    return {{}, "\xE2\x90\xA3 (U+2423) only marks blanks at the start or the end of a text"};
  }
  // Bytes this low never occur inside a multi-byte UTF-8 character, so the raw bytes can be tested
  // before decoding. A tab is refused too.
  for (char c : crudo) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) return {{}, "control character in the text; use [LF] or [CRLF]"};
  }
  // A character Windows-1252 lacks, or bytes that are not UTF-8, do not
  // survive the round trip.
  std::string bytes = Win1252DeUtf8(crudo);
  if (Utf8DeWin1252(bytes) != crudo) {
    return {{}, "not UTF-8, or a character Windows-1252 cannot hold"};
  }
  // Windows-1252 assigns no character to these five bytes; a converter that maps them to control
  // codes and back would pass the comparison above.
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) {
      return {{}, "control character in the text; use [LF] or [CRLF]"};
    }
  }
  // Expanded only after the control character checks, which would otherwise refuse the line breaks
  // inserted here.
  Reemplazar(bytes, "[CRLF]", "\r\n");
  Reemplazar(bytes, "[LF]", "\n");
  return {std::string(blancosInicio, ' ') + bytes + std::string(blancosFin, ' '), {}};
}

}  // namespace

FuenteTextos LeerFuenteTextos(std::string_view contenido,
                              const std::vector<SlotsProhibidos>& prohibidos) {
  FuenteTextos fuente;
  auto error = [&](int linea, std::string mensaje) {
    fuente.errores.push_back({linea, std::move(mensaje)});
  };
  if (contenido.starts_with(kBom)) contenido.remove_prefix(kBom.size());

  std::map<int, int> lineaDe;  // slot -> line that gave it
  int numeroLinea = 0;
  while (!contenido.empty()) {
    const size_t fin = contenido.find('\n');
    std::string_view linea = contenido.substr(0, fin);
    // A last line without a line feed takes all that is left, which ends the loop.
    contenido.remove_prefix(fin == std::string_view::npos ? contenido.size() : fin + 1);
    ++numeroLinea;
    if (linea.ends_with('\r')) linea.remove_suffix(1);
    // EsBlanco is also true for an empty line, so front() is never called on one.
    if (EsBlanco(linea) || linea.front() == '#') continue;

    size_t digitos = 0;
    while (digitos < linea.size() && linea[digitos] >= '0' && linea[digitos] <= '9') ++digitos;
    // "12:" is refused here, while "12: " passes and is then refused as an empty text.
    if (digitos == 0 || linea.substr(digitos, 2) != ": ") {
      error(numeroLinea, "expected '<slot>: <text>'");
      continue;
    }
    // At most five digits reach std::stoi, so it cannot overflow; leading zeros count towards the
    // five.
    if (digitos > 5) {
      error(numeroLinea, "slot number out of range 0.." + std::to_string(kCantidadTextos - 1));
      continue;
    }
    const int numero = std::stoi(std::string(linea.substr(0, digitos)));
    if (numero >= kCantidadTextos) {
      error(numeroLinea, "slot " + std::to_string(numero) + " out of range 0.." +
                             std::to_string(kCantidadTextos - 1));
      continue;
    }
    TextoDecodificado decodificado = Decodificar(linea.substr(digitos + 2));
    if (!decodificado.error.empty()) {
      error(numeroLinea, "slot " + std::to_string(numero) + ": " + decodificado.error);
      continue;
    }
    // emplace keeps the first entry, so a third copy still cites the first line. Lines refused
    // earlier do not claim their slot.
    const auto [previo, nuevo] = lineaDe.emplace(numero, numeroLinea);
    if (!nuevo) {
      error(numeroLinea, "slot " + std::to_string(numero) + " given twice (first at line " +
                             std::to_string(previo->second) + ")");
      continue;
    }
    // A forbidden slot is reported once per set that holds it, and its text is still added.
    for (const auto& p : prohibidos) {
      if (p.numeros.contains(numero)) {
        error(numeroLinea, "slot " + std::to_string(numero) + ": " + p.motivo);
      }
    }
    fuente.textos.push_back({numero, numeroLinea, std::move(decodificado.texto)});
  }
  std::sort(fuente.textos.begin(), fuente.textos.end(),
            [](const TextoFuente& a, const TextoFuente& b) { return a.numero < b.numero; });
  return fuente;
}

}  // namespace vw
