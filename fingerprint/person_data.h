#pragma once
// A person as the older fingerprint module keeps it. `DatosPersona`: the
// person id (a double word, the id in its low word), the number n of fields
// that follow (a word), n fields each as a word L (characters + 1), the
// characters and a zero byte, and one zero byte more when the block's
// length is odd. Only the non-empty fields of the ten are written, in
// order, so a reader takes them back without gaps. `DatosBiometricos`: a
// word with the number of references, then per reference a word L, a word
// finger index and L - 2 bytes of template. `RegistroPersona` (what the
// module stores and returns, and what a person file holds): the person data
// block's length (a word), the block, the biometric data's length (a word)
// and the biometric data. Numbers are little-endian; one byte a character
// (Windows-1252).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vw::huella::anterior {

inline constexpr std::size_t kCamposPersona = 10;
// What the window lets a person carry: the characters of the non-empty
// fields plus one each.
inline constexpr int kLimiteDatosPersona = 250;

using CamposPersona = std::array<std::string, kCamposPersona>;

// The person data block of an id and its fields.
std::string ArmarDatosPersona(uint16_t id, const CamposPersona& campos);

struct DatosPersonaLeidos {
  uint16_t id = 0;
  CamposPersona campos;  // fields past the block's count empty
  // False when a length ran past the block: the fields read before it are
  // kept, the rest left empty.
  bool completos = true;
};
// `PersonDataAnalisys`, without trimming: a block shorter than its header
// gives id 0 (or what it holds) and empty fields; a count above ten is
// read as ten.
DatosPersonaLeidos LeerDatosPersona(std::string_view bloque);

// The record of a person data block and the biometric data.
std::string ArmarRegistroPersona(std::string_view datosPersona, std::string_view biometricos);

struct RegistroLeido {
  std::string datosPersona;
  std::string biometricos;
  bool completo = true;  // false when a length runs past the record
};
RegistroLeido LeerRegistroPersona(std::string_view registro);
// A record the module can take as it is: its person data (id and field
// count at least) and its biometric data fill it exactly, every field
// whole.
bool RegistroEntero(std::string_view registro);

// One fingerprint of the biometric data: its finger and its length value.
struct ReferenciaHuella {
  uint16_t dedo = 0;
  uint16_t largo = 0;
};
// The references, as far as the data hold them whole (at most 10).
std::vector<ReferenciaHuella> ReferenciasDe(std::string_view biometricos);

// Whether two records hold the same person as the module keeps it: the
// same person data, and the same fingerprint of each finger whatever their
// order (the module gives them back by finger).
bool MismaPersona(std::string_view registro, std::string_view otro);

// `CalcularBytesLibres`: 250 less the characters of the non-empty fields
// less their number.
int CalcularBytesLibres(const CamposPersona& campos);

// A record whose person data carry `id` and `campos`, with the biometric
// part of `anterior` kept as it was (`GuardarPersonaEnDisco`).
std::string RegistroConDatos(std::string_view anterior, uint16_t id, const CamposPersona& campos);

}  // namespace vw::huella::anterior
