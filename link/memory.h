#pragma once
// Clock memory: 16-byte block reads ("9" and the address) and writes ("W",
// the address and the data), with 16-bit (4 hex digits) and 24-bit (6 hex
// digits) addresses. Data travels as upper-case hex, two digits per byte.
#include <cstdint>
#include <functional>
#include <string>
#include "link/link_context.h"
#include "platform/hex_digits.h"

namespace vw {

// Answer length of a block read: STX, 32 hex digits, ETX, BCC.
inline constexpr int kLargoRespuestaBloque = 35;
// Largest read one call makes (the whole 24-bit space would be 16 MiB):
// longer requests read this much and report failure.
inline constexpr int64_t kMaximoLecturaMemoria = 64 * 1024;

// The low 16 (24) bits of an address as 4 (6) upper-case hex digits.
std::string DireccionHex16(int64_t direccion);
std::string DireccionHex24(int64_t direccion);

// Reads of one block a bad answer may cost.
inline constexpr int kLecturasPorBloque = 5;

// One 16-byte block of clock record `indice`: `datos` holds its 32 hex
// digits, upper case. A read the clock acknowledges but answers badly (or
// with data that is not hexadecimal) is asked again, at most
// kLecturasPorBloque reads in all.
ResultadoEnlace LeerBloque(Enlace& e, int indice, int64_t direccion, const Cancelacion& cancelar);
ResultadoEnlace LeerBloque24(Enlace& e, int indice, int64_t direccion, const Cancelacion& cancelar);

// `largo` bytes from `direccion` in block reads (an address past 0xFFFF,
// or 0xFFFFFF, wraps to 0). texto = one character per byte, hex = two digits
// per byte. A failed block stops the read: the result fails, and texto and
// hex hold the blocks read before it. largo 0 or less reads nothing.
struct LecturaMemoria {
  std::string texto;
  std::string hex;
  ResultadoEnlace resultado;
};
LecturaMemoria LeerMemoria(Enlace& e, int indice, int64_t direccion, int64_t largo,
                           const Cancelacion& cancelar);
LecturaMemoria LeerMemoria24(Enlace& e, int indice, int64_t direccion, int64_t largo,
                             const Cancelacion& cancelar);

// Writes up to 8 bytes (16-bit) or 16 bytes (24-bit) per command, in one or
// two commands; the second only when the first was acknowledged. The result
// is the last command's. EscribirMemoria24 writes at most 32 bytes.
ResultadoEnlace EscribirMemoria(Enlace& e, int indice, int64_t direccion, const std::string& hex,
                                const Cancelacion& cancelar);
ResultadoEnlace EscribirMemoria24(Enlace& e, int indice, int64_t direccion, const std::string& hex,
                                  const Cancelacion& cancelar);

// Any length at a 24-bit address, 16 bytes per command, stopping at the
// first command not acknowledged. After each command the console line shows
// "comunicandose  " and the next address. An empty hex sends nothing.
ResultadoEnlace EscribirMemoriaLarga(Enlace& e, int indice, int64_t direccion, const std::string& hex,
                                     const Cancelacion& cancelar);

// Bytes of a hex text, pairs from the first character; a pair that is not
// hexadecimal gives 0.
std::string BytesDeHex(std::string_view hex);
bool EsHex(std::string_view texto);

}  // namespace vw
