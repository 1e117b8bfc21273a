/*
 * Reads the schedule file into a fixed table and looks entries up by code. CargarHorarios replaces
 * the whole table in one go, and Horario relies on Buscar for the position.
 */
#include "masterdata/schedule_table.h"

#include "masterdata/work_schedule.h"
#include "platform/program_folder.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {

int TablaHorarios::Buscar(std::string_view codigo) const {
  const std::string buscado = Trim(codigo);
  // Without this test, an empty search would match an entry that has no code.
  if (buscado.empty()) return -1;
  for (int i = 0; i < kCantidadHorarios; ++i)
    if (CodigoHorario(entradas[static_cast<size_t>(i)]) == buscado) return i;
  return -1;
}

const std::string* TablaHorarios::Horario(std::string_view codigo) const {
  const int i = Buscar(codigo);
  // The pointer leads into the table, so a later successful load changes the text it shows.
  return i < 0 ? nullptr : &entradas[static_cast<size_t>(i)];
}

std::optional<std::vector<std::string>> LeerArchivoHorarios(const std::filesystem::path& carpeta) {
  return LeerLineasTexto(ResolverNombre(carpeta, kArchivoHorarios));
}

bool CargarHorarios(TablaHorarios& tabla, const std::filesystem::path& carpeta) {
  const auto lineas = LeerArchivoHorarios(carpeta);
  // Returns before the table is reset, which is what preserves the earlier entries.
  if (!lineas) return false;
  tabla = TablaHorarios{};
  // With 103 lines, n is 100, lineas becomes 100 and sobrantes 3.
  const size_t n = std::min(lineas->size(), static_cast<size_t>(kCantidadHorarios));
  for (size_t i = 0; i < n; ++i) tabla.entradas[i] = (*lineas)[i];
  tabla.lineas = static_cast<int>(n);
  tabla.sobrantes = static_cast<int>(lineas->size() - n);
  return true;
}

}  // namespace vw
