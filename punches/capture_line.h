#pragma once
// One punch as the program carries it from the clock to every punch file:
// card, date "dd/MM/yy", time "hh:mm", five-character clock, two-character
// code and an optional canteen suffix, separated by blanks. The card's
// width depends on who wrote the line, so every field after it is found
// from the line's first blank.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vw {

// The capture file of the clock in hand, in the program folder.
inline constexpr std::string_view kArchivoCaptura = "RelojTmp.txt";

// Offsets from the first blank b (1-based positions b + n).
namespace posicion_captura {
inline constexpr int64_t Dia = 1;
inline constexpr int64_t Mes = 4;
inline constexpr int64_t Anio = 7;
inline constexpr int64_t Hora = 10;
inline constexpr int64_t Minuto = 13;
inline constexpr int64_t Reloj = 16;
inline constexpr int64_t Codigo = 22;
inline constexpr int64_t Sufijo = 24;
}  // namespace posicion_captura

// The fields of one line, as the characters that stand there; a line that
// is too short gives shorter or empty fields.
struct CamposCaptura {
  int64_t blanco = 0;  // 1-based position of the first blank
  std::string_view tarjeta, dia, mes, anio, hora, minuto, reloj, codigo, sufijo;
};

// Nothing when the line holds no blank: it carries no card and no fields.
std::optional<CamposCaptura> LeerLineaCaptura(std::string_view linea);

// True when the line reaches its two-character code: shorter lines are not
// punches (their code would be cut or empty).
bool CapturaCompleta(const CamposCaptura& c);

// The card's numeric value as digits without leading zeros ("0" for none):
// blanks dropped, then the leading digits, as the card is compared by every
// reader. Kept as text so cards of any length compare exactly.
std::string ValorTarjeta(std::string_view tarjeta);

// The numeric value of a two-character field (day, month, year, hour,
// minute); 0 for text that is no number.
int ValorCampo(std::string_view campo);

// A capture line (without line end): the card right-aligned with zeros to
// `ancho` (a longer card keeps its last digits), the date, the time, the
// clock field right-aligned with blanks to five characters, the code and the
// suffix.
std::string FormarLineaCaptura(std::string_view tarjeta, int ancho, std::string_view fecha,
                               std::string_view hora, std::string_view reloj,
                               std::string_view codigo, std::string_view sufijo = {});

}  // namespace vw
