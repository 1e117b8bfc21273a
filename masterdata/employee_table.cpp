/*
 * Holds the employee rows in a vector, numbered from 1 for callers and from 0 inside, and defines
 * the order of their names. Adding or replacing a row does not sort, so the caller runs Ordenar
 * once its changes are done. Changes to the rows mark the card index stale, and the next card
 * lookup rebuilds it, so a long load pays for one rebuild only.
 */
#include "masterdata/employee_table.h"

#include <algorithm>
#include <cstdint>

#include "platform/cp1252.h"
#include "platform/runtime.h"

namespace vw {
namespace {

// A name that reads as a number: digits only, after trimming.
bool EsNumero(std::string_view nombre) { return SonDigitos(Trim(nombre)); }

// Compares two digit strings by value (any length).
int CompararNumeros(std::string_view a, std::string_view b) {
  const std::string x = ClaveTarjeta(a);
  const std::string y = ClaveTarjeta(b);
  // The keys carry no leading zeros, so the longer one is the larger number: "007" against "12"
  // compares "7" with "12", and 7 goes first.
  if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  return x.compare(y) < 0 ? -1 : (x == y ? 0 : 1);
}

// The weight of a Windows-1252 letter for ordering names: upper case,
// accented vowels with their plain letter, Ñ right after N, Ç with C.
uint16_t Peso(char c) {
  // Weights are doubled to leave a free odd value after each letter: N is 156, Ñ 157 and O 158.
  const auto u = static_cast<unsigned char>(MayusculaWin1252(c));
  switch (u) {
    case 0xC0: case 0xC1: case 0xC2: case 0xC3: case 0xC4: case 0xC5: return 'A' * 2;
    case 0xC7: return 'C' * 2;
    case 0xC8: case 0xC9: case 0xCA: case 0xCB: return 'E' * 2;
    case 0xCC: case 0xCD: case 0xCE: case 0xCF: return 'I' * 2;
    case 0xD1: return 'N' * 2 + 1;
    case 0xD2: case 0xD3: case 0xD4: case 0xD5: case 0xD6: return 'O' * 2;
    case 0xD9: case 0xDA: case 0xDB: case 0xDC: return 'U' * 2;
    case 0xDD: return 'Y' * 2;
    default: return static_cast<uint16_t>(u * 2);
  }
}

int CompararTexto(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const uint16_t x = Peso(a[i]);
    const uint16_t y = Peso(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return 0;
}

}  // namespace

bool NombreAntes(std::string_view a, std::string_view b) {
  const bool na = EsNumero(a);
  const bool nb = EsNumero(b);
  // Exactly one of the two is a number, and that one goes first.
  if (na != nb) return na;
  const int c = na ? CompararNumeros(a, b) : CompararTexto(a, b);
  if (c != 0) return c < 0;
  // Same weight ("Ana" and "ANA", "ÁLVAREZ" and "ALVAREZ"): by the bytes,
  // so the order never depends on the order of the file.
  return a < b;
}

const Legajo& TablaLegajos::operator[](int fila) const {
  // One shared blank row, so that the returned reference stays valid for a row number out of
  // range.
  static const Legajo vacio;
  if (fila < 1 || fila > CantLegajos()) return vacio;
  return filas_[static_cast<size_t>(fila - 1)];
}

int TablaLegajos::ConNombre() const {
  return static_cast<int>(std::count_if(filas_.begin(), filas_.end(), [](const Legajo& l) { return !l.Vacio(); }));
}

void TablaLegajos::Vaciar() {
  filas_.clear();
  Cambio();
}

void TablaLegajos::Agregar(Legajo legajo) {
  filas_.push_back(std::move(legajo));
  Cambio();
}

bool TablaLegajos::Fijar(int fila, Legajo legajo) {
  if (fila < 1 || fila > CantLegajos()) return false;
  // The row keeps its place even if the new name belongs elsewhere in the order.
  filas_[static_cast<size_t>(fila - 1)] = std::move(legajo);
  Cambio();
  return true;
}

bool TablaLegajos::Eliminar(int fila) {
  if (fila < 1 || fila > CantLegajos()) return false;
  filas_.erase(filas_.begin() + (fila - 1));
  // The rows below moved up by one, so row numbers held in the index no longer fit.
  Cambio();
  return true;
}

void TablaLegajos::Ordenar() {
  std::stable_sort(filas_.begin(), filas_.end(),
                   [](const Legajo& a, const Legajo& b) { return NombreAntes(a.Nombre, b.Nombre); });
  Cambio();
}

bool TablaLegajos::Ordenada() const {
  return std::is_sorted(filas_.begin(), filas_.end(),
                        [](const Legajo& a, const Legajo& b) { return NombreAntes(a.Nombre, b.Nombre); });
}

int TablaLegajos::BuscarNombre(std::string_view nombre) const {
  for (size_t i = 0; i < filas_.size(); ++i)
    if (filas_[i].Nombre == nombre) return static_cast<int>(i) + 1;
  return 0;
}

// Const, yet it fills the mutable index. Walking the rows in order keeps each card's list
// ascending, which makes BuscarTarjeta return the lowest row.
void TablaLegajos::ArmarIndice() const {
  indice_.clear();
  indice_.reserve(filas_.size());
  for (size_t i = 0; i < filas_.size(); ++i)
    if (!filas_[i].Vacio()) indice_[ClaveTarjeta(filas_[i].Tarjeta)].push_back(static_cast<int>(i) + 1);
  indiceValido_ = true;
}

// With rows 3 and 8 on the same card, `excepto` 3 gives 8; the default 0 excludes nothing, as rows
// start at 1. A card without leading digits has key "0" and so matches others like it.
int TablaLegajos::BuscarTarjeta(std::string_view tarjeta, int excepto) const {
  if (!indiceValido_) ArmarIndice();
  const auto it = indice_.find(ClaveTarjeta(tarjeta));
  if (it == indice_.end()) return 0;
  for (int fila : it->second)
    if (fila != excepto) return fila;
  return 0;
}

}  // namespace vw
