#pragma once
// What a client asks the X server's input extension for on a window is
// one mask of event types for each device it names; asking again for a
// device replaces that device's mask whole, whatever else of the same
// client asked for before. The toolkit asks on the root window, for every
// device, to hear of input devices plugged in, re-plugged or changed; the
// program asks there for the raw key events too (raw_keys_x.h). So it
// reads back what its connection asks for now and adds or takes away its
// own bits alone.
//
// Plain C++: the bytes of the request and of the server's reply.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vw {

// Bit n % 32 of word n / 32: the event type n.
using MascaraEventosX = std::vector<std::uint32_t>;

// The mask a window's reply to the extension's request for what is asked
// on it (XIGetSelectedEvents) gives `dispositivo`: empty when it names
// none; nothing when the reply is cut or malformed.
std::optional<MascaraEventosX> MascaraDeDispositivo(std::span<const unsigned char> respuesta,
                                                    std::uint16_t dispositivo);

// `mascara` with the raw key press and release asked for (`pedir`) or not,
// every other bit as it was.
MascaraEventosX ConTeclasCrudas(MascaraEventosX mascara, bool pedir);

// Whether `mascara` asks for the raw key press and release.
bool PideTeclasCrudas(const MascaraEventosX& mascara);

// The extension's request that asks for `mascara` on `ventana` for
// `dispositivo` (XISelectEvents), whole but its first byte (the
// extension's major opcode, which the connection fills in).
std::vector<unsigned char> PedidoElegirEventos(std::uint32_t ventana, std::uint16_t dispositivo,
                                               const MascaraEventosX& mascara);

}  // namespace vw
