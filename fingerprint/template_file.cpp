/*
 * Converts a person's templates to and from the bytes of a file, and keeps those files in a main
 * and a backup folder. The fields are joined without separators, so reading finds them by position
 * and accepts only an exact length. Loading and listing both go through LeerContenidoHuella, whose
 * unreadable mark later makes GuardarIdeEnDisco refuse the person. ArchivosHuella holds only the
 * program folder's path, so each call sees the disk as it is at that moment.
 */
#include "fingerprint/template_file.h"

#include <algorithm>
#include <system_error>

#include "platform/program_folder.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "fingerprint/commands.h"

namespace vw::huella {

int CantidadDeRegistros(std::string_view templates) {
  // A partial record at the end is not counted: 800 bytes give 2.
  return static_cast<int>(templates.size() / kLargoRegistroTemplate);
}

int IdeEnMemoria::CantidadTemplates() const { return CantidadDeRegistros(Templates); }

const std::vector<std::string>& NombresDedos() {
  // The position is the digit stored in Dedos (5 is "Pulgar derecho"), so reordering the names
  // would relabel the fingers of existing files.
  static const std::vector<std::string> dedos = {
      "Me\xF1ique izquierdo", "Anular izquierdo", "Medio izquierdo", "Indice izquierdo", "Pulgar izquierdo",
      "Pulgar derecho",      "Indice derecho",   "Medio derecho",   "Anular derecho",   "Me\xF1ique derecho"};
  return dedos;
}

std::string NombreArchivoHuella(int64_t ide) {
  // Only the last ten digits are kept, enough for kMaximoIdentificador, which has ten.
  return "H" + Right("0000000000" + Trim(Str(ide)), 10) + ".hul";
}

int64_t IdeDeNombreArchivo(std::string_view nombre) {
  return EnteroLeido<int64_t>(Val(Mid(nombre, 2, 20))).value_or(0);
}

std::string ContenidoArchivoHuella(const IdeEnMemoria& p) {
  // This order is the file layout; a field of the wrong width would shift all those after it.
  return p.Nombre + p.Cantidad + p.LargoRegistro + p.Calidades + p.Dedos + p.Templates;
}

bool RegistrosEnteros(std::string_view t) {
  // Empty text passes as zero records, so a file with count "00" and nothing after its header is
  // valid.
  if (t.size() % kLargoRegistroTemplate != 0) return false;
  for (std::size_t fin = kLargoRegistroTemplate; fin <= t.size(); fin += kLargoRegistroTemplate)
    if (t[fin - 1] != '\n') return false;
  return true;
}

bool LeerContenidoHuella(std::string_view b, IdeEnMemoria& p) {
  const auto digito = [](char c) { return c >= '0' && c <= '9'; };
  const int64_t ide = p.Ide;
  p = IdeEnMemoria{};
  p.Ide = ide;
  // Marked unreadable before the first check, so each early return leaves an empty, marked person.
  p.Ilegible = true;
  // The length is tested first because the other tests read inside the 35-byte header.
  if (b.size() < kCabeceraArchivo || !digito(b[30]) || !digito(b[31]) || b.substr(32, 3) != "385") return false;
  const std::size_t n = static_cast<std::size_t>((b[30] - '0') * 10 + (b[31] - '0'));
  // Each template has two quality characters and one finger digit. For n = 2 the records start at
  // 35 + 6 = 41 and the file must have 41 + 770 = 811 bytes. The size test must come before the
  // substr, which throws when it starts past the end.
  const std::size_t templates = kCabeceraArchivo + 3 * n;
  if (b.size() != templates + n * kLargoRegistroTemplate || !RegistrosEnteros(b.substr(templates))) return false;
  p.Nombre = std::string(b.substr(0, kLargoNombre));
  p.Cantidad = std::string(b.substr(30, 2));
  p.LargoRegistro = std::string(b.substr(32, 3));
  p.Calidades = std::string(b.substr(kCabeceraArchivo, 2 * n));
  p.Dedos = std::string(b.substr(kCabeceraArchivo + 2 * n, n));
  p.Templates = std::string(b.substr(templates));
  p.Ilegible = false;
  return true;
}

std::string TextoHuellaIlegible(int64_t ide) { return "Archivo " + NombreArchivoHuella(ide) + " ilegible"; }

std::string NombreDeArchivo(std::string_view nombre) {
  std::string s(nombre.substr(0, std::min(nombre.size(), kLargoNombre)));
  s.resize(kLargoNombre, ' ');
  return s;
}

// Str's leading blank is kept as padding: quality 6 is stored as " 5", and 81 as "80".
std::string CampoCalidad(int calidad) { return Right("00" + Str(static_cast<int64_t>(calidad) - 1), 2); }

ArchivosHuella::ArchivosHuella(std::filesystem::path carpetaPrograma) : carpeta_(std::move(carpetaPrograma)) {}

std::filesystem::path ArchivosHuella::Carpeta() const { return ResolverNombre(carpeta_, kCarpetaHuellas); }
std::filesystem::path ArchivosHuella::CarpetaRespaldo() const {
  return ResolverNombre(carpeta_, kCarpetaRespaldoHuellas);
}

ResultadoHuellas ArchivosHuella::CrearCarpetas() const {
  // The main folder comes first because the backup folder lies inside it.
  if (CrearCarpeta(Carpeta()) && CrearCarpeta(CarpetaRespaldo())) return {};
  return {false, "No se pudo crear la carpeta " + CarpetaRespaldo().string()};
}

bool ArchivosHuella::Existe(int64_t ide) const {
  std::error_code ec;
  // With the error code a failed check throws nothing and counts as no file.
  return std::filesystem::is_regular_file(Carpeta() / NombreArchivoHuella(ide), ec);
}

LecturaHuella ArchivosHuella::CargarIdeEnMemoria(int64_t ide, IdeEnMemoria& p) const {
  p.Nombre.clear();
  p.Templates.clear();
  // Clears the mark of an earlier load, which would otherwise make GuardarIdeEnDisco refuse a
  // person who simply has no file.
  p.Ilegible = false;
  if (!Existe(ide)) return LecturaHuella::NoExiste;
  p.Ide = ide;
  const auto bytes = LeerArchivo(Carpeta() / NombreArchivoHuella(ide));
  if (!bytes) {
    LeerContenidoHuella({}, p);  // there, but not to be read: as unreadable
    return LecturaHuella::Ilegible;
  }
  return LeerContenidoHuella(*bytes, p) ? LecturaHuella::Leida : LecturaHuella::Ilegible;
}

ResultadoHuellas ArchivosHuella::GuardarIdeEnDisco(int64_t ide, const IdeEnMemoria& p) const {
  if (p.Ilegible)
    return {false, TextoHuellaIlegible(ide) + ": no se puede leer entero y no se reemplaza."};
  // The written count and the records held are checked separately, and the message gives the
  // larger: "05" with 11 records is refused as 11.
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
  // A failure here comes after the main copy was replaced, so a caller told of it must read the
  // file again to know what it holds.
  if (!ReemplazarArchivo(CarpetaRespaldo() / nombre, contenido, Permisos::Secretos))
    return {false, "No se pudo grabar " + (CarpetaRespaldo() / nombre).string()};
  return {};
}

ResultadoHuellas ArchivosHuella::EliminarHuellaDisco(int64_t ide) const {
  std::error_code ec;
  // A file that is already gone sets no error, so deleting it again succeeds.
  std::filesystem::remove(Carpeta() / NombreArchivoHuella(ide), ec);
  if (ec) return {false, "No se pudo borrar " + (Carpeta() / NombreArchivoHuella(ide)).string()};
  return {};
}

std::vector<ArchivosHuella::Persona> ArchivosHuella::Listar() const {
  std::vector<Persona> lista;
  for (const std::string& archivo : ListarArchivos(Carpeta(), "H*.hul")) {
    IdeEnMemoria p;
    const auto bytes = LeerArchivo(Carpeta() / archivo);
    if (!bytes || !LeerContenidoHuella(*bytes, p)) {
      // The id comes from the file name, so an unreadable file still gets a row the operator can
      // find.
      lista.push_back({IdeDeNombreArchivo(archivo), "", 0, true});
      continue;
    }
    lista.push_back({IdeDeNombreArchivo(archivo), Trim(p.Nombre), static_cast<int>(Val(p.Cantidad))});
  }
  // Different names can give the same id, as Habc.hul and H0000000000.hul both give 0; the stable
  // sort keeps those in the order they were listed.
  std::stable_sort(lista.begin(), lista.end(), [](const Persona& a, const Persona& b) { return a.ide < b.ide; });
  return lista;
}

}  // namespace vw::huella
