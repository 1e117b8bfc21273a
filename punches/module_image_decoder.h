#pragma once
// Decoder of the punch memory of a clock reached through an intermediate
// module: the session reads the module's memory 0x8000-0xFFFF as two images
// (0x8000-0xBFFF and 0xC000-0xFFFF) and this turns the punch ring in them
// into capture lines.
//
// Memory layout, by model:
//   KORA          block 0xA000, ring 0xA300-0xFFEF, short records
//   KORAXL        block 0xA000, ring 0xD000-0xFFEF, short records
//   VORN, VRN8    block 0x9000, ring 0xB000-0xFFEF, long records (or from
//                 0xD000, as the clock's information block says)
//   other models  nothing to decode
// Block header (offsets from the block start counted from 1, words low
// byte first): 4 month (BCD), 13-14 end pointer (just after the last
// record), 15-16 start pointer (first record), 17-18 minute count at the
// start pointer (long records only), 43 card digits.
// Records are 4 bytes; the last one of the ring starts at 0xFFEC, after
// which reading goes on at the ring's start. Byte 3 tells the kind:
//   short: F1 (byte 4 = 0) month = byte 2; F2 code of the next punch =
//          bytes 1-2; below F0 a punch: card (b1 & 7F) * 256 + b2, default
//          code "2" + top bit of b1, minute of the month b4 * 256 + b3.
//   long:  FF month = byte 4, minute count = b2 * 256 + b1; F2 code of the
//          next punch = bytes 1-2, count += b4; below F0 a punch: count +=
//          b4, card (b3 & 0F) * 65536 + b2 * 256 + b1, default code "2" +
//          top four bits of b3.
// A month byte above 12 is BCD: 0x10-0x12 are months 10-12. A minute count
// gives day = count / 1440, hour and minute of that day. The year is this
// year, or the year before for a month later than this month.
//
// The image comes from a device: every pointer and length taken from it is
// checked before use, and what cannot be decoded soundly is reported, never
// guessed.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "config/clock_model.h"
#include "platform/date_time.h"

namespace vw {

inline constexpr size_t kBytesPorImagen = 16384;

// The ring of a clock behind its module: the model's (its block and kind
// of records) and where it starts. A VORN's ring starts where its
// information block says, which the image does not hold; `inicio` 0 is the
// model's usual start, and so is one that is no record of the memory.
struct AnilloModulo {
  AnilloModulo(Modelo m, uint32_t i = 0) : modelo(m), inicio(i) {}
  Modelo modelo;
  uint32_t inicio;
};

// One image of module memory: a byte per address from the image's first
// address on; -1 where the byte is unknown (a digit pair that is not hex).
struct ImagenMemoria {
  std::vector<int16_t> bytes;
  bool digitoSuelto = false;  // an odd number of hex digits: the last was dropped
};

// From hex text, two digits per byte (upper or lower case).
ImagenMemoria ImagenDeHex(std::string_view hex);
// From text holding one byte per character.
ImagenMemoria ImagenDeBytes(std::string_view bytes);

// A record of the ring that gave no punch line although it should have:
// kept whole (its address and its four bytes, "??" for one unknown) with
// the reason.
struct RegistroRechazado {
  uint32_t direccion = 0;
  std::string bytes;   // eight hexadecimal digits
  std::string motivo;  // Spanish, as the rejected-lines log keeps it
};

// The line the rejected-lines log keeps for a record.
std::string LineaRegistroRechazado(const RegistroRechazado& r);

// What the ring's records up to a point leave for the ones after it: the
// month, the minute count (long records), the code a code record gave the
// next punch, and what a record that could not be decoded left unsure (the
// next punch's code; the date and time until a month or date record).
struct EstadoImagen {
  int mes = 0;
  int64_t minutos = 0;
  std::string codigo;
  bool codigoDudoso = false;
  bool tiempoDudoso = false;
};

struct ResultadoDecodificacion {
  bool familiaConocida = false;  // false: the model has no punch ring to decode
  std::vector<std::string> lineas;     // capture lines, without line end
  int fichadas = 0;                    // punch records written as lines
  std::optional<int> digitosTarjeta;   // from the header, when sound
  // What could not be decoded: the first kMaximoProblemas descriptions
  // (Spanish, for the error log); cantidadProblemas counts them all.
  std::vector<std::string> problemas;
  int cantidadProblemas = 0;
  // The records among those problems, each kept whole.
  std::vector<RegistroRechazado> rechazados;
  // Lines and rejected records together, in ring order: each an index into
  // `lineas`, or into `rechazados` when `rechazado`.
  struct Entrada {
    bool rechazado = false;
    size_t indice = 0;
    uint32_t direccion = 0;  // its record's address
  };
  std::vector<Entrada> orden;
  // The memory the lines were taken from, each a range of addresses (first
  // and last byte): the header's month, transmit pointer, minute count and
  // card digits, and the records walked. A read that may have put a block
  // where another belongs reads these again. The end pointer only bounds
  // the walk and moves on as the clock takes punches; it shares its block
  // with the transmit pointer, which a block out of place would change too.
  struct Rango {
    uint32_t desde = 0;
    uint32_t hasta = 0;
  };
  std::vector<Rango> usado;
  // The header's pointers, when they were sound: the first record
  // (`inicio`) and just after the last (`fin`).
  struct Punteros {
    uint32_t inicio = 0;
    uint32_t fin = 0;
  };
  std::optional<Punteros> punteros;
  // Where the ring walked starts (0 for a model with no ring to decode).
  uint32_t inicioAnillo = 0;
  // In force after the last record walked (before the first, for a ring
  // that holds none).
  EstadoImagen final;
  // Every record in the ring was decoded into a line or was no punch.
  bool Completo() const { return cantidadProblemas == 0; }
  // The image itself was sound (its size, header and pointers): every
  // record of the ring is either in `lineas` or in `rechazados`, so once
  // both are on disk the module's memory may be erased. Until then, it
  // must not be.
  bool ImagenSana() const { return cantidadProblemas == static_cast<int>(rechazados.size()); }

  static constexpr int kMaximoProblemas = 50;
};

// Decodes the ring of the model's family. `numeroReloj` is the clock field
// of every line (the 5-character serial of the clock behind the module);
// `hoy` is the PC's date, for the year of each punch.
// Not written, and reported: every record of an unknown header, of pointers
// outside the ring or not on a record boundary, or of card digits outside
// 1-16; a record with a byte missing (short image) or unknown; after such a
// record, the next punch (the record may have been its code) and every punch
// until a month (short) or date (long) record sets month and minute count
// again; a punch of an impossible date (month outside 1-12, day 0 or past
// the month's end); a code that is not two printable characters, and the
// punch it was meant for.
// Card numbers are right-aligned with zeros to the card digits.
ResultadoDecodificacion DecodificarMemoria(const ImagenMemoria& primera, const ImagenMemoria& segunda,
                                           const AnilloModulo& anillo, std::string_view numeroReloj,
                                           const FechaHora& hoy);

// The ring's records from pointer `desde` up to pointer `hasta`, going
// round the ring, decoded from `estado` on, as the records before `desde`
// left it; the card digits from the header. What an erase took beyond an
// earlier read, still in the memory behind the start pointer. `punteros`
// are `desde` and `hasta`.
ResultadoDecodificacion DecodificarTramo(const ImagenMemoria& primera, const ImagenMemoria& segunda,
                                         const AnilloModulo& anillo,
                                         std::string_view numeroReloj, const FechaHora& hoy, uint32_t desde,
                                         uint32_t hasta, const EstadoImagen& estado);

// The 4 bytes of the ring's record before pointer `fin` (going round the
// ring), as the images hold them; nothing when one is unknown or the
// pointer is off the ring.
std::optional<std::string> RegistroAnterior(const ImagenMemoria& primera, const ImagenMemoria& segunda,
                                            const AnilloModulo& anillo, uint32_t fin);

// What the model's header block read again after an erase (its first 16
// bytes, 32 hexadecimal digits) shows of `dec`'s ring.
struct BorradoDeImagen {
  // How many of the entries, from the first, lie before its start pointer,
  // that is, what the erase took. The entries after them are still in the
  // ring, in their place (an erase only moves the start pointer).
  size_t entradas = 0;
  // The ring's stretch the erase took beyond the end the image was read up
  // to (`desde` that end, `hasta` the start pointer now; the same when it
  // took nothing more): records made after the image's header was read,
  // still in the memory behind the start pointer.
  uint32_t desde = 0;
  uint32_t hasta = 0;
  uint32_t registrosSinLeer = 0;
};
// The ring is the one `dec` walked. Nothing when the block is no such
// block or its pointers do not fit the image's: a pointer off the ring or
// off a record, a start pointer past the end pointer, an end pointer moved
// back.
std::optional<BorradoDeImagen> EntradasBorradas(const ResultadoDecodificacion& dec, Modelo modelo,
                                                std::string_view bloqueHex);

// The 16-byte blocks (their addresses, in ring order) that hold the ring's
// records from pointer `desde` up to pointer `hasta`.
std::vector<uint32_t> BloquesDelTramo(const AnilloModulo& anillo, uint32_t desde, uint32_t hasta);

// A block of module memory read again: its address and its bytes.
struct BloqueImagen {
  uint32_t direccion = 0;
  std::string bytes;
};
// The image as the memory holds it now: the blocks read again put in their
// place and the header's end pointer moved to `fin`, so that its ring
// decodes on up to there. False (the images untouched) when a block or the
// pointer does not fit them.
bool AmpliarImagen(ImagenMemoria& primera, ImagenMemoria& segunda, const AnilloModulo& anillo,
                   const std::vector<BloqueImagen>& bloques, uint32_t fin);

// The same, then the lines appended (fsync'd) to the capture file, which is
// created when missing even when nothing was decoded. `agregado` is false
// when that failed.
struct ResultadoDecodificacionArchivo {
  ResultadoDecodificacion decodificacion;
  bool agregado = false;
};
ResultadoDecodificacionArchivo DecodificarMemoria(const ImagenMemoria& primera,
                                                  const ImagenMemoria& segunda,
                                                  const AnilloModulo& anillo,
                                                  std::string_view numeroReloj,
                                                  const FechaHora& hoy,
                                                  const std::filesystem::path& archivoCaptura);

}  // namespace vw
