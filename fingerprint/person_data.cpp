/*
 * Packs a person's fields and fingerprints into the module's record and takes them apart again. A
 * record nests two blocks, each behind its length: LeerRegistroPersona splits them, then
 * LeerDatosPersona reads the fields and ReferenciasDe or HuellasPorDedo walks the fingerprints.
 * The readers keep what they can of a damaged record and flag it, while RegistroEntero and
 * MismaPersona refuse it. Nothing is shared between calls.
 */
#include "fingerprint/person_data.h"

#include <map>
#include <optional>

#include "fingerprint/older_packet.h"

namespace vw::huella::anterior {

std::string ArmarDatosPersona(uint16_t id, const CamposPersona& campos) {
  std::string campos_;
  uint16_t n = 0;
  for (const std::string& c : campos) {
    if (c.empty()) continue;
    // The length counts the closing zero byte, so "ANA" is written with length 4 and takes 6 bytes
    // in all.
    campos_ += BytesPalabra(static_cast<uint16_t>(c.size() + 1)) + c + '\0';
    ++n;
  }
  std::string b = BytesPalabraDoble(id) + BytesPalabra(n) + campos_;
  // The padding byte belongs to the block and is counted in the record's length word. A lone field
  // "ANAS" makes 13 bytes, padded to 14.
  if (b.size() % 2 == 1) b += '\0';
  return b;
}

DatosPersonaLeidos LeerDatosPersona(std::string_view b) {
  DatosPersonaLeidos r;
  r.id = Palabra(b, 0);
  if (b.size() < 6) {
    // An empty block is a person without fields; 1 to 5 bytes are a header cut short.
    r.completos = b.empty();
    return r;
  }
  // The cap keeps the index inside the ten slots of `campos`, whatever count the block claims.
  const std::size_t n = std::min<std::size_t>(Palabra(b, 4), kCamposPersona);
  std::size_t pos = 6;
  for (std::size_t i = 0; i < n; ++i) {
    if (pos + 2 > b.size()) {
      r.completos = false;
      break;
    }
    const std::size_t largo = Palabra(b, pos);
    pos += 2;
    // L counts the characters and the zero byte that ends them.
    const std::size_t caracteres = largo > 0 ? largo - 1 : 0;
    if (pos + caracteres > b.size()) {
      r.completos = false;
      break;
    }
    r.campos[i] = std::string(b.substr(pos, caracteres));
    // A length of 0 gives an empty field and moves past its length word only.
    pos += largo;
  }
  return r;
}

std::string ArmarRegistroPersona(std::string_view datosPersona, std::string_view biometricos) {
  return BytesPalabra(static_cast<uint16_t>(datosPersona.size())) + std::string(datosPersona) +
         BytesPalabra(static_cast<uint16_t>(biometricos.size())) + std::string(biometricos);
}

RegistroLeido LeerRegistroPersona(std::string_view r) {
  RegistroLeido l;
  const std::size_t n = Palabra(r, 0);
  if (r.size() < 2 + n) {
    // The bytes present are kept even when fewer than announced. Taking the smaller start keeps
    // substr from throwing on a record under two bytes.
    l.datosPersona = std::string(r.substr(std::min<std::size_t>(2, r.size())));
    l.completo = false;
    return l;
  }
  l.datosPersona = std::string(r.substr(2, n));
  if (r.size() < 4 + n) {
    l.completo = false;
    return l;
  }
  const std::size_t b = Palabra(r, 2 + n);
  if (r.size() < 4 + n + b) {
    l.biometricos = std::string(r.substr(4 + n));
    l.completo = false;
    return l;
  }
  l.biometricos = std::string(r.substr(4 + n, b));
  return l;
}

bool RegistroEntero(std::string_view r) {
  if (r.size() < 4) return false;
  const std::size_t n = Palabra(r, 0);
  // Six bytes are the id and the field count. With no fields and no biometric data the shortest
  // whole record is therefore 10 bytes.
  if (n < 6 || r.size() < 4 + n) return false;
  // An exact match, so bytes left over after the biometric data are refused as well as missing
  // ones.
  if (r.size() != 4 + n + Palabra(r, 2 + n)) return false;
  return LeerDatosPersona(r.substr(2, n)).completos;
}

std::vector<ReferenciaHuella> ReferenciasDe(std::string_view b) {
  std::vector<ReferenciaHuella> refs;
  const std::size_t f = std::min<std::size_t>(Palabra(b, 0), kCamposPersona);
  std::size_t pos = 2;
  for (std::size_t i = 0; i < f; ++i) {
    if (pos + 4 > b.size()) break;
    // The struct takes the finger first, but the data hold the length first, hence the crossed
    // offsets.
    const ReferenciaHuella h{Palabra(b, pos + 2), Palabra(b, pos)};
    // L counts the finger word and the template.
    if (h.largo < 2 || pos + 2 + h.largo > b.size()) break;
    refs.push_back(h);
    // The length does not count its own two bytes: a 10-byte template has length 12, and the next
    // reference starts 14 bytes on.
    pos += 2 + h.largo;
  }
  return refs;
}

namespace {

// Each fingerprint of the biometric data by its finger; nothing when the
// data do not hold them whole, or hold a finger twice.
std::optional<std::map<uint16_t, std::string>> HuellasPorDedo(std::string_view b) {
  std::map<uint16_t, std::string> h;
  // No biometric data at all counts as zero fingerprints, not as a failure, so it equals data
  // whose count is 0.
  const std::size_t f = b.empty() ? 0 : Palabra(b, 0);
  std::size_t pos = b.empty() ? 0 : 2;
  for (std::size_t i = 0; i < f; ++i) {
    if (pos + 4 > b.size()) return std::nullopt;
    const std::size_t largo = Palabra(b, pos);
    if (largo < 2 || pos + 2 + largo > b.size()) return std::nullopt;
    // emplace reports false for a finger already in the map. The template is the length less the
    // finger word.
    if (!h.emplace(Palabra(b, pos + 2), std::string(b.substr(pos + 4, largo - 2))).second) return std::nullopt;
    pos += 2 + largo;
  }
  // Bytes past the last fingerprint would otherwise go unnoticed in the comparison.
  if (pos != b.size()) return std::nullopt;
  return h;
}

}  // namespace

bool MismaPersona(std::string_view registro, std::string_view otro) {
  const RegistroLeido a = LeerRegistroPersona(registro), b = LeerRegistroPersona(otro);
  if (!a.completo || !b.completo || a.datosPersona != b.datosPersona) return false;
  const auto ha = HuellasPorDedo(a.biometricos), hb = HuellasPorDedo(b.biometricos);
  // Both must have been read: two empty optionals would compare equal. The map orders by finger,
  // so the order in the record does not matter.
  return ha && hb && *ha == *hb;
}

int CalcularBytesLibres(const CamposPersona& campos) {
  // Goes negative when the fields exceed the limit. "ANA" and "LUZ" take 4 each and leave 242.
  int libres = kLimiteDatosPersona;
  for (const std::string& c : campos)
    if (!c.empty()) libres -= static_cast<int>(c.size()) + 1;
  return libres;
}

std::string RegistroConDatos(std::string_view anterior, uint16_t id, const CamposPersona& campos) {
  const std::size_t n0 = Palabra(anterior, 0);
  // Skips the old length word and person block, so `resto` starts at the biometric length word and
  // can be appended unchanged.
  std::string resto = anterior.size() > n0 + 2 ? std::string(anterior.substr(n0 + 2)) : std::string();
  // A row without a record gets an empty biometric part, so the record is
  // whole.
  if (resto.size() < 2) resto = BytesPalabra(0);
  const std::string datos = ArmarDatosPersona(id, campos);
  return BytesPalabra(static_cast<uint16_t>(datos.size())) + datos + resto;
}

}  // namespace vw::huella::anterior
