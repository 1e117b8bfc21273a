#pragma once
// One table of a card-list editor: card values in ascending order, each cut
// to the width the editor shows, as its sorted list control holds them.
// Cards read from a file keep their repeats; typed cards and ranges never
// add one.
#include <cstdint>
#include <vector>

#include "lists/card_value.h"

namespace vw {

// Most cards one table of an editor holds.
inline constexpr int kCapacidadTablaTarjetas = 32767;

enum class Agregado {
  Agregada,
  Cero,       // the value 0 is not a card: nothing added, nothing said
  Repetida,   // already in the table: nothing added, nothing said
  Larga,      // more digits than the table's width: nothing added, text kept
  Llena,      // the table cannot take it (kCapacidadTablaTarjetas)
};

class TablaTarjetas {
 public:
  explicit TablaTarjetas(int ancho) : ancho_(ancho) {}

  int Ancho() const { return ancho_; }
  const std::vector<uint64_t>& Valores() const { return valores_; }
  int Cantidad() const { return static_cast<int>(valores_.size()); }
  bool Vacia() const { return valores_.empty(); }
  bool Contiene(uint64_t valor) const;

  // A card line of a file: its value, cut to the width, in its place; a
  // repeat stays. False when the table is full.
  bool AgregarLeida(uint64_t valor);
  // A typed single card (Enter with no range): its value as plain digits.
  Agregado AgregarEscrita(std::string_view texto);
  // A typed range: every number from the smaller bound to the larger, each
  // cut to the width, then every repeat of the table removed. Refused whole,
  // with nothing added, when the table could not take every new card.
  Agregado AgregarRango(const RangoTarjetas& rango);

  // Removes entry `indice` (0-based); false when there is none.
  bool Eliminar(int indice);
  void Vaciar() { valores_.clear(); }

 private:
  int ancho_;
  std::vector<uint64_t> valores_;
};

}  // namespace vw
