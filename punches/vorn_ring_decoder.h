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

// The address ranges to read, in ring order (each from..to, records at
// from, from + 4, ... to).
struct TramoAnillo {
  int64_t desde = 0;
  int64_t hasta = 0;
};
std::vector<TramoAnillo> TramosAnillo(const PunterosAnilloVorn& p);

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
};
// The pointers with bytes 12 to 17 of the parameter block (`punteros`, 12
// hex digits) as read again at 0x900C.
PunterosAnilloVorn PunterosReleidos(std::string parametrosHex, std::string_view punteros,
                                    std::string_view inicioAnillo);

// Bytes from `desde` to `hasta` in ring order (`hasta` is where the ring
// ends: the top counts as the ring's start).
int64_t DistanciaEnAnillo(const PunterosAnilloVorn& p, int64_t desde, int64_t hasta);

DecodificacionAnillo DecodificarAnilloVorn(std::string_view datos, int cantidad, int mes,
                                           int64_t contador, int digitosTarjeta,
                                           std::string_view campoReloj, const FechaHora& hoy);

}  // namespace vw
