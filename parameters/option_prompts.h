#pragma once
// What the answers to the parametrization window's prompts become. Each
// takes the input box's answer, nothing when it was cancelled; a cancelled
// prompt changes nothing.
#include <optional>
#include <string>
#include <string_view>

namespace vw {

// The display text: an empty answer changes nothing; otherwise centred
// (shorter than 19 characters), padded, cut to 20 and upper-cased.
std::optional<std::string> DisplayDeRespuesta(const std::optional<std::string>& respuesta);

// The card-format mask: accepted when it holds three asterisks in a row.
bool MascaraValida(std::string_view mascara);

// The search percentage (the window's value, 0..100): the number at the
// start of the answer, at most 100, rounded (halves to even); an empty
// answer is 0. Nothing for a cancel or a negative number.
std::optional<int> CacheoDeRespuesta(const std::optional<std::string>& respuesta);

// A time in seconds (door-open alarm, door opener): "," read as ".", at
// most 127.5 (255 half seconds). Nothing for a cancel, a negative number,
// or (when `vacioEsCero` is false) an empty answer.
std::optional<double> TiempoDeRespuesta(const std::optional<std::string>& respuesta, bool vacioEsCero);

}  // namespace vw
