#pragma once
// How a clock lays its punches into its punch memory. Each format turns the
// punches still held into the bytes that follow the transmit pointer, in
// ring order, and says where each punch's records begin and end, so an
// erase can move the pointer past exactly the punches that were taken.
#include <cstddef>
#include <string>
#include <vector>

#include "tools/clocksim/models.h"
#include "tools/clocksim/punch.h"

namespace vw::sim {

struct AnilloEscrito {
  std::string datos;                 // the records, from the transmit pointer on
  std::vector<size_t> inicioGrupo;   // per punch written: offset of its first record
  std::vector<size_t> finGrupo;      // per punch written: offset after its last record
  size_t fichadasEscritas = 0;       // punches that fitted (the first ones)
  int mes = 1;                       // month in force at the transmit pointer
  int anio = 0;                      // two-digit year in force (NW)
  int contador = 0;                  // minute counter at the transmit pointer (VORN)
};

// What the ring is asked to hold: the punches, the space, and the month and
// year to announce when it holds none.
struct PedidoAnillo {
  const std::vector<Fichada>* fichadas = nullptr;
  FormatoTarjeta formato;
  size_t capacidad = 0;  // bytes of the ring; one record is left free
  int mesActual = 1;
  int anioActual = 0;
  bool sinHueco = false;  // VORN: none is (the ring starts at the transmit pointer)
};

// VORN and VRN8: 4-byte records b0 b1 b2 b3. b2 0xFF a date record (month in
// b3, minute counter in b1 b0), 0xF2 a code record (the code's two characters
// in b0 b1), below 0xF0 a punch (card in b2's low nibble, b1, b0; default
// code "2" and b2's high nibble; b3 the minutes since the record before).
AnilloEscrito EscribirAnilloLargo(const PedidoAnillo& pedido);

// KORA and KORAXL: 4-byte records. Third byte 0xF1 (fourth 0) a month record
// (month in the second byte), 0xF2 a code record, below 0xF0 a punch: card in
// the low 7 bits of the first byte and the second byte, the first byte's top
// bit choosing code 20 or 21, the minute of the month in the last two bytes,
// low byte first.
AnilloEscrito EscribirAnilloCorto(const PedidoAnillo& pedido);

// NW: 6-byte records. Bytes 5 and 6 zero: a date record (year and month in
// bytes 3 and 4). Otherwise a punch: code index in the top 3 bits of byte 1,
// card in its low nibble and bytes 2 to 4, minute of the month in bytes 5-6,
// high byte first.
AnilloEscrito EscribirAnilloNw(const PedidoAnillo& pedido);

// The NW code index of a punch code (E1 X1 S1 X2 E2 X3 S2 X4 are 0 to 7).
int IndiceCodigoNw(const std::string& codigo);

}  // namespace vw::sim
