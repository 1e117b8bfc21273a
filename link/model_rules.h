#pragma once
// The two rules that turn the first two characters of a clock's
// identification into its model and card-number width: the connection's
// (every new connection) and the clock dialogue's, which refines it during
// a session. They answer alike for most identifications and differ on
// purpose for a few (see model_rules.cpp).
#include <string_view>
#include "config/clock_model.h"

namespace vw {

struct ModeloDecidido {
  Modelo modelo = Modelo::Ninguno;
  int digitos = 0;
};

// The connection's rule, tested in order, first that holds decides: A0 KORA
// 5; H0 KORAXL 5; MH MH (digits kept); AX VORN 10; A + other VORN, C + not
// 0 VRN8 (digits = decimal c2, below 6 becomes 5); B VORN, H PX, M and 3
// R57 (digits = hex c2, 0 when none). Anything else keeps both values.
ModeloDecidido DecidirModelo(std::string_view ident, Modelo modeloPrevio, int digitosPrevios);

// The dialogue's rule.
struct ModeloDialogo {
  Modelo modelo = Modelo::Ninguno;
  int digitos = 0;
  bool tarjetaPartida = false;     // each punch comes in two records
  bool refrescarPunteros = false;  // VORN: read 0x900C again into the parameter block
};
ModeloDialogo ReglaModeloDialogo(std::string_view ident, Modelo modeloPrevio, int digitosPrevios);

}  // namespace vw
