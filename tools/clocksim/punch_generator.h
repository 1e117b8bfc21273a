#pragma once
// Punches made up for a simulated clock: a repeatable series that ends at
// the clock's present time, with cards and codes the model can hold.
#include <cstdint>
#include <vector>

#include "platform/date_time.h"
#include "tools/clocksim/models.h"
#include "tools/clocksim/punch.h"

namespace vw::sim {

// Most punches made up at once: what a status answer can announce.
inline constexpr int kMaximoFichadasGeneradas = 9999;

struct PedidoFichadas {
  int cantidad = 0;
  // How many of them carry a date that does not exist (day 0, day 31 of a
  // 30-day month, 30 February, month 13), spread over the series.
  int fechasImposibles = 0;
  // How many of them are made twice, spread over the series: the same card
  // read again in the same minute, the punch after it taking its place.
  int dobles = 0;
  uint32_t semilla = 1;
};

// `pedido.cantidad` punches in time order, the last a few minutes before
// `hasta`, 5 to 180 minutes apart.
std::vector<Fichada> GenerarFichadas(Modelo modelo, const FormatoTarjeta& formato,
                                     const PedidoFichadas& pedido, const FechaHora& hasta);

// True when the punch's date and time exist (any year).
bool FechaDeFichadaValida(const Fichada& f);

}  // namespace vw::sim
