#pragma once
// The time box of the punch panel (`InputFichada`): what it keeps while the
// operator types, and how Enter completes a short entry into "HH:MM".
#include <optional>
#include <string>
#include <string_view>

namespace vw {

// The typing rule, run after every key: a text of exactly two characters
// gets a ":" with the caret after it; then every character that is neither a
// digit nor ":" is removed, the caret staying where it stood in the text
// that remains. `cursor` is 0-based, before the character it points at.
void ReglaTecleoHora(std::string& texto, int& cursor);

enum class EntradaHora {
  Vacia,      // nothing typed: the box closes, nothing changes
  Rechazada,  // not a time: the box keeps its text, selected
  Aceptada,   // a time "HH:MM" to apply
};

struct HoraCompletada {
  EntradaHora estado = EntradaHora::Vacia;
  std::string texto;  // what the box shows after Enter
};

// Enter: "::" collapses to ":" until none is left; then the text is
// completed by its length and the place of its first ":" (one or two digits
// alone are minutes, three digits one hour digit and two of minutes: 5 gives
// 00:05, 830 gives 08:30, 8: gives 08:00, 12:3 gives 12:03); ":830" and
// "830:" are refused, and so is any result that is not two digits, ":", two
// digits with hours up to 23 and minutes up to 59.
HoraCompletada CompletarHoraFichada(std::string_view texto);

}  // namespace vw
