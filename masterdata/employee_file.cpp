/*
 * Reads and writes the employee table as a text file in a given folder, reporting the outcome as a
 * state. Both directions refuse an empty name first, then one that is not a bare file name, and
 * only then touch the disk. They use the name as given, so a caller that wants the ".TXT" form
 * converts it with NombreArchivoTXT beforehand.
 */
#include "masterdata/employee_file.h"

#include <system_error>
#include <utility>
#include <vector>

#include "masterdata/legajo.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace vw {

std::string NombreArchivoTXT(std::string_view nombre) {
  // The last four characters go, whatever they are: "Emples00.dat" gives "Emples00.TXT", while
  // "abc" is too short and stays.
  if (nombre.size() < 4) return std::string(nombre);
  return std::string(nombre.substr(0, nombre.size() - 4)) + ".TXT";
}

bool NombreArchivoSimple(std::string_view nombre) {
  if (nombre.empty() || nombre == "." || nombre == "..") return false;
  for (char c : nombre) {
    // A separator could lead out of the folder.
    if (c == '/' || c == '\\') return false;
    // Without the cast, a byte such as 0xF1 would be -15 where char is signed, and accented names
    // would be refused as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  return true;
}

std::optional<std::filesystem::path> RutaArchivoLegajos(const std::filesystem::path& carpeta,
                                                        std::string_view nombre) {
  if (!NombreArchivoSimple(nombre)) return std::nullopt;
  return ResolverNombre(carpeta, nombre);
}

EstadoArchivoLegajos LeerArchivoLegajos(const std::filesystem::path& carpeta, std::string_view nombre,
                                        TablaLegajos& tabla) {
  // Emptied first, so that after any failure the table does not show the rows of another file.
  tabla.Vaciar();
  if (nombre.empty()) return EstadoArchivoLegajos::SinNombre;
  const auto ruta = RutaArchivoLegajos(carpeta, nombre);
  if (!ruta) return EstadoArchivoLegajos::NombreInvalido;
  std::error_code ec;
  if (!std::filesystem::exists(*ruta, ec)) return EstadoArchivoLegajos::SinArchivo;
  auto legajos = LeerLegajos(*ruta);
  if (!legajos) return EstadoArchivoLegajos::Ilegible;
  for (auto& legajo : *legajos) tabla.Agregar(std::move(legajo));
  tabla.Ordenar();
  return EstadoArchivoLegajos::Ok;
}

EstadoArchivoLegajos GrabarArchivoLegajos(const std::filesystem::path& carpeta, std::string_view nombre,
                                          const TablaLegajos& tabla) {
  if (nombre.empty()) return EstadoArchivoLegajos::SinNombre;
  const auto ruta = RutaArchivoLegajos(carpeta, nombre);
  if (!ruta) return EstadoArchivoLegajos::NombreInvalido;
  std::vector<std::string> lineas;
  lineas.reserve(tabla.Filas().size());
  for (const auto& l : tabla.Filas())
    if (!l.Vacio()) lineas.push_back(LineaLegajo(l));
  // Without named rows the file is removed instead of written empty. Removing a file that does not
  // exist sets no error, so that is Ok too.
  if (lineas.empty()) {
    std::error_code ec;
    std::filesystem::remove(*ruta, ec);
    return ec ? EstadoArchivoLegajos::Fallo : EstadoArchivoLegajos::Ok;
  }
  return EscribirLineas(*ruta, lineas) ? EstadoArchivoLegajos::Ok : EstadoArchivoLegajos::Fallo;
}

}  // namespace vw
