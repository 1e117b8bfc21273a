#pragma once
// What the answers to the parametrization window's prompts become. Each
// takes the input box's answer, nothing when it was cancelled.
#include <optional>
#include <string>
#include <string_view>

namespace vw {

// What an answer gives: nothing to do (a cancel, or an answer the prompt
// takes as "no change"), an answer refused (the window says so and keeps
// what it had, the clock gets nothing), or the value.
template <typename T>
struct Respondido {
  enum Estado { Nada, Invalida, Valida } estado = Nada;
  T valor{};
};

// A number as the operator types it: blanks around it, digits with at most
// one decimal point or comma. An empty answer is 0. Nothing for anything
// else (letters, a sign, a second point): a typing mistake is never read
// as a number it does not show.
std::optional<double> NumeroEscrito(std::string_view respuesta);

// The display text: an empty answer changes nothing; otherwise centred
// (shorter than 19 characters), padded, cut to 20 and upper-cased.
std::optional<std::string> DisplayDeRespuesta(const std::optional<std::string>& respuesta);

// The card-format mask: accepted when it holds three asterisks in a row.
bool MascaraValida(std::string_view mascara);

// The search percentage (the window's value, 0..100): the number typed, at
// most 100, rounded (halves to even); an empty answer is 0.
Respondido<int> CacheoDeRespuesta(const std::optional<std::string>& respuesta);

// A time in seconds (door-open alarm, door opener): "," read as ".", at
// most 127.5 (255 half seconds). An empty answer is 0 when `vacioEsCero`,
// otherwise it changes nothing.
Respondido<double> TiempoDeRespuesta(const std::optional<std::string>& respuesta, bool vacioEsCero);

// A special card: a cancel or an empty answer clears it (nothing is then
// written for it); digits that fit the card's three bytes are taken as
// typed, without the blanks around them; anything else is refused.
Respondido<std::string> TarjetaEspecialDeRespuesta(const std::optional<std::string>& respuesta);

}  // namespace vw
