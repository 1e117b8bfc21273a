#pragma once
// The clock models the simulator plays, with what each one tells about
// itself: the identification letters, the width of its memory addresses,
// its card numbers and where its memory keeps what.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vw::sim {

enum class Modelo { Kora, KoraXl, Vorn, Vrn8, Px, R57, Pz, Nwc1, Nwl1, Nwm1, Mh };

// Models that share a memory map and a way of keeping punches.
enum class Familia {
  Kora,            // KORA, KORAXL: block at 0xA000, 4-byte short punch records
  Vorn,            // VORN, VRN8: block at 0x9000, 4-byte long punch records
  Nw,              // NWC1, NWL1, NWM1: ring block at 0x1E00, 6-byte records
  Direcciones24,   // PX, R57, PZ: 24-bit memory, punches given record by record
  Huella,          // MH: a fingerprint terminal; its events are its module's
};

std::string_view NombreModelo(Modelo m);
// The model named as the program writes it (KORA, KORAXL, VORN, VRN8, PX,
// R57, PZ, NWC1, NWL1, NWM1, MH), in any case.
std::optional<Modelo> ModeloDeNombre(std::string_view nombre);
Familia FamiliaDe(Modelo m);
bool EsNw(Modelo m);

// The first two characters of the answer to "A" that the model gives unless
// told otherwise: A0 KORA, H0 KORAXL, A5 VORN, C5 VRN8, HA PX, 3A R57, M8 PZ,
// CO NWC1, LO NWL1, MO NWM1 (the NW letter "O" means sound memory), MH MH.
std::string_view IdentificacionPorDefecto(Modelo m);

// Digits of a memory address in the read and write commands: 4 or 6.
int DigitosDireccion(Modelo m);

// How a clock writes card numbers in the records it sends one by one. A VORN
// clock whose identification digit is above 6 sends each punch as two records
// that carry one half of the card each (the second with code "26").
struct FormatoTarjeta {
  int digitos = 5;        // digits of the card (of each half when partida)
  int anchoRegistro = 5;  // characters of the card field in a record frame
  bool partida = false;
};

// Read from the model and its identification letters, as the program reads
// them at the start of a session.
FormatoTarjeta FormatoDeTarjeta(Modelo m, std::string_view identificacion);

// Largest card number the model's punch memory can hold: 15 bits in a
// KORA record, 20 in a VORN record, 28 in an NW record; the 24-bit models
// keep what their records carry (up to the card digits).
uint64_t TarjetaMaximaEnMemoria(Modelo m);

// Largest card the clock keeps: what its digits can write and, unless
// split in two records, what its punch memory can hold.
uint64_t TarjetaMaxima(Modelo m, const FormatoTarjeta& formato);

// Punch codes the model's memory can hold without a code record; the NW
// records hold only the eight codes E1 X1 S1 X2 E2 X3 S2 X4.
bool CodigoValidoParaModelo(Modelo m, std::string_view codigo);

// The code of a punch the fault `fichar` makes with a card of its own:
// one the model's memory holds.
std::string_view CodigoDeFichar(Modelo m);
// Why the fault `fichar` with `tarjeta` cannot make its punch on the
// model (a card its memory cannot hold); empty when it can.
std::string FallaFicharInadmisible(Modelo m, std::string_view identificacion, uint64_t tarjeta);

}  // namespace vw::sim
