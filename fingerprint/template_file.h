#pragma once
// A person's fingerprint templates on disk: one file per identifier in
// "HUELLAS", "H" and the identifier in ten digits, ".hul", with a copy of it
// in "HUELLAS\BACK". The file is the name (30 characters), the count (two
// digits), "385", two quality characters and one finger digit per template,
// then the templates, 384 bytes and LF each. It holds biometric data: both
// copies are readable by their owner only, and each is replaced whole
// through a temporary file, so a failed write leaves the earlier file (and
// always its other copy) as it was.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vw::huella {

inline constexpr std::string_view kCarpetaHuellas = "HUELLAS";
inline constexpr std::string_view kCarpetaRespaldoHuellas = "HUELLAS\\BACK";
inline constexpr int kMaximoTemplatesPersona = 10;  // enrolment stops there; a finger digit each
inline constexpr int64_t kMaximoIdentificador = 2000000000;
inline constexpr std::size_t kLargoNombre = 30;
inline constexpr std::size_t kCabeceraArchivo = 35;

// The person in hand: what one template file holds, and its identifier.
struct IdeEnMemoria {
  int64_t Ide = 0;
  std::string Nombre;         // 30 characters
  std::string Cantidad;       // two digits
  std::string LargoRegistro;  // "385"
  std::string Calidades;      // two characters per template
  std::string Dedos;          // one digit 0-9 per template
  std::string Templates;      // 385 bytes per template: 384 and LF
  // Loaded from a file that could not be read whole: nothing of it is in
  // hand, and it is never written back.
  bool Ilegible = false;

  int CantidadTemplates() const;  // the records Templates holds
};

// How a template file was read.
enum class LecturaHuella {
  Leida,     // whole
  NoExiste,
  Ilegible,  // empty, cut, garbage or not to be opened: nothing of it is used
};

// The ten fingers, as the enrolment and the detail list name them.
const std::vector<std::string>& NombresDedos();

// "H" and the identifier in ten digits, ".hul" (7 gives H0000000007.hul).
std::string NombreArchivoHuella(int64_t ide);
// The identifier a file name gives: the number from its second character
// (Habc.hul gives 0, and so does a number no int64 holds).
int64_t IdeDeNombreArchivo(std::string_view nombre);

// The file's bytes for a person, exactly as held.
std::string ContenidoArchivoHuella(const IdeEnMemoria& p);
// Whether a text is whole template records: 385 bytes each, the last an LF.
bool RegistrosEnteros(std::string_view templates);
// The whole records a run of templates holds.
int CantidadDeRegistros(std::string_view templates);
// Cuts a file's bytes into the person's fields (the identifier is left as
// it was). Only a whole file is read: a two-digit count n, "385", and
// exactly 2n quality characters, n finger digits and n whole records after
// them. Any other file (empty, cut inside a template, longer than its
// count, garbage) leaves the person empty and marked unreadable, and
// gives false.
bool LeerContenidoHuella(std::string_view bytes, IdeEnMemoria& p);
// What the lists and messages call a file that cannot be read whole:
// "Archivo H0000000010.hul ilegible".
std::string TextoHuellaIlegible(int64_t ide);

// The name as stored: padded with blanks or cut to 30 characters.
std::string NombreDeArchivo(std::string_view nombre);
// The quality field of an enrolment's quality q: q - 1 in two characters,
// with a blank before a single digit.
std::string CampoCalidad(int calidad);

struct ResultadoHuellas {
  bool ok = true;
  std::string mensaje;  // why not, in the operator's words
  explicit operator bool() const { return ok; }
};

// The program folder's fingerprint files.
class ArchivosHuella {
 public:
  explicit ArchivosHuella(std::filesystem::path carpetaPrograma);

  std::filesystem::path Carpeta() const;
  std::filesystem::path CarpetaRespaldo() const;
  // Creates HUELLAS and HUELLAS\BACK when missing.
  ResultadoHuellas CrearCarpetas() const;

  bool Existe(int64_t ide) const;
  // Loads the identifier's file into `p`: Nombre and Templates empty first,
  // then the file's fields when it is read whole (the other fields keep
  // what they held when there is no file; an empty Nombre says there is
  // none). A file that cannot be read whole leaves every field empty and
  // the person marked unreadable.
  LecturaHuella CargarIdeEnMemoria(int64_t ide, IdeEnMemoria& p) const;
  // Writes the person as the identifier's file, main copy then backup. A
  // person with more templates than the file can describe, or one loaded
  // from a file that could not be read whole, is refused.
  ResultadoHuellas GuardarIdeEnDisco(int64_t ide, const IdeEnMemoria& p) const;
  // Deletes the main copy; the backup and the names-file line stay.
  ResultadoHuellas EliminarHuellaDisco(int64_t ide) const;

  // One person of the disk list.
  struct Persona {
    int64_t ide = 0;
    std::string nombre;  // trimmed
    int cantidad = 0;
    bool ilegible = false;  // the file cannot be read whole: no name, no count
  };
  // Every H*.hul file, read once, sorted by identifier.
  std::vector<Persona> Listar() const;

 private:
  std::filesystem::path carpeta_;
};

}  // namespace vw::huella
