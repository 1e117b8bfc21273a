#include "fingerprint/template_file.h"

#include <algorithm>
#include <system_error>

#include "platform/program_folder.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "fingerprint/commands.h"

namespace vw::huella {

int IdeEnMemoria::CantidadTemplates() const {
  return static_cast<int>(Templates.size() / kLargoRegistroTemplate);
}

const std::vector<std::string>& NombresDedos() {
  static const std::vector<std::string> dedos = {
      "Me\xF1ique izquierdo", "Anular izquierdo", "Medio izquierdo", "Indice izquierdo", "Pulgar izquierdo",
      "Pulgar derecho",      "Indice derecho",   "Medio derecho",   "Anular derecho",   "Me\xF1ique derecho"};
  return dedos;
}

std::string NombreArchivoHuella(int64_t ide) {
  return "H" + Right("0000000000" + Trim(Str(ide)), 10) + ".hul";
}

int64_t IdeDeNombreArchivo(std::string_view nombre) {
  return EnteroLeido<int64_t>(Val(Mid(nombre, 2, 20))).value_or(0);
}

std::string ContenidoArchivoHuella(const IdeEnMemoria& p) {
  return p.Nombre + p.Cantidad + p.LargoRegistro + p.Calidades + p.Dedos + p.Templates;
}

void LeerContenidoHuella(std::string_view b, IdeEnMemoria& p) {
  auto corte = [&](std::size_t desde, std::size_t largo) {
    return desde >= b.size() ? std::string() : std::string(b.substr(desde, largo));
  };
  p.Nombre = corte(0, 30);
  p.Cantidad = corte(30, 2);
  p.LargoRegistro = corte(32, 3);
  const double v = Val(p.Cantidad);
  const std::size_t n = v > 0 ? static_cast<std::size_t>(v) : 0;
  p.Calidades = corte(kCabeceraArchivo, 2 * n);
  p.Dedos = corte(kCabeceraArchivo + 2 * n, n);
  p.Templates = corte(kCabeceraArchivo + 3 * n, std::string::npos);
}

std::string NombreDeArchivo(std::string_view nombre) {
  std::string s(nombre.substr(0, std::min(nombre.size(), kLargoNombre)));
  s.resize(kLargoNombre, ' ');
  return s;
}

std::string CampoCalidad(int calidad) { return Right("00" + Str(static_cast<int64_t>(calidad) - 1), 2); }

ArchivosHuella::ArchivosHuella(std::filesystem::path carpetaPrograma) : carpeta_(std::move(carpetaPrograma)) {}

std::filesystem::path ArchivosHuella::Carpeta() const { return ResolverNombre(carpeta_, kCarpetaHuellas); }
std::filesystem::path ArchivosHuella::CarpetaRespaldo() const {
  return ResolverNombre(carpeta_, kCarpetaRespaldoHuellas);
}

ResultadoHuellas ArchivosHuella::CrearCarpetas() const {
  if (CrearCarpeta(Carpeta()) && CrearCarpeta(CarpetaRespaldo())) return {};
  return {false, "No se pudo crear la carpeta " + CarpetaRespaldo().string()};
}

bool ArchivosHuella::Existe(int64_t ide) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(Carpeta() / NombreArchivoHuella(ide), ec);
}

void ArchivosHuella::CargarIdeEnMemoria(int64_t ide, IdeEnMemoria& p) const {
  p.Nombre.clear();
  p.Templates.clear();
  if (!Existe(ide)) return;
  const auto bytes = LeerArchivo(Carpeta() / NombreArchivoHuella(ide));
  if (!bytes) return;
  LeerContenidoHuella(*bytes, p);
  p.Ide = ide;
}

ResultadoHuellas ArchivosHuella::GuardarIdeEnDisco(int64_t ide, const IdeEnMemoria& p) const {
  const int n = static_cast<int>(Val(p.Cantidad));
  if (n > kMaximoTemplatesPersona || p.CantidadTemplates() > kMaximoTemplatesPersona)
    return {false, "La persona " + Trim(Str(ide)) + " tiene " + Trim(Str(static_cast<int64_t>(std::max(n, p.CantidadTemplates())))) +
                       " huellas: un archivo de huellas guarda hasta " + Trim(Str(int64_t{kMaximoTemplatesPersona})) +
                       ". No se guard\xF3."};
  if (ResultadoHuellas r = CrearCarpetas(); !r) return r;
  const std::string nombre = NombreArchivoHuella(ide);
  const std::string contenido = ContenidoArchivoHuella(p);
  // Main copy first: the backup keeps the earlier content until the new
  // one is whole on disk.
  if (!ReemplazarArchivo(Carpeta() / nombre, contenido, Permisos::Secretos))
    return {false, "No se pudo grabar " + (Carpeta() / nombre).string()};
  if (!ReemplazarArchivo(CarpetaRespaldo() / nombre, contenido, Permisos::Secretos))
    return {false, "No se pudo grabar " + (CarpetaRespaldo() / nombre).string()};
  return {};
}

ResultadoHuellas ArchivosHuella::EliminarHuellaDisco(int64_t ide) const {
  std::error_code ec;
  std::filesystem::remove(Carpeta() / NombreArchivoHuella(ide), ec);
  if (ec) return {false, "No se pudo borrar " + (Carpeta() / NombreArchivoHuella(ide)).string()};
  return {};
}

std::vector<ArchivosHuella::Persona> ArchivosHuella::Listar() const {
  std::vector<Persona> lista;
  for (const std::string& archivo : ListarArchivos(Carpeta(), "H*.hul")) {
    IdeEnMemoria p;
    const auto bytes = LeerArchivo(Carpeta() / archivo);
    if (!bytes) continue;
    LeerContenidoHuella(*bytes, p);
    lista.push_back({IdeDeNombreArchivo(archivo), Trim(p.Nombre), static_cast<int>(Val(p.Cantidad))});
  }
  std::stable_sort(lista.begin(), lista.end(), [](const Persona& a, const Persona& b) { return a.ide < b.ide; });
  return lista;
}

}  // namespace vw::huella
