#include "lists/card_table.h"

#include <algorithm>

namespace vw {

bool TablaTarjetas::Contiene(uint64_t valor) const {
  return std::binary_search(valores_.begin(), valores_.end(), valor);
}

bool TablaTarjetas::AgregarLeida(uint64_t valor) {
  if (Cantidad() >= kCapacidadTablaTarjetas) return false;
  const uint64_t v = CortarTarjeta(valor, ancho_);
  // Lines usually come in order: the end is the place to look first.
  if (valores_.empty() || valores_.back() <= v)
    valores_.push_back(v);
  else
    valores_.insert(std::upper_bound(valores_.begin(), valores_.end(), v), v);
  return true;
}

Agregado TablaTarjetas::AgregarEscrita(std::string_view texto) {
  const std::string digitos = DigitosDeTarjeta(texto);
  // The value as plain digits: leading zeros carry no meaning.
  const auto primero = digitos.find_first_not_of('0');
  const size_t largo = primero == std::string::npos ? 0 : digitos.size() - primero;
  if (largo > static_cast<size_t>(ancho_)) return Agregado::Larga;
  const uint64_t v = NumeroDeTarjeta(digitos, ancho_);
  if (v == 0) return Agregado::Cero;
  if (Contiene(v)) return Agregado::Repetida;
  if (Cantidad() >= kCapacidadTablaTarjetas) return Agregado::Llena;
  valores_.insert(std::upper_bound(valores_.begin(), valores_.end(), v), v);
  return Agregado::Agregada;
}

Agregado TablaTarjetas::AgregarRango(const RangoTarjetas& rango) {
  // The new cards, each cut to the width (a range across a power of ten of
  // the width wraps), counted before anything is added: a range can never
  // make the table larger than it may be, nor run for long.
  std::vector<uint64_t> nuevas;
  const uint64_t cuantas = rango.hasta - rango.desde + 1;
  if (cuantas == 0 || cuantas > static_cast<uint64_t>(kCapacidadTablaTarjetas)) return Agregado::Llena;
  nuevas.reserve(static_cast<size_t>(cuantas));
  for (uint64_t v = rango.desde;; ++v) {
    nuevas.push_back(CortarTarjeta(v, ancho_));
    if (v == rango.hasta) break;
  }
  std::sort(nuevas.begin(), nuevas.end());
  std::vector<uint64_t> unidas;
  unidas.reserve(valores_.size() + nuevas.size());
  std::merge(valores_.begin(), valores_.end(), nuevas.begin(), nuevas.end(), std::back_inserter(unidas));
  unidas.erase(std::unique(unidas.begin(), unidas.end()), unidas.end());
  if (unidas.size() > static_cast<size_t>(kCapacidadTablaTarjetas)) return Agregado::Llena;
  valores_ = std::move(unidas);
  return Agregado::Agregada;
}

bool TablaTarjetas::Eliminar(int indice) {
  if (indice < 0 || indice >= Cantidad()) return false;
  valores_.erase(valores_.begin() + indice);
  return true;
}

}  // namespace vw
