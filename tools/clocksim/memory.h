#pragma once
// A clock's memory: up to 24 address bits, kept in pages as they are
// written. Bytes never written read as 0xFF, as erased memory does.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vw::sim {

class MemoriaDispersa {
 public:
  // Addresses wrap at `tamanio` (0x10000 for the 16-bit models, 0x1000000
  // for the 24-bit ones): a read or write that passes the top goes on at 0.
  explicit MemoriaDispersa(uint32_t tamanio = 0x10000) : tamanio_(tamanio) {}

  uint8_t Byte(uint32_t direccion) const;
  void FijarByte(uint32_t direccion, uint8_t valor);
  std::string Leer(uint32_t direccion, size_t largo) const;
  void Escribir(uint32_t direccion, std::string_view bytes);
  // Fills a range with one value.
  void Llenar(uint32_t direccion, size_t largo, uint8_t valor);
  uint32_t Tamanio() const { return tamanio_; }

 private:
  using Pagina = std::array<uint8_t, 256>;
  uint32_t tamanio_;
  std::unordered_map<uint32_t, Pagina> paginas_;
};

}  // namespace vw::sim
