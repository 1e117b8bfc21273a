#pragma once
// A clock's identification ("A") and status ("B") answers read once into
// their fields, and the rules the identification's letters decide: whether
// "B" is asked, the device type, and the two model rules (the connection's
// and the session dialogue's), each a table read in order, next to the
// models' traits (clock_model.h).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include "config/clock_model.h"

namespace vw {

// The 15 data characters of the answer to "A": the model letters (1-2),
// the clock's month, day, hour and minute (3-10), its serial (11-15). An NW
// clock puts its line letter and "O" (sound memory) or "E" and a fault kind
// (3-4) in the first places.
struct RespuestaIdentificacion {
  std::string texto;    // as the clock sent it ("" when not asked)
  char letra = '\0';    // character 1
  char segunda = '\0';  // character 2
  std::string fechaHora;  // MMDDhhmm
  std::string serie;
  std::string fallaNw;    // characters 3-4: the kind of an NW memory fault
};
RespuestaIdentificacion LeerIdentificacion(std::string_view texto);

// The 15 data characters of the answer to "B": the memory state (2), the
// month, day, hour and minute of the last erase (3-10), the number of
// punches stored (12-15).
struct RespuestaEstado {
  std::string texto;          // "" when not asked
  std::string estadoMemoria;  // one character
  std::string ultimoBorrado;  // MMDDhhmm
  int64_t fichadas = 0;       // 0 when the count is no number
  // The count is a number: up to four decimal digits (fewer in a text cut
  // short), blanks before them allowed. A count that is anything else ("9e99", "abcd", blanks) says
  // nothing of what the clock holds.
  bool cuentaLeida = false;
};
RespuestaEstado LeerEstado(std::string_view texto);

// The identification's first letter: whether the clock is asked "B", and
// its device type (the character of field 12: '1' an MH-type device, '0'
// a clock).
bool PideEstado(char letra);
char TipoEquipoDeLetra(char letra);

// Whether the session dialogue asks "B" itself: the identification names
// `modelo` by the connection's rule and the model reads its punch count
// with "B", but the first letter is not one the identification asks it for
// (a VRN8's "C").
bool PideEstadoElDialogo(const RespuestaIdentificacion& id, Modelo modelo);

// An NW clock's memory state from the second letter of its identification:
// true for "O" (sound), false for "E" (a fault) or anything else.
bool MemoriaNwSana(const RespuestaIdentificacion& id);

// The connection's model rule, from the first two letters; a rule that
// does not apply keeps the model and digits held before.
struct ModeloDecidido {
  Modelo modelo = Modelo::Ninguno;
  int digitos = 0;
};
ModeloDecidido DecidirModelo(std::string_view ident, Modelo modeloPrevio, int digitosPrevios);

// The model and digits a card list goes by: the connection's rule, as the
// clock is asked who it is again before its list; an NW clock, which only
// the dialogue's rule knows ("CO", "LO", "MO" and the fault letter "E"),
// stays one (its list is written into its memory). A rule that does not
// apply keeps what was held before.
ModeloDecidido ModeloParaLista(std::string_view ident, Modelo modeloPrevio, int digitosPrevios);

// The NW model the identification names by the dialogue's rule; nothing for
// any other clock.
std::optional<Modelo> ModeloNw(std::string_view ident);

// The technician's two readouts' rules, tables read in order like it. The
// status readout: A0 KORA 5, H0 KORAXL 5, an NW clock by its first letter
// alone (10 digits), AX VORN 10, A and another VORN (the decimal digit, 5
// below 6). The information readout: A0, H0, AX and A as above, C and a
// second letter but 0 VRN8 (digits as the VORN's).
ModeloDecidido ModeloPorEstado(std::string_view ident, Modelo modeloPrevio, int digitosPrevios);
ModeloDecidido ModeloPorInformacion(std::string_view ident, Modelo modeloPrevio, int digitosPrevios);

// The session dialogue's rule, which refines it.
struct ModeloDialogo {
  Modelo modelo = Modelo::Ninguno;
  int digitos = 0;
  bool tarjetaPartida = false;     // each punch comes in two records
  bool refrescarPunteros = false;  // VORN: read 0x900C again into the parameter block
};
ModeloDialogo ReglaModeloDialogo(std::string_view ident, Modelo modeloPrevio, int digitosPrevios);

}  // namespace vw
