#pragma once
// The configuration console of the 24-bit-address models: the listing of
// the configuration block (annotated from the description file for R57 and
// PZ, nine bare values for PX), the listing read back into the bytes that
// go to the clock or into a configuration file (.mcf), and the console's
// data-only memory dump.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/clock_model.h"
#include "link/clock_in_hand.h"
#include "link/link_context.h"

namespace vw {

inline constexpr std::string_view kArchivoDescripcion24 = "ParametrosMNWR.txt";
inline constexpr int64_t kBloqueConfiguracion24 = 0xFFF000;
inline constexpr int64_t kInicioEscritura24 = 0xFFF020;
// The listing's last offset: the bytes written run from 0x20 to 0x386.
inline constexpr int kUltimoDesplazamiento24 = 0x387;

// The listing of the block (`bloque` as hex) from the lines of the
// description file. `completo` says whether the file held a line past
// offset 0x387 (a file that ends before it is reported, not run past).
struct Listado24 {
  std::vector<std::string> lineas;
  bool completo = false;
};
Listado24 ListarConfiguracion24(const std::vector<std::string>& descripcion, std::string_view bloque);
// The PX listing: the bytes at 0x0C, 0x20-0x24, 0x26-0x28, two digits a line.
std::vector<std::string> ListadoPx(std::string_view bloque);

// The listing read back: bytes 0x20 to 0x386 as 1742 hex digits, bytes no
// line gives being FF. Refused (nothing, with the reason) when the listing
// has no line at offset 0x387, a line names an offset past the block, or a
// value is not hexadecimal.
struct Imagen24 {
  std::optional<std::string> hex;
  std::string motivo;
};
Imagen24 ArmarConfiguracion24(const std::vector<std::string>& listado, std::size_t largoBloque);

// The PX listing read back: the block read (`bloque`, hex) with the nine
// values put at their offsets, the whole block to write from 0xFFF000.
// Refused ("datos incorrectos") unless the listing is nine lines of two
// hexadecimal digits, or when no block was read.
Imagen24 ArmarConfiguracionPx(const std::vector<std::string>& listado, std::string_view bloque);

// A manual command, sent as typed on the clock's line (typed_command.h: an
// "AT" text to the modem of a serial line, a "9" read's answer taken once),
// and what the "Respuesta" box then shows:
// for "R" and six address digits the 16 bytes read there after the text
// went; for "W", six address digits and data, the bytes read back
// after the write; for a command the clock answers with a frame (the
// identification "A", the status "B", a memory read "9"), the data of that
// frame; for any other command nothing, the clock only acknowledging it.
struct RespuestaManual {
  ResultadoEnlace resultado;
  std::string texto;
};
RespuestaManual ComandoManual24(Enlace& e, const RelojEnMano& reloj, const std::string& comando,
                                const Cancelacion& cancelar);
// The length of the answer frame a manual command brings (STX to BCC), 0
// when it brings none.
int LargoRespuestaManual(std::string_view comando);

// The console's dump, as the traits of the clock's model say, on its line:
// from 0xFFF000 to 0xFFF2FF first when they ask it (an R57; one line of 32
// digits per block read), then the model's range, two lines of 16 digits
// per block, ending at the first failed read, a cancel or after the first
// block of all FF. Nothing when the line cannot be made the clock's (`linea`).
struct RangoVolcado24 {
  int64_t desde;
  int64_t hasta;  // the last block read starts here
};
RangoVolcado24 RangoVolcado(Modelo modelo);
struct Volcado24 {
  std::vector<std::string> lineas;
  bool completo = false;  // the range was read to its end or to its all-FF block
  ResultadoEnlace linea;
};
Volcado24 VolcarDatos24(Enlace& e, const RelojEnMano& reloj, const std::function<bool()>& cancelado,
                        const std::function<void(int porcentaje)>& progreso, const Cancelacion& cancelar);

}  // namespace vw
