#pragma once
// What a download of the older module's persons learnt of the ids the
// module holds: which ids hold nobody. The module's list is walked one
// person at a time (the person stored after an id), so each read that
// answered shows the ids between the two persons empty; a read of one id
// that the module answered "not stored" shows that id empty; and a walk
// that reached as many persons as the module counts shows every id after
// the last one empty. Nothing else is known: a read that failed shows
// nothing, and the ids it left unwalked may hold anybody.
#include <cstdint>
#include <utility>
#include <vector>

namespace vw::huella::anterior {

class ListadoDelModulo {
 public:
  // The list read after `desde` gave `persona`: nobody in between.
  void Siguiente(uint16_t desde, uint16_t persona);
  // The module answered that it does not hold `id`.
  void Ausente(uint16_t id);
  // The module holds nobody after `id`.
  void NadieDespues(uint16_t id);
  // Whether the module is known to hold nobody with `id`.
  bool SinPersona(uint16_t id) const;
  // Whether every id from `desde` to `hasta`, both included, is known empty.
  bool SinPersonas(uint32_t desde, uint32_t hasta) const;

 private:
  void Vacio(uint32_t desde, uint32_t hasta);
  std::vector<std::pair<uint32_t, uint32_t>> vacios_;  // inclusive ranges
};

}  // namespace vw::huella::anterior
