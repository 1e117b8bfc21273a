#pragma once
// The rules of the clocks editor that judge and normalise what the operator
// typed for one clock: the serial, the port, the file names, the two
// numbers and the punch layout, and the validation that runs before a
// record may be committed.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/texts/tabla_textos.h"

namespace vw {

// The entry boxes of the editor, one per field they carry.
enum class Caja {
  Serie,           // field 1
  Ubicacion,       // field 10
  Puerto,          // field 2
  Velocidad,       // field 3
  Telefono,        // field 4
  Registraciones,  // field 5
  Excepciones,     // field 6
  Eventos,         // field 7
  Cacheo,          // field 8
  Tmef,            // field 9
  Formato,         // field 12, the layout after its "\"
  Ninguna,
};
inline constexpr int kCantidadCajas = static_cast<int>(Caja::Ninguna);
using TextosCajas = std::array<std::string, kCantidadCajas>;
inline std::string& En(TextosCajas& t, Caja c) { return t[static_cast<size_t>(c)]; }
inline const std::string& En(const TextosCajas& t, Caja c) { return t[static_cast<size_t>(c)]; }

// The serial as stored: the last five characters of "00000" and the trimmed
// text ("123" is "00123").
std::string NormalizarSerie(std::string_view texto);

// A port text passes when it is "IP" or names a serial port 1 to 19 by its
// leading number.
bool PuertoValido(std::string_view puerto);

// A card-list (or events) name as the validation leaves it: upper case; a
// name that does not end in one of `aceptadas` loses what follows its last
// "." (after its first character, and not beyond a folder "\") and takes
// `agregada`; a name that ends in "\" or is only the extension becomes
// empty; doubled dots are closed up.
std::string NormalizarNombreLista(std::string_view nombre, const std::vector<std::string_view>& aceptadas,
                                  std::string_view agregada);

// The number the percentage or minutes box holds when the operator leaves
// it: above 99 (100 and the fractions between) becomes "100"; above 240
// becomes "240"; nothing else changes.
std::string AlSalirCacheo(std::string_view texto);
std::string AlSalirTmef(std::string_view texto);

// A whole number from 0 to `maximo`, digits only (outer blanks aside).
bool EnteroEnRango(std::string_view texto, int maximo);

// The punch layout's check: the text slot of the first thing missing
// (345 empty, 347 no card position, 349 no day, 351 no hour, 353 no month or
// minutes), 0 when the layout passes.
int FaltaEnFormato(std::string_view formato, const TablaTextos& textos);

// The validation of one record's boxes, in order. A record whose serial,
// port, punch-file and location boxes are all empty is to be removed
// (`vaciar`). Otherwise the first refusal gives its message and the box to
// correct; the card-list and events names are normalised on the way and a
// missing file only adds a warning; empty numbers become "0".
struct ResultadoValidacion {
  bool ok = false;
  bool vaciar = false;
  int mensaje = 0;                    // text slot of the refusal (0: none, or see `propio`)
  std::string propio;                 // a refusal of this program's own (numbers out of range)
  Caja foco = Caja::Ninguna;
  std::vector<std::string> avisos;    // the missing-file warnings, in order
  TextosCajas cajas;                  // the boxes as the validation leaves them
};
using ExisteArchivo = std::function<bool(const std::string& nombre)>;
ResultadoValidacion ValidarCajas(const TextosCajas& cajas, const TablaTextos& textos, int idioma,
                                 const ExisteArchivo& existe);

}  // namespace vw
