#pragma once
// Text files as the program keeps them: lines ended by CR LF when written,
// any of CR LF, LF or CR accepted when read, last line with or without end.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vw {

// The lines of a file, or nothing when it does not exist or cannot be read.
std::optional<std::vector<std::string>> LeerLineas(const std::filesystem::path& archivo);

// The lines of a text file a person may have saved in UTF-8 (master data,
// canteen menus): when the whole text is valid UTF-8 and holds multi-byte
// sequences (after a byte-order mark, or without one) it is converted to
// the system's encoding, as the settings file is; any other text is taken
// as it is. What the program writes back is in the system's encoding.
std::optional<std::vector<std::string>> LeerLineasTexto(const std::filesystem::path& archivo);

// Bytes of such a text in the system's encoding.
std::string TextoDelSistema(std::string_view bytes);

// The whole content as bytes, or nothing when missing or unreadable.
std::optional<std::string> LeerArchivo(const std::filesystem::path& archivo);

// Why a file that is there cannot be read, in the system's words (a folder
// where the file should be, no right to read it, a failing disk).
std::string PorQueNoSeLee(const std::filesystem::path& archivo);

// Splits bytes into lines by CR LF, LF or CR. A final line end does not make
// an extra empty line.
std::vector<std::string> PartirLineas(std::string_view contenido);

// Joins lines, each followed by CR LF.
std::string UnirLineas(const std::vector<std::string>& lineas);

// Who may read a file the program creates. Common files follow the
// process's umask; files that hold secrets (password hashes) are readable
// and writable by their owner only, whatever the umask.
enum class Permisos { Comunes, Secretos };

// Replaces the file atomically: a temporary file in the same folder is
// written, flushed with fsync and renamed over the target, then the folder
// is synced. The replaced file's permissions are kept (a file of secrets
// loses any access by others); a new file gets rw for everybody less the
// umask, or rw for the owner only when it holds secrets. On failure the
// old file is left whole and false is returned.
bool ReemplazarArchivo(const std::filesystem::path& archivo, std::string_view contenido,
                       Permisos permisos = Permisos::Comunes);
bool EscribirLineas(const std::filesystem::path& archivo, const std::vector<std::string>& lineas);
// The same for a file that holds secrets (Permisos::Secretos).
bool EscribirLineasSecretas(const std::filesystem::path& archivo, const std::vector<std::string>& lineas);

// The same replacement for a content made in pieces, each written as it
// comes: the pieces go to the temporary file beside `archivo`, and Confirmar
// puts it in place (fsync, rename, folder sync). Until then, and when
// anything failed or the object goes without Confirmar, the old file stays
// whole and the temporary file is removed.
class ReemplazoArchivo {
 public:
  explicit ReemplazoArchivo(std::filesystem::path archivo, Permisos permisos = Permisos::Comunes);
  ~ReemplazoArchivo();
  ReemplazoArchivo(const ReemplazoArchivo&) = delete;
  ReemplazoArchivo& operator=(const ReemplazoArchivo&) = delete;

  // Appends a piece to the new content. False once anything has failed.
  bool Escribir(std::string_view pieza);
  // The new content replaces the file. False when it could not: the old
  // file is left as it was.
  bool Confirmar();

 private:
  void Descartar();
  std::filesystem::path archivo_;
  std::string temporal_;
  int fd_ = -1;
  bool ok_ = false;
};

// The temporary files that replacements of files in `carpeta` (of the
// file named `archivo` alone, when given) left behind when their process
// stopped between creating one and putting it in place (a kill, a power
// cut): removed once that process no longer runs. Those of a process that
// runs, another copy of the program in the middle of a write, stay. How
// many were removed.
int QuitarTemporalesAbandonados(const std::filesystem::path& carpeta, std::string_view archivo = {});

// Appends lines (each with CR LF) and flushes them with fsync, all or
// nothing: when any byte cannot be written the file is cut back to its old
// length. Creates the file when absent (umask applies). False when the lines
// are not in the file.
bool AgregarLineas(const std::filesystem::path& archivo, const std::vector<std::string>& lineas);
bool AgregarLinea(const std::filesystem::path& archivo, std::string_view linea);

}  // namespace vw
