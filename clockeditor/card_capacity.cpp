/*
 * Finds the model recorded for a serial in a settings list, and separately reads a card list byte
 * by byte to tell whether its lines fit a capacity.
 */
#include "clockeditor/card_capacity.h"

#include <fstream>
#include <string>
#include <system_error>

#include "platform/runtime.h"

namespace vw {

std::optional<Modelo> ModeloRegistrado(const ListaFija<500>& modelosPorSerie, std::string_view serie) {
  if (serie.empty()) return std::nullopt;
  std::optional<Modelo> modelo;
  for (const auto& e : modelosPorSerie.Entradas()) {
    const size_t igual = e.find('=');
    if (igual != std::string::npos && std::string_view(e).substr(0, igual) == serie)
      modelo = ModeloDeNombre(e.substr(igual + 1));
  }
  return modelo;
}

ControlCapacidad ControlarCapacidad(const std::filesystem::path& archivo, int capacidad) {
  std::error_code ec;
  // A directory, or a path whose status cannot be read, ends here too; ec keeps that from
  // throwing.
  if (!std::filesystem::is_regular_file(archivo, ec)) return ControlCapacidad::SinArchivo;
  std::ifstream f(archivo, std::ios::binary);
  if (!f) return ControlCapacidad::Error;
  // Lines end in CR LF, LF or CR; only the count matters.
  int lineas = 0;
  char c = 0;
  bool abierta = false;
  while (f.get(c)) {
    if (c == '\n' || c == '\r') {
      if (c == '\r' && f.peek() == '\n') f.get();
      ++lineas;
      abierta = false;
    } else {
      abierta = true;
    }
    if (lineas > capacidad) return ControlCapacidad::Excede;
  }
  // Plain end of file sets eofbit and failbit, not badbit.
  if (f.bad()) return ControlCapacidad::Error;
  // A last line without a line end: with capacidad 2, "a\nb\nc" arrives with lineas at 2 and
  // becomes 3, Excede.
  if (abierta) ++lineas;
  return lineas > capacidad ? ControlCapacidad::Excede : ControlCapacidad::Dentro;
}

}  // namespace vw
