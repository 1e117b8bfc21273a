#include "app/ui/raw_key_selection.h"

#include <cstring>

namespace vw {

namespace {

constexpr std::uint32_t kPresionCruda = 13;
constexpr std::uint32_t kSueltaCruda = 14;
constexpr std::uint32_t kBitsCrudos = (1u << kPresionCruda) | (1u << kSueltaCruda);
constexpr std::uint8_t kElegirEventos = 46;

template <typename T>
T Leer(std::span<const unsigned char> bytes, std::size_t en) {
  T v{};
  std::memcpy(&v, bytes.data() + en, sizeof v);
  return v;
}

template <typename T>
void Poner(std::vector<unsigned char>& bytes, T v) {
  const auto* p = reinterpret_cast<const unsigned char*>(&v);
  bytes.insert(bytes.end(), p, p + sizeof v);
}

}  // namespace

std::optional<MascaraEventosX> MascaraDeDispositivo(std::span<const unsigned char> respuesta,
                                                    std::uint16_t dispositivo) {
  // A reply: 1, its sequence number and length (in words past the first
  // 32 bytes), the number of masks at 8; the masks from 32, each its
  // device, its length in words, and its words.
  constexpr std::size_t kCabecera = 32;
  if (respuesta.size() < kCabecera || respuesta[0] != 1) return std::nullopt;
  const std::size_t largo = kCabecera + std::size_t{Leer<std::uint32_t>(respuesta, 4)} * 4;
  if (largo > respuesta.size()) return std::nullopt;
  const std::uint16_t mascaras = Leer<std::uint16_t>(respuesta, 8);
  std::size_t en = kCabecera;
  std::optional<MascaraEventosX> hallada = MascaraEventosX{};
  for (std::uint16_t i = 0; i < mascaras; ++i) {
    if (en + 4 > largo) return std::nullopt;
    const std::uint16_t de = Leer<std::uint16_t>(respuesta, en);
    const std::size_t palabras = Leer<std::uint16_t>(respuesta, en + 2);
    en += 4;
    if (en + palabras * 4 > largo) return std::nullopt;
    if (de == dispositivo) {
      hallada->clear();
      for (std::size_t w = 0; w < palabras; ++w) hallada->push_back(Leer<std::uint32_t>(respuesta, en + w * 4));
    }
    en += palabras * 4;
  }
  return hallada;
}

MascaraEventosX ConTeclasCrudas(MascaraEventosX mascara, bool pedir) {
  if (mascara.empty()) mascara.push_back(0);
  if (pedir)
    mascara[0] |= kBitsCrudos;
  else
    mascara[0] &= ~kBitsCrudos;
  // Trailing empty words say nothing.
  while (!mascara.empty() && mascara.back() == 0) mascara.pop_back();
  return mascara;
}

bool PideTeclasCrudas(const MascaraEventosX& mascara) {
  return !mascara.empty() && (mascara[0] & kBitsCrudos) == kBitsCrudos;
}

std::vector<unsigned char> PedidoElegirEventos(std::uint32_t ventana, std::uint16_t dispositivo,
                                               const MascaraEventosX& mascara) {
  // The extension's opcode, the request's, its length in words; the
  // window, one mask, two bytes unused; the mask: its device, its length
  // in words, its words. An empty mask (one word of 0) asks for nothing.
  const MascaraEventosX palabras = mascara.empty() ? MascaraEventosX{0} : mascara;
  std::vector<unsigned char> pedido;
  Poner<std::uint8_t>(pedido, 0);
  Poner<std::uint8_t>(pedido, kElegirEventos);
  Poner<std::uint16_t>(pedido, static_cast<std::uint16_t>(4 + palabras.size()));
  Poner<std::uint32_t>(pedido, ventana);
  Poner<std::uint16_t>(pedido, 1);
  Poner<std::uint16_t>(pedido, 0);
  Poner<std::uint16_t>(pedido, dispositivo);
  Poner<std::uint16_t>(pedido, static_cast<std::uint16_t>(palabras.size()));
  for (const std::uint32_t w : palabras) Poner<std::uint32_t>(pedido, w);
  return pedido;
}

}  // namespace vw
