#pragma once
// The VORN punch ring read straight from clock memory: the pointers in the
// parameter block, the verified block reader, and the decoding of the
// 4-byte records into capture lines.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "platform/date_time.h"
#include "session/clock_dialogue_values.h"

namespace vw {

// Failed block reads one verified read allows, and whole passes it makes
// when the overlap check keeps failing.
inline constexpr int kFallosLecturaVerificada = 5;
inline constexpr int kPasadasLecturaVerificada = 3;

// The ring's place and pointers, from the parameter block (hex) and the
// information block's ring position ("00": 0xB000, else 0xD000).
struct PunterosAnilloVorn {
  bool valido = false;  // both pointers on records inside the ring
  std::string motivo;   // why not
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
};
struct DecodificacionAnillo {
  std::vector<LineaAnillo> fichadas;  // one per punch record
  int contados = 0;                   // records counted as punches
};
DecodificacionAnillo DecodificarAnilloVorn(std::string_view datos, int cantidad, int mes,
                                           int64_t contador, int digitosTarjeta,
                                           std::string_view campoReloj, const FechaHora& hoy);

// Clock memory from `desde` to `hasta` + 3 (one character per byte), read
// in blocks whose overlaps are checked; a failed check repeats the read.
struct LecturaVerificada {
  bool ok = false;
  std::string datos;
  std::string motivo;
};
LecturaVerificada Traer_Memoria_Desde_Hasta(DialogoReloj& d, int64_t desde, int64_t hasta);

// The whole ring read of a VORN clock: every punch line for the history
// file, the valid ones for the capture file, the rejected ones.
struct LecturaAnillo {
  bool ok = false;
  std::string motivo;
  int contados = 0;
  std::vector<std::string> historico;
  std::vector<std::string> captura;
  std::vector<std::string> rechazadas;
};
LecturaAnillo Capture_Memoria_de_PtXmt_a_PtFin(DialogoReloj& d, int InitQtyReg);

}  // namespace vw
