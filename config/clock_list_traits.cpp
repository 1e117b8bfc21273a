/*
 * Looks up a model's card-list traits in a constant table with one row per model; callers get a
 * reference to the row itself, valid for the whole run.
 */
#include "config/clock_list_traits.h"

#include <array>

namespace vw {

namespace {

// Columns: model, clear enabled, card width, all to table 0, closing write,
// messages, card capacity.
constexpr std::array<RasgosListasModelo, 12> kListas{{
    {Modelo::Ninguno, "6", 0, false, "", false, 2300},
    {Modelo::Kora, "6", 0, false, "", false, 2300},
    {Modelo::KoraXl, "6", 0, false, "", false, 2300},
    {Modelo::Vorn, "6", 0, false, "", true, 2300},
    {Modelo::Vrn8, "6", 0, false, "", false, 2300},
    {Modelo::Px, "X3", 10, false, "WFFF027FF", false, 2300},
    {Modelo::Pz, "6", 0, false, "", false, 2300},
    {Modelo::R57, "X3T0", 10, true, "WFFF027FF", false, 2300},
    {Modelo::Mh, "6", 0, false, "", false, 2300},
    {Modelo::Nwc1, "", 8, false, "", false, 100},
    {Modelo::Nwl1, "", 8, false, "", false, 50},
    {Modelo::Nwm1, "", 8, false, "", false, 1000},
}};

}  // namespace

const RasgosListasModelo& RasgosListas(Modelo modelo) {
  for (const auto& r : kListas)
    if (r.modelo == modelo) return r;
  // A model added to the enum without a row here silently gets the Ninguno row, so that row has to
  // stay first.
  return kListas[0];
}

}  // namespace vw
