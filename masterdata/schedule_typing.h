#pragma once
// The typing and moving rules of the work-schedule editor's boxes, as pure
// functions the window calls: a time box takes hours and minutes as two
// digits each (hours 00-23, minutes 00-59), and the arrow keys, Enter, F2
// and F3 move between the boxes in the editor's grid order.
#include <optional>
#include <string>
#include <string_view>

namespace vw {

// The groups of boxes: entry and exit times (56), overtime and maximum
// (56), module and minimum (4), tolerances (3), and the Apply button.
enum class GrupoCajas { Horafich, ExtraFich, ExtraTole, Tole, Aplicar };

// What a change typed into a 2-character box leaves: the box's text, the
// caret, the hours box before a minutes box when it is rewritten, and
// whether the focus moves to the next box.
struct Tecleo {
  std::string texto;
  int cursor = 0;
  std::optional<std::string> horas;  // new text of the hours box (index - 1)
  bool avanzar = false;
};

// The rule for a change of box `indice` (odd: minutes) to `texto` with the
// caret at `cursor`; `horas` is the hours box's text for a minutes box.
Tecleo TeclearHora(int indice, std::string_view texto, int cursor, std::string_view horas = {});

// The box after `indice` in typing order, wrapping from the last box of the
// group to the first.
int SiguienteCaja(GrupoCajas grupo, int indice);

enum class Tecla { Izquierda, Derecha, Arriba, Abajo, Enter };
enum class Caret { Inicio, Fin };

struct Destino {
  GrupoCajas grupo;
  int indice = 0;
  Caret caret = Caret::Fin;
  bool operator==(const Destino&) const = default;
};

// Where a key sends the focus from box `indice` of `grupo`, with the caret
// at `cursor` of a text of `largo` characters; nothing when the key stays
// in the box (Left and Right move only from the box's edges).
std::optional<Destino> MoverConTecla(GrupoCajas grupo, int indice, Tecla tecla, int cursor, int largo);

}  // namespace vw
