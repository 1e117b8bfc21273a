#include "link/model_rules.h"

#include "platform/hex_digits.h"

namespace vw {

// Where the two rules disagree, on purpose:
// - "B" and a digit or letter: the connection takes a VORN (a state letter
//   its line gives), the dialogue a PX only for "BO" and keeps the rest.
// - "M" and anything but "H": the connection takes an R57, the dialogue a PX.
// - "C", "L" or "M" followed by "O" or "E": the NW clocks' line letter and
//   memory state; only the dialogue knows them (the connection takes "CO"
//   for a VRN8 and "MO" for an R57, and leaves "LO" undecided).
// - "C" and a digit: a VRN8 for the connection; the dialogue keeps it.
// - A VORN with a digit above 6 sends its card in two records: the dialogue
//   halves the digits, the connection does not.

namespace {

int DecimalDe(char c) { return (c >= '0' && c <= '9') ? c - '0' : 0; }

int HexDe(char c) {
  const int d = ValorDigitoHex(c);
  return d < 0 ? 0 : d;
}

}  // namespace

ModeloDecidido DecidirModelo(std::string_view ident, Modelo modeloPrevio, int digitosPrevios) {
  const char c1 = ident.size() > 0 ? ident[0] : '\0';
  const char c2 = ident.size() > 1 ? ident[1] : '\0';
  auto decimal = [&] {
    int d = DecimalDe(c2);
    return d < 6 ? 5 : d;
  };
  if (c1 == 'A' && c2 == '0') return {Modelo::Kora, 5};
  if (c1 == 'H' && c2 == '0') return {Modelo::KoraXl, 5};
  if (c1 == 'M' && c2 == 'H') return {Modelo::Mh, digitosPrevios};
  if (c1 == 'A' && c2 == 'X') return {Modelo::Vorn, 10};
  if (c1 == 'A') return {Modelo::Vorn, decimal()};
  if (c1 == 'C' && c2 != '0') return {Modelo::Vrn8, decimal()};
  if (c1 == 'B') return {Modelo::Vorn, HexDe(c2)};
  if (c1 == 'H') return {Modelo::Px, HexDe(c2)};
  if (c1 == 'M' || c1 == '3') return {Modelo::R57, HexDe(c2)};
  return {modeloPrevio, digitosPrevios};
}

ModeloDialogo ReglaModeloDialogo(std::string_view ident, Modelo modeloPrevio, int digitosPrevios) {
  const char c1 = ident.size() > 0 ? ident[0] : '\0';
  const char c2 = ident.size() > 1 ? ident[1] : '\0';
  ModeloDialogo m{modeloPrevio, digitosPrevios, false, false};
  // The NW clocks answer with their line letter and "O" for a sound memory,
  // or "E" and the kind of fault: no other rule of the program yields them.
  if ((c1 == 'C' || c1 == 'L' || c1 == 'M') && (c2 == 'O' || c2 == 'E')) {
    m.modelo = c1 == 'C' ? Modelo::Nwc1 : (c1 == 'L' ? Modelo::Nwl1 : Modelo::Nwm1);
    m.digitos = 10;
    return m;
  }
  if (c1 == 'A' && c2 == '0') return {Modelo::Kora, 5, false, false};
  if (c1 == 'H' && c2 == '0') return {Modelo::KoraXl, 5, false, false};
  if (c1 == '3') return {Modelo::R57, HexDe(c2), false, false};
  if (c1 == 'M' && c2 == 'H') return m;
  if (c1 == 'B' && c2 == 'O') return {Modelo::Px, 10, false, false};
  if (c1 == 'M' || c1 == 'H') return {Modelo::Px, HexDe(c2), false, false};
  if (c1 == 'A' && c2 != '0') {
    m.modelo = Modelo::Vorn;
    m.refrescarPunteros = true;
    if (c2 == 'X') {
      m.digitos = 10;
    } else {
      const int d = HexDe(c2);
      if (d < 6) m.digitos = 5;
      else if (d == 6) m.digitos = 6;
      else {
        m.digitos = d / 2;
        m.tarjetaPartida = true;
      }
    }
    return m;
  }
  return m;
}

}  // namespace vw
