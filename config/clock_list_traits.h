#pragma once
// What each clock model takes of the card lists and messages the session
// sends: how its enabled table is cleared, the width of its card fields,
// the write that closes a list, whether its cards all go to one table,
// whether it shows display messages and how many cards its list holds.
// One row per model, as the model table (clock_model.h) has.
#include <string_view>

#include "config/clock_model.h"

namespace vw {

struct RasgosListasModelo {
  Modelo modelo;
  std::string_view borrarHabilitados;  // clears the enabled cards
  int anchoTarjeta;                    // card field digits; 0: the clock's card digits
  bool todoATablaCero;                 // every card goes to table 0 ("X+T0")
  std::string_view cierreLista;        // sent after the last card ("" none)
  bool mensajes;                       // 15 display messages and card assignments
  int capacidadTarjetas;               // cards its list holds
};

const RasgosListasModelo& RasgosListas(Modelo modelo);

}  // namespace vw
