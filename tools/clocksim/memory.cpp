/*
 * Keeps a sparse byte memory in 256-byte pages keyed by the address without its low 8 bits; block
 * reads, writes and fills go through the single-byte methods, so wrapping and erased bytes are
 * handled only there.
 */
#include "tools/clocksim/memory.h"

namespace vw::sim {

uint8_t MemoriaDispersa::Byte(uint32_t direccion) const {
  direccion %= tamanio_;
  // A lookup that creates nothing, so reading an untouched page costs no memory.
  const auto it = paginas_.find(direccion >> 8);
  return it == paginas_.end() ? 0xFF : it->second[direccion & 0xFF];
}

void MemoriaDispersa::FijarByte(uint32_t direccion, uint8_t valor) {
  direccion %= tamanio_;
  auto [it, nueva] = paginas_.try_emplace(direccion >> 8);
  // A new page starts as zeros; its unwritten neighbours must read as erased.
  if (nueva) it->second.fill(0xFF);
  it->second[direccion & 0xFF] = valor;
}

std::string MemoriaDispersa::Leer(uint32_t direccion, size_t largo) const {
  std::string bytes(largo, '\0');
  for (size_t i = 0; i < largo; ++i)
    bytes[i] = static_cast<char>(Byte(direccion + static_cast<uint32_t>(i)));
  return bytes;
}

void MemoriaDispersa::Escribir(uint32_t direccion, std::string_view bytes) {
  for (size_t i = 0; i < bytes.size(); ++i)
    FijarByte(direccion + static_cast<uint32_t>(i), static_cast<uint8_t>(bytes[i]));
}

void MemoriaDispersa::Llenar(uint32_t direccion, size_t largo, uint8_t valor) {
  for (size_t i = 0; i < largo; ++i) FijarByte(direccion + static_cast<uint32_t>(i), valor);
}

}  // namespace vw::sim
