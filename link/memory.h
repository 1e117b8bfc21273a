#pragma once
// Clock memory: 16-byte block reads ("9" and the address) and writes ("W",
// the address and the data), with 16-bit (4 hex digits) and 24-bit (6 hex
// digits) addresses. Data travels as upper-case hex, two digits per byte.
#include <cstdint>
#include <functional>
#include <string>
#include "link/link_context.h"

namespace vw {

// Answer length of a block read: STX, 32 hex digits, ETX, BCC.
inline constexpr int kLargoRespuestaBloque = 35;
// Largest read one call makes (the whole 24-bit space would be 16 MiB):
// longer requests read this much and report failure.
inline constexpr int64_t kMaximoLecturaMemoria = 64 * 1024;

// The low 16 (24) bits of an address as 4 (6) upper-case hex digits.
std::string DireccionHex16(int64_t direccion);
std::string DireccionHex24(int64_t direccion);

// One 16-byte block. A read the clock acknowledges but answers badly (or
// with data that is not hexadecimal) is asked again, at most IntentosComando
// times (5 when 0); hex32 is left unchanged on failure.
void LeerBloque(Enlace& e, int64_t direccion, std::string& hex32, bool& ok);
void LeerBloque24(Enlace& e, int64_t direccion, std::string& hex32, bool& ok);

// `largo` bytes from `direccion` in block reads (an address past 0xFFFF,
// or 0xFFFFFF, wraps to 0). texto = one character per byte, hex = two digits
// per byte. A failed block stops the read: ok False, and texto and hex hold
// the blocks read before it. largo 0 or less reads nothing and leaves ok.
void LeerMemoria(Enlace& e, int64_t direccion, int64_t largo, std::string& texto, std::string& hex,
                 bool& ok);
void LeerMemoria24(Enlace& e, int64_t direccion, int64_t largo, std::string& texto,
                   std::string& hex, bool& ok);

// Writes up to 8 bytes (16-bit) or 16 bytes (24-bit) per command, in one or
// two commands; the second only when the first was acknowledged. ok is the
// result of the last command sent. EscribirMemoria24 writes at most 32 bytes.
void EscribirMemoria(Enlace& e, int64_t direccion, const std::string& hex, bool& ok);
void EscribirMemoria24(Enlace& e, int64_t direccion, const std::string& hex, bool& ok);

// Any length at a 24-bit address, 16 bytes per command, stopping at the
// first command not acknowledged. After each command the console line shows
// "comunicandose  " and the next address. An empty hex sends nothing and
// leaves ok as it was.
void EscribirMemoriaLarga(Enlace& e, int64_t direccion, const std::string& hex, bool& ok);

// Two hex digits per byte, upper case.
std::string HexDeBytes(std::string_view bytes);
// Bytes of a hex text, pairs from the first character; a pair that is not
// hexadecimal gives 0.
std::string BytesDeHex(std::string_view hex);
bool EsHex(std::string_view texto);

}  // namespace vw
