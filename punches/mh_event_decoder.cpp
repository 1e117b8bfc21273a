/*
 * Translates a terminal's binary record into the text of a capture line and recognises the punches
 * among such lines.
 */
#include "punches/mh_event_decoder.h"

#include <cstdint>

#include "platform/runtime.h"

namespace vw {

namespace {

std::string Dos(uint8_t v) { return Right("0" + Trim(Str(static_cast<int64_t>(v))), 2); }

}  // namespace

std::optional<std::string> LineaEventoMH(std::string_view r, std::string_view campoReloj) {
  if (r.size() != kLargoEventoMH) return std::nullopt;
  auto b = [&](std::size_t i) { return static_cast<uint8_t>(r[i]); };
  // The user id is little-endian: bytes 210, 4, 0, 0 give 1234.
  const uint32_t usuario = static_cast<uint32_t>(b(8)) | static_cast<uint32_t>(b(9)) << 8 |
                           static_cast<uint32_t>(b(10)) << 16 | static_cast<uint32_t>(b(11)) << 24;
  const uint8_t codigo = b(0);
  const std::string tipo = codigo == 39 || codigo == 55 ? "20" : "1" + Dos(codigo);
  return Right("0000000000" + Trim(Str(static_cast<int64_t>(usuario))), 10) + " " + Dos(b(4)) + "/" + Dos(b(3)) +
         "/" + Dos(b(2)) + " " + Dos(b(5)) + ":" + Dos(b(6)) + " " + std::string(campoReloj) + " " + tipo;
}

// Three characters are needed to tell a punch from another event with code 20: " 20" has the value
// 20, "120" has 120.
bool EsFichadaMH(std::string_view linea) { return Val(Right(linea, 3)) == 20; }

}  // namespace vw
