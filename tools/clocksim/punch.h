#pragma once
// A punch as a clock keeps it, and the records it becomes on the wire.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/clocksim/models.h"

namespace vw::sim {

// One punch. The fields are kept as the clock would store them, unchecked:
// a clock with a corrupt calendar may hold day 31 of April or month 13, and
// the simulator must be able to send exactly that.
struct Fichada {
  uint64_t tarjeta = 0;
  int anio = 2024;  // the clocks keep no year; kept here for inspection
  int mes = 1;
  int dia = 1;
  int hora = 0;
  int minuto = 0;
  std::string codigo = "20";  // two characters

  bool operator==(const Fichada&) const = default;
};

// Minutes from the start of day 0 of the punch's month, as the punch
// memories count them.
int MinutoDelMes(const Fichada& f);

// One record of a record-by-record transfer: the card part and the code.
struct RegistroTransmitido {
  uint64_t tarjeta = 0;
  std::string codigo;
  size_t fichada = 0;  // index of the punch it belongs to
};

// The records that carry the punches: one per punch, or two when the clock
// splits its cards (the first with the high half and the punch's code, the
// second with the low half and code "26").
std::vector<RegistroTransmitido> RegistrosDeFichadas(const std::vector<Fichada>& fichadas,
                                                     const FormatoTarjeta& formato);

// The data characters of one record frame: code, MMddhhmm and the card
// field of `formato.anchoRegistro` characters.
std::string DatosRegistro(const Fichada& f, const RegistroTransmitido& r,
                          const FormatoTarjeta& formato);

}  // namespace vw::sim
