#pragma once
// The lists of the fingerprint administration window, apart from its
// grids: the module's users and the persons on disk, each with the name
// the names file gives; one person's templates; and the changes made to a
// person on disk from that list (a template deleted, its finger changed,
// the person renamed).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fingerprint/module_operations.h"
#include "fingerprint/template_file.h"

namespace vw::huella {

// A row of the module list or of the disk list.
struct FilaListaHuellas {
  int64_t ide = 0;
  std::string nombre;
  int cantidad = 0;  // templates
  bool ilegible = false;  // disk list: the file cannot be read whole
};

// The module's users by id, named from the names file in `carpetaPrograma`.
std::vector<FilaListaHuellas> FilasListaModulo(const ListaModulo& lista, const std::filesystem::path& carpetaPrograma);
// The persons on disk by id, each with the names file's name when it has
// one (the person file's own otherwise); a file that cannot be read whole
// is a row of its own, marked unreadable.
std::vector<FilaListaHuellas> FilasListaDisco(const ArchivosHuella& archivos,
                                              const std::filesystem::path& carpetaPrograma);

// One template of a person, numbered from 1: the finger's name ("" for a
// digit that names none) and its quality field.
struct FilaTemplate {
  int numero = 0;
  std::string dedo;
  std::string calidad;
};
std::vector<FilaTemplate> TemplatesDePersona(const IdeEnMemoria& p);

// Loads the person `ide` from disk into `p` (its id set whether or not a
// file was there).
LecturaHuella CargarPersona(const ArchivosHuella& archivos, int64_t ide, IdeEnMemoria& p);
// The disk list's count: "3 Personas guardadas en disco", and
// " y 2 archivos ilegibles" when some cannot be read.
std::string TituloListaDisco(const std::vector<FilaListaHuellas>& filas);

// The changes made from the detail of one person take the person as the
// detail shows it (`mostrada`: read from its file when shown, its id set)
// and work on that person's file as it is now, and only while the file
// still holds the templates shown, so that a number or a finger always
// means the template the operator saw. Then the file is written and
// `mostrada` becomes it. Otherwise nothing is written, the reason is
// returned and `mostrada` becomes the file as it is now, to be shown again.
//
// Deletes templates `numeros` (from 1); numbers the person does not have
// are passed over, and nothing is read or written when none is left to
// delete.
ResultadoHuellas BorrarTemplates(const ArchivosHuella& archivos, IdeEnMemoria& mostrada, std::vector<int> numeros);
// Template `numero` (from 1) is of finger `dedo` (0-9) from now on. Nothing
// is done (and nothing returned) for a template or a finger the person
// shown does not have.
std::optional<ResultadoHuellas> CambiarDedoDeTemplate(const ArchivosHuella& archivos, IdeEnMemoria& mostrada,
                                                      int numero, int dedo);
// The person `ide` named `nombre`: the names file takes it, and so does the
// person's file, read afresh, so that it keeps its own templates. A person
// without a file is named in the names file only; a file that cannot be
// read whole is not renamed at all.
ResultadoHuellas RenombrarPersona(const ArchivosHuella& archivos, const std::filesystem::path& carpetaPrograma,
                                  int64_t ide, std::string_view nombre);

}  // namespace vw::huella
