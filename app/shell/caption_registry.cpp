/*
 * Builds caption rows, keeps them by window name and turns a row into text. The builders only fill
 * plain FilaTitulo values; TextoFila looks up slots and language at the moment it is called, so
 * the same stored rows serve again after a change of language.
 */
#include "app/shell/caption_registry.h"

namespace vw {

PiezaTitulo Slot(int n) { return PiezaTitulo{n, {}}; }

// Slot -1 marks the piece as fixed; TextoFila reads any slot from 0 up from the text table.
PiezaTitulo Fijo(std::string_view es, std::string_view pt, std::string_view en) {
  return PiezaTitulo{-1, {std::string(es), std::string(pt), std::string(en)}};
}

PiezaTitulo Fijo(std::string_view mismo) { return Fijo(mismo, mismo, mismo); }

FilaTitulo Titulo(std::string objeto, int slot) {
  return FilaTitulo{std::move(objeto), PropiedadTitulo::Texto, 0, {Slot(slot)}};
}

FilaTitulo Titulo(std::string objeto, std::vector<PiezaTitulo> piezas) {
  return FilaTitulo{std::move(objeto), PropiedadTitulo::Texto, 0, std::move(piezas)};
}

FilaTitulo Sugerencia(std::string objeto, int slot) {
  return FilaTitulo{std::move(objeto), PropiedadTitulo::Sugerencia, 0, {Slot(slot)}};
}

FilaTitulo Pestana(std::string objeto, int indice, int slot) {
  return FilaTitulo{std::move(objeto), PropiedadTitulo::Pestana, indice, {Slot(slot)}};
}

FilaTitulo Encabezado(std::string objeto, int columna, std::vector<PiezaTitulo> piezas) {
  return FilaTitulo{std::move(objeto), PropiedadTitulo::Encabezado, columna, std::move(piezas)};
}

std::string TextoFila(const FilaTitulo& fila, const TablaTextos& textos, int idioma) {
  std::string texto;
  for (const auto& p : fila.piezas) {
    if (p.slot >= 0) {
      texto += textos[p.slot];
    } else {
      // An index outside 0 to 2 falls back to Spanish instead of reading past the array.
      const size_t i = (idioma >= 0 && idioma < 3) ? static_cast<size_t>(idioma) : 0;
      texto += p.fijo[i].empty() ? p.fijo[0] : p.fijo[i];
    }
  }
  return texto;
}

// A name registered again keeps its place and gains the new rows; equal rows are not merged.
void RegistroTitulos::Registrar(std::string_view ventana, std::vector<FilaTitulo> filas) {
  for (auto& v : ventanas_) {
    if (v.nombre == ventana) {
      for (auto& f : filas) v.filas.push_back(std::move(f));
      return;
    }
  }
  ventanas_.push_back(Ventana{std::string(ventana), std::move(filas)});
}

const std::vector<FilaTitulo>& RegistroTitulos::Filas(std::string_view ventana) const {
  // Static, because the caller receives a reference that must outlive the call.
  static const std::vector<FilaTitulo> ninguna;
  for (const auto& v : ventanas_)
    if (v.nombre == ventana) return v.filas;
  return ninguna;
}

}  // namespace vw
