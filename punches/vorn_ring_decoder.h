#pragma once
// The VORN punch ring as its memory holds it: the pointers in the
// parameter block, the address ranges still to read, and the decoding of
// its 4-byte records into capture lines.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "platform/date_time.h"

namespace vw {

// The ring's place and pointers, from the parameter block (hex) and the
// information block's ring position ("00": 0xB000, else 0xD000).
struct PunterosAnilloVorn {
  bool valido = false;  // both pointers on records inside the ring
  // Why not: the parameter block could not be read, or a pointer is
  // outside the ring.
  bool parametrosIlegibles = false;
  int64_t inicio = 0;
  int64_t fin = 0;
  int64_t transmision = 0;
  int mes = 0;
  int64_t contador = 0;
};
PunterosAnilloVorn LeerPunterosAnillo(std::string_view parametrosHex, std::string_view inicioAnillo);

// Where the ring starts by the information block's ring position (its two
// hex digits): 0xB000 for 0, and for the blanks a failed read leaves;
// 0xD000 for any other value.
int64_t InicioAnilloVorn(std::string_view inicioAnillo);

// The address ranges to read, in ring order (each from..to, records at
// from, from + 4, ... to).
struct TramoAnillo {
  int64_t desde = 0;
  int64_t hasta = 0;
};
std::vector<TramoAnillo> TramosAnillo(const PunterosAnilloVorn& p);

// What a record leaves for the records after it: the month and minute
// counter in force, and the code (and canteen suffix) a code or canteen
// record gave the next punch.
struct EstadoAnilloVorn {
  int mes = 0;
  int64_t contador = 0;
  std::string codigo;
  std::string sufijo;
};

// The records decoded, up to `cantidad` counted records.
struct LineaAnillo {
  std::string linea;
  std::string fechaHora;  // "dd/MM/yy hh:mm"
  std::string sello;      // MMddhhmm, as the ring gives it
  size_t desplazamiento = 0;  // of its record in the data
};
struct DecodificacionAnillo {
  std::vector<LineaAnillo> fichadas;  // one per punch record
  int contados = 0;                   // records counted as punches
  EstadoAnilloVorn final;             // in force after the last record decoded
};
// The pointers with bytes 12 to 17 of the parameter block (`punteros`, 12
// hex digits) as read again at 0x900C.
PunterosAnilloVorn PunterosReleidos(std::string parametrosHex, std::string_view punteros,
                                    std::string_view inicioAnillo);

// The place in the ring of an address the pointers may hold: the top
// (0xFFF0) is the ring's start.
int64_t LugarEnAnillo(const PunterosAnilloVorn& p, int64_t direccion);

// Bytes from `desde` to `hasta` in ring order (`hasta` is where the ring
// ends). An end pointer equal to the transmit pointer is an empty ring; an
// end pointer at the top, from the ring's start, is a full one: the whole
// ring, not none.
int64_t DistanciaEnAnillo(const PunterosAnilloVorn& p, int64_t desde, int64_t hasta);

// The ring's bytes, from its start to the top.
int64_t TamanioAnillo(const PunterosAnilloVorn& p);

// Where the pointers `q` stand, in bytes along the ring from `desde` (the
// transmit pointer a read began at, which only an erase moves, forward),
// the read having taken `leido` bytes from there. A transmit pointer back
// at `desde` with less in the ring than the read took has gone the whole
// ring round: the erase took a full ring. `vuelta`: the end pointer has
// come round past `desde` while the transmit pointer has not.
struct AvanceAnillo {
  int64_t transmision = 0;
  int64_t fin = 0;
  bool vuelta = false;
};
AvanceAnillo AvanceDesde(const PunterosAnilloVorn& q, int64_t desde, int64_t leido);

DecodificacionAnillo DecodificarAnilloVorn(std::string_view datos, int cantidad, EstadoAnilloVorn estado,
                                           int digitosTarjeta, std::string_view campoReloj,
                                           const FechaHora& hoy);
// From the month and minute counter the parameter block gives.
DecodificacionAnillo DecodificarAnilloVorn(std::string_view datos, int cantidad, int mes,
                                           int64_t contador, int digitosTarjeta,
                                           std::string_view campoReloj, const FechaHora& hoy);

}  // namespace vw
