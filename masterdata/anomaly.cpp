/*
 * Reads the anomaly file into a table, one record per line split at "^", and finds a record by a
 * linear search that trims both codes.
 */
#include "masterdata/anomaly.h"

#include <system_error>

#include "masterdata/three_fields.h"
#include "platform/program_folder.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {

const Anormalidad* TablaAnormalidades::Buscar(std::string_view codigo) const {
  const std::string buscado = Trim(codigo);
  // The pointer returned leads into `registros`, so it holds only until the table is next loaded
  // or changed.
  for (const auto& a : registros)
    if (Trim(a.Codigo) == buscado) return &a;
  return nullptr;
}

std::optional<Anormalidad> LeerLineaAnormalidad(std::string_view linea) {
  auto campos = PartirEnTres(linea, '^');
  if (!campos) return std::nullopt;
  return Anormalidad{std::move((*campos)[0]), std::move((*campos)[1]), std::move((*campos)[2])};
}

bool CargarAnormalidades(TablaAnormalidades& tabla, const std::filesystem::path& carpeta) {
  // Emptied before the file is looked at, so neither a missing nor an unreadable file leaves
  // records or the ignored count of an earlier reading.
  tabla = TablaAnormalidades{};
  const auto ruta = ResolverNombre(carpeta, kArchivoAnormalidades);
  std::error_code ec;
  if (!std::filesystem::exists(ruta, ec)) return true;
  const auto lineas = LeerLineasTexto(ruta);
  if (!lineas) return false;
  for (const auto& l : *lineas) {
    if (auto a = LeerLineaAnormalidad(l)) tabla.registros.push_back(std::move(*a));
    else ++tabla.lineasIgnoradas;
  }
  return true;
}

}  // namespace vw
