#pragma once
// The punch records the clocks hand over and how each becomes a capture
// line: the record-by-record answer frames (with the year rule, the
// sequence check and the canteen price) and the 6-byte records of the NW
// ring. The VORN ring is decoded in vorn_ring_decoder.h, the memory image
// of a clock behind a module in module_image_decoder.h.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "config/clock_model.h"
#include "platform/date_time.h"
#include "punches/canteen_menus_file.h"

namespace vw {

// The PC's dates the year rule works from: the current two-digit year, the
// previous year, the current month and day, as two-character texts.
struct FechasPc {
  std::string Y0, Y1, M0, D0;
};
FechasPc FechasParaAnio(const FechaHora& hoy);

// Card width of the capture lines of a clock read record by record or
// through its NW ring: the card digits, at least 5; for the NW models the
// longest run of "t" in the clock's layout field (8 when there are 15).
int AnchoTarjeta(Modelo modelo, int digitosTarjeta, std::string_view formatoRegistro);

// The clock field of the capture lines a session writes for a record-by-
// record or NW clock: the serial as a number, right-aligned in five (0 when
// it is no number an int64 holds).
std::string CampoRelojNumerico(std::string_view serie);

// One record frame (the W + 10 data characters between STX and ETX).
struct RegistroFrame {
  std::string sello;   // MMddhhmm as received, for the sequence check
  std::string linea;   // capture line
  std::string fechaHora;  // "dd/MM/yy hh:mm" of the line, for the date check
  std::string codigo;
};
RegistroFrame DecodificarRegistro(std::string_view datos, int ancho, std::string_view campoReloj,
                                  const FechasPc& pc);

// The canteen price a record-by-record punch of a canteen clock carries:
// the price suffix (SufijoPrecioComedor) of the first menu line whose code
// is the punch's; "" when no line has it.
std::string SufijoComedorRegistro(const MenusComedor& menus, std::string_view codigo);

// The year rule alone: month and day of a frame give the line's month and
// two-digit year.
struct MesAnio {
  std::string mes, anio;
};
MesAnio InferirAnio(const std::string& mes, const std::string& dia, const FechasPc& pc);

// A punch stamp before the previous one, except across the year's end.
bool FueraDeSecuencia(std::string_view sello, std::string_view previo);

// The NW ring control block (16 bytes at 0x1E00, as 32 hex digits).
struct BloqueAnillo {
  bool valido = false;        // pointers inside the ring 0x8000-0xFFFF
  int64_t fin = 0;
  int64_t transmision = 0;
  std::string anio, mes;      // bytes 3 and 4 as two hex digits
};
BloqueAnillo LeerBloqueAnilloNw(std::string_view hex32);

// The memory still to be read, in ring order.
struct SegmentoMemoria {
  int64_t desde = 0;
  int64_t bytes = 0;
};
std::vector<SegmentoMemoria> SegmentosAnilloNw(int64_t transmision, int64_t fin);
int64_t BytesSegmentos(const std::vector<SegmentoMemoria>& segmentos);

// Decoding of the NW ring text (one character per byte, in ring order).
struct LineaNw {
  std::string linea;
  std::string fechaHora;  // "dd/MM/yy hh:mm"
};
struct DecodificacionNw {
  std::vector<LineaNw> lineas;
  std::string anio, mes;  // where the read ended: written back by the erase
};
DecodificacionNw DecodificarAnilloNw(std::string_view bytes, std::string anio, std::string mes,
                                     int ancho, std::string_view campoReloj);

// The code of an NW punch record's code index.
std::string CodigoNw(int indice);

}  // namespace vw
