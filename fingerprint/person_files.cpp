/*
 * Keeps persons, sensor lists and the employee export as files, and turns person files back into
 * grid rows. NombreArchivoPersona and IdDeArchivoPersona convert between id and file name, and the
 * second also filters folder listings and list lines. To load the disk grid, LeerPersonasDeDisco
 * lists the names in id order and FilaDeArchivoPersona reads each one, checking its bytes with
 * RegistroEntero. Sensor lists hold file names, not person data. No state is kept between calls;
 * the folder is passed in.
 */
#include "fingerprint/person_files.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "masterdata/legajo.h"
#include "platform/program_folder.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw::huella::anterior {

namespace {

constexpr std::string_view kPrefijo = "Person-";
constexpr std::string_view kExtension = ".imd";

std::filesystem::path Carpeta(const std::filesystem::path& carpeta) { return ResolverNombre(carpeta, kCarpetaPersonas); }

std::filesystem::path RutaPersona(const std::filesystem::path& carpeta, uint16_t id) {
  return ResolverNombre(Carpeta(carpeta), NombreArchivoPersona(id));
}

bool EsIgualSinCaso(std::string_view a, std::string_view b) {
  // Sizes are compared first because std::equal is given no end for `b`. tolower needs the
  // unsigned cast: a negative char is outside its range.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string NombreArchivoPersona(uint16_t id) {
  return std::string(kPrefijo) + std::to_string(id) + std::string(kExtension);
}

std::optional<uint16_t> IdDeArchivoPersona(std::string_view nombre) {
  // The name must be longer than the 11 characters of prefix and extension together, so the two
  // cannot overlap and at least one character is left for the id.
  if (nombre.size() <= kPrefijo.size() + kExtension.size()) return std::nullopt;
  if (!EsIgualSinCaso(nombre.substr(0, kPrefijo.size()), kPrefijo) ||
      !EsIgualSinCaso(nombre.substr(nombre.size() - kExtension.size()), kExtension))
    return std::nullopt;
  // Leading zeros pass: "Person-007.imd" gives 7, although the name written for 7 is
  // "Person-7.imd". Two files can thus carry the same id.
  return IdDeTexto(nombre.substr(kPrefijo.size(), nombre.size() - kPrefijo.size() - kExtension.size()));
}

bool GrabarArchivoPersona(const std::filesystem::path& carpeta, uint16_t id, std::string_view registro) {
  std::error_code ec;
  // The error is dropped on purpose of the return value: only the result of the write below tells
  // the caller whether the person was stored.
  std::filesystem::create_directories(Carpeta(carpeta), ec);
  return ReemplazarArchivo(RutaPersona(carpeta, id), registro, Permisos::Secretos);
}

std::optional<std::string> LeerArchivoPersona(const std::filesystem::path& carpeta, std::string_view nombre) {
  const auto id = IdDeArchivoPersona(nombre);
  // The check comes before any path is built: text other than digits between prefix and extension,
  // a folder separator included, ends here.
  if (!id) return std::nullopt;
  return LeerArchivo(ResolverNombre(Carpeta(carpeta), nombre));
}

bool ExisteArchivoPersona(const std::filesystem::path& carpeta, uint16_t id) {
  std::error_code ec;
  return std::filesystem::is_regular_file(RutaPersona(carpeta, id), ec);
}

bool BorrarArchivoPersona(const std::filesystem::path& carpeta, uint16_t id) {
  std::error_code ec;
  // False both when there was no such file and when it could not be deleted.
  return std::filesystem::remove(RutaPersona(carpeta, id), ec);
}

std::vector<std::string> ArchivosDePersonas(const std::filesystem::path& carpeta) {
  std::vector<std::pair<uint16_t, std::string>> archivos;
  // The pattern also matches names such as "Person-abc.imd"; those have no id and are dropped.
  for (const std::string& n : ListarArchivos(Carpeta(carpeta), "Person-*.imd"))
    if (const auto id = IdDeArchivoPersona(n)) archivos.emplace_back(*id, n);
  // Sorted by number, so 9 comes before 10, which sorting by name would reverse. Names with the
  // same id keep the order of the listing.
  std::stable_sort(archivos.begin(), archivos.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> nombres;
  for (auto& [id, n] : archivos) nombres.push_back(std::move(n));
  return nombres;
}

std::optional<FilaPersona> FilaDeArchivoPersona(const std::filesystem::path& carpeta, std::string_view nombre) {
  const auto id = IdDeArchivoPersona(nombre);
  std::error_code ec;
  // Existence is tested apart from reading so that a missing file gives no row, while one that is
  // there but cannot be read gets the unreadable row below.
  if (!id || !std::filesystem::exists(ResolverNombre(Carpeta(carpeta), nombre), ec)) return std::nullopt;
  const auto bytes = LeerArchivoPersona(carpeta, nombre);
  // A whole record's row takes its id from the record, not from the file name.
  if (bytes && RegistroEntero(*bytes)) return FilaDeRegistro(*bytes);
  // `registro` and the fields stay empty; `ilegible` is what tells this row from a person without
  // data.
  FilaPersona f;
  f.Id = std::to_string(*id);
  f.ilegible = true;
  return f;
}

std::string TextoArchivoIlegible(const FilaPersona& fila) {
  const auto id = IdDeTexto(fila.Id);
  // An id that is not a valid number is shown as it stands.
  return "Archivo " + (id ? NombreArchivoPersona(*id) : fila.Id) + " ilegible";
}

std::vector<FilaPersona> LeerPersonasDeDisco(const std::filesystem::path& carpeta) {
  std::vector<FilaPersona> filas;
  for (const std::string& n : ArchivosDePersonas(carpeta))
    if (auto f = FilaDeArchivoPersona(carpeta, n)) filas.push_back(std::move(*f));
  return filas;
}

std::string NombreListaSensor(int sensorActivo, std::string_view serie) {
  const std::string s = Trim(serie);
  // The serial becomes part of a file name, so separators of either kind are refused. The empty
  // result makes the list functions below do nothing: saving and deleting return false, reading
  // gives no names.
  if (s.empty() || s == "." || s == ".." || s.find_first_of("/\\") != std::string::npos) return {};
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x20) return {};
  // Sensor 1 with serial "123" gives "FPA123.TXT"; a value other than 1 or 2 falls to "FPx".
  const char* prefijo = sensorActivo == 1 ? "FPA" : sensorActivo == 2 ? "FPB" : "FPx";
  return prefijo + s + ".TXT";
}

bool GuardarListaSensor(const std::filesystem::path& carpeta, std::string_view nombre,
                        const std::vector<std::string>& ids) {
  if (nombre.empty()) return false;
  std::vector<std::string> lineas;
  for (const std::string& id : ids)
    if (const auto n = IdDeTexto(id)) lineas.push_back(NombreArchivoPersona(*n));
  return EscribirLineas(ResolverNombre(carpeta, nombre), lineas);
}

std::vector<std::string> LeerListaSensor(const std::filesystem::path& carpeta, std::string_view nombre) {
  std::vector<std::string> nombres;
  if (nombre.empty()) return nombres;
  const auto lineas = LeerLineas(ResolverNombre(carpeta, nombre));
  // A list that could not be read looks the same to the caller as an empty one.
  if (!lineas) return nombres;
  for (const std::string& l : *lineas)
    if (IdDeArchivoPersona(Trim(l))) nombres.push_back(Trim(l));
  return nombres;
}

bool BorrarListaSensor(const std::filesystem::path& carpeta, std::string_view nombre) {
  if (nombre.empty()) return false;
  std::error_code ec;
  return std::filesystem::remove(ResolverNombre(carpeta, nombre), ec);
}

std::string LineaLegajoDePersona(const FilaPersona& fila) {
  Legajo l;
  l.Tarjeta = fila.Id;
  // The person id serves as both card and employee number.
  l.NumeroLegajo = fila.Id;
  l.Nombre = Trim(fila.campos[0]) + " " + Trim(fila.campos[1]);
  l.Horario = std::string(kHorarioExportado);
  return LineaLegajo(l);
}

std::filesystem::path ArchivoExportacion(const std::filesystem::path& carpeta) {
  return ResolverNombre(carpeta, kArchivoLegajosHuellas);
}

bool ExportarLegajos(const std::filesystem::path& carpeta, const std::vector<FilaPersona>& filas) {
  std::vector<std::string> lineas;
  // Rows are not filtered here: a blank or unreadable one gets a line too, so the caller chooses
  // what to pass.
  for (const FilaPersona& f : filas) lineas.push_back(LineaLegajoDePersona(f));
  return EscribirLineas(ArchivoExportacion(carpeta), lineas);
}

}  // namespace vw::huella::anterior
