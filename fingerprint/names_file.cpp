/*
 * Keeps people's names in a text file of fixed columns, ten characters of identifier and then the
 * name. Reading and saving take the identifier from a line in the same way, and saving rewrites
 * the whole list of lines. The names read are then matched to list rows by identifier.
 */
#include "fingerprint/names_file.h"

#include <unordered_map>

#include "platform/program_folder.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw::huella {

namespace {

std::filesystem::path Ruta(const std::filesystem::path& carpeta) { return ResolverNombre(carpeta, kArchivoNombres); }

// A line whose number no int64 holds ("1e300") names identifier 0, as one
// with no number does.
int64_t IdeDeLinea(std::string_view linea) { return EnteroLeido<int64_t>(Val(Left(linea, 10))).value_or(0); }

}  // namespace

std::vector<NombrePersona> LeerArchivoDeNombres(const std::filesystem::path& carpeta) {
  std::vector<NombrePersona> nombres;
  const auto lineas = LeerLineas(Ruta(carpeta));
  if (!lineas) return nombres;
  // Mid counts from 1, so 11 is the first character after the identifier.
  for (const std::string& l : *lineas) nombres.push_back({IdeDeLinea(l), Mid(l, 11)});
  return nombres;
}

bool GuardarEnArchivoDeNombres(const std::filesystem::path& carpeta, std::string_view nombre, int64_t ide) {
  // Zeros go in front and the last ten characters are kept: 42 gives "0000000042".
  const std::string nueva = Right("0000000000" + Trim(Str(ide)), 10) + std::string(nombre);
  std::vector<std::string> lineas = LeerLineas(Ruta(carpeta)).value_or(std::vector<std::string>{});
  bool reemplazada = false;
  for (std::string& l : lineas)
    if (IdeDeLinea(l) == ide) {
      l = nueva;
      reemplazada = true;
    }
  // With no file yet the list is empty, so the new line becomes its first.
  if (!reemplazada) lineas.push_back(nueva);
  if (!CrearCarpeta(Ruta(carpeta).parent_path())) return false;
  return EscribirLineas(Ruta(carpeta), lineas);
}

void CargarLosNombres(const std::vector<NombrePersona>& nombres, std::vector<FilaNombrada>& filas) {
  std::unordered_map<int64_t, std::size_t> primera;
  // emplace keeps the first index, so of rows sharing an identifier just the first gets the name.
  for (std::size_t i = 0; i < filas.size(); ++i) primera.emplace(filas[i].ide, i);
  for (const NombrePersona& n : nombres)
    if (auto it = primera.find(n.ide); it != primera.end()) filas[it->second].nombre = n.nombre;
}

}  // namespace vw::huella
