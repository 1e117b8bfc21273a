/*
 * Decides what a box holds after typing and which box gets the focus next, without touching any
 * window. TeclearHora normalises the text and says whether to advance; SiguienteCaja gives the
 * following box in the group, and MoverConTecla handles the keys. Going down, the groups form a
 * ring: Horafich, ExtraFich, Tole, ExtraTole and back to Horafich, with Up running the other way.
 * Box numbers start at 0 and are expected to lie within their group.
 */
#include "masterdata/schedule_typing.h"

#include "platform/runtime.h"

namespace vw {
namespace {

constexpr int kCajasDia = 8;
constexpr int kUltimaFichada = 55;
constexpr int kUltimaExtraTole = 3;

// Pads and then keeps the last two characters: "7" becomes "007" and then "07". Empty text counts
// as 0 and gives "00".
std::string DosDigitos(std::string_view t) { return Right("00" + Trim(Str(static_cast<int64_t>(Val(t)))), 2); }

// Left from the box's start goes to the box before (caret at its end), from
// the first box to the last (caret at its start); Right from the box's end
// to the box after, from the last to the first.
std::optional<Destino> AlCostado(GrupoCajas g, int i, Tecla tecla, bool alInicio, bool alFinal, int ultima) {
  if (tecla == Tecla::Izquierda) {
    if (!alInicio) return std::nullopt;
    if (i == 0) return Destino{g, ultima, Caret::Inicio};
    return Destino{g, i - 1, Caret::Fin};
  }
  if (!alFinal) return std::nullopt;
  return Destino{g, i == ultima ? 0 : i + 1, Caret::Inicio};
}

}  // namespace

Tecleo TeclearHora(int indice, std::string_view texto, int cursor, std::string_view horas) {
  Tecleo t;
  for (char c : texto)
    if (c >= '0' && c <= '9') t.texto += c;
  // When characters were dropped the old caret no longer fits: "1a" leaves "1" with the caret at
  // 1, and "a" leaves an empty box with the caret at 0.
  t.cursor = t.texto.size() != texto.size() ? std::min<int>(1, static_cast<int>(t.texto.size())) : cursor;
  const int numero = t.texto.empty() ? 0 : static_cast<int>(Val(t.texto));
  if (indice % 2 == 1) {
    // Any change in a minutes box also tidies its hours: blank becomes "00" and "9" becomes "09".
    t.horas = Trim(horas).empty() ? std::string("00") : DosDigitos(horas);
    // A first digit above 5 cannot begin a two-digit minute, so "6" becomes "06" and the focus
    // moves on, while "4" waits for another digit.
    if (numero > 5) {
      t.texto = DosDigitos(t.texto);
      t.avanzar = true;
    }
  } else if (numero > 2) {
    // "3" becomes "03" and advances, and "23" advances as it is, but "25" is cut back to "2" with
    // the caret after it, ready for another digit.
    if (numero >= 24) {
      t.texto = t.texto.substr(0, 1);
      t.cursor = 1;
    } else {
      t.texto = DosDigitos(t.texto);
      t.avanzar = true;
    }
  }
  // Catches the complete pairs the branches above let through: hours "00" to "02" and minutes "00"
  // to "05".
  if (!t.avanzar && t.texto.size() == 2) {
    t.texto = DosDigitos(t.texto);
    t.avanzar = true;
  }
  if (t.cursor > static_cast<int>(t.texto.size())) t.cursor = static_cast<int>(t.texto.size());
  return t;
}

int SiguienteCaja(GrupoCajas grupo, int indice) {
  const int ultima = grupo == GrupoCajas::ExtraTole ? kUltimaExtraTole : kUltimaFichada;
  return indice >= ultima ? 0 : indice + 1;
}

std::optional<Destino> MoverConTecla(GrupoCajas g, int i, Tecla tecla, int cursor, int largo) {
  using G = GrupoCajas;
  // In an empty box both edges hold at once, so Left and Right each leave it.
  const bool alInicio = cursor <= 0;
  const bool alFinal = cursor >= largo;
  switch (g) {
    case G::Horafich:
    case G::ExtraFich:
      switch (tecla) {
        case Tecla::Izquierda:
        case Tecla::Derecha: return AlCostado(g, i, tecla, alInicio, alFinal, kUltimaFichada);
        case Tecla::Arriba:
          // Rows are eight boxes wide: Up from 20 goes to 12. From the top row, any column leads
          // to the last box of the group above.
          if (i >= kCajasDia) return Destino{g, i - kCajasDia, Caret::Fin};
          if (g == G::Horafich) return Destino{G::ExtraTole, kUltimaExtraTole, Caret::Fin};
          return Destino{G::Horafich, kUltimaFichada, Caret::Fin};
        case Tecla::Abajo:
          // Box 47 goes down to 55; from 48 on there is no row below, so the focus enters the next
          // group at its first box.
          if (i + kCajasDia <= kUltimaFichada) return Destino{g, i + kCajasDia, Caret::Fin};
          if (g == G::Horafich) return Destino{G::ExtraFich, 0, Caret::Fin};
          return Destino{G::Tole, 0, Caret::Fin};
        case Tecla::Enter: return std::nullopt;
      }
      break;
    case G::ExtraTole:
      switch (tecla) {
        case Tecla::Izquierda:
        case Tecla::Derecha: return AlCostado(g, i, tecla, alInicio, alFinal, kUltimaExtraTole);
        case Tecla::Arriba:
          // These four boxes form two rows of two: Up from 3 goes to 1, and Down from 0 goes to 2.
          if (i >= 2) return Destino{g, i - 2, Caret::Fin};
          return Destino{G::Tole, 2, Caret::Fin};
        case Tecla::Abajo:
          if (i < 2) return Destino{g, i + 2, Caret::Fin};
          return Destino{G::Horafich, 0, Caret::Fin};
        case Tecla::Enter: return std::nullopt;
      }
      break;
    case G::Tole:
      switch (tecla) {
        case Tecla::Enter:
          // Enter walks the three tolerances and ends on the Apply button; in the other groups it
          // moves nothing.
          if (i < 2) return Destino{g, i + 1, Caret::Fin};
          return Destino{G::Aplicar, 0, Caret::Fin};
        case Tecla::Arriba:
          if (i > 0) return Destino{g, i - 1, Caret::Fin};
          return Destino{G::ExtraFich, kUltimaFichada, Caret::Fin};
        case Tecla::Abajo:
          if (i < 2) return Destino{g, i + 1, Caret::Fin};
          return Destino{G::ExtraTole, 0, Caret::Fin};
        default: return std::nullopt;
      }
    case G::Aplicar: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace vw
