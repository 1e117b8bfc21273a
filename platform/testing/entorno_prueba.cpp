/*
 * Gives a test real files to work on: a uniquely named folder under the system's temporary
 * directory, removed with its contents at destruction, and helpers that resolve each name through
 * the test's `entorno`.
 */
#include "platform/testing/entorno_prueba.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace vw {

CarpetaTemporal::CarpetaTemporal() {
  std::string plantilla = (std::filesystem::temp_directory_path() / "vornwin-XXXXXX").string();
  // mkdtemp writes the final name over the six X's in place, so `plantilla` must be writable and
  // holds the real path afterwards.
  if (::mkdtemp(plantilla.data()) == nullptr)
    throw std::runtime_error("cannot create a temporary folder in " + plantilla);
  ruta_ = plantilla;
}

CarpetaTemporal::~CarpetaTemporal() {
  std::error_code ec;
  // The error_code form reports failure without throwing; an exception leaving a destructor would
  // end the test program.
  std::filesystem::remove_all(ruta_, ec);
}

void EntornoPrueba::Escribir(std::string_view nombre, std::string_view contenido) const {
  const auto ruta = entorno.Archivo(nombre);
  if (ruta.has_parent_path()) CrearCarpeta(ruta.parent_path());
  std::ofstream out(ruta, std::ios::binary | std::ios::trunc);
  out.write(contenido.data(), static_cast<std::streamsize>(contenido.size()));
  if (!out) throw std::runtime_error("cannot write " + ruta.string());
}

std::string EntornoPrueba::Leer(std::string_view nombre) const {
  return LeerArchivo(entorno.Archivo(nombre)).value_or("");
}

bool EntornoPrueba::Existe(std::string_view nombre) const {
  std::error_code ec;
  return std::filesystem::exists(entorno.Archivo(nombre), ec);
}

}  // namespace vw
