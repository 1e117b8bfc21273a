#pragma once
// What the older fingerprint window keeps on disk. A person file
// "FPPerson\Person-<id>.imd" holds one person's `RegistroPersona`, raw, as
// the module stores it; it holds biometric data, so it is readable by its
// owner only, and it is replaced whole through a temporary file. A sensor
// list "FPA" (sensor 1), "FPB" (sensor 2) or "FPx" (neither marked) & the
// clock's serial & ".TXT" names, one "Person-<id>.imd" a line, the persons
// of that sensor. Only names of the form "Person-" digits ".imd" are
// written, read or deleted, whatever a list file holds.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fingerprint/person_grid.h"

namespace vw::huella::anterior {

inline constexpr std::string_view kCarpetaPersonas = "FPPerson";
// The schedule code the employee export gives every person: it fits the
// employee file's 10-character schedule field.
inline constexpr std::string_view kHorarioExportado = "0900-1800";
// The employee file of company 00 that the export writes.
inline constexpr std::string_view kArchivoLegajosHuellas = "Emples00.TXT";

// "Person-" & id & ".imd".
std::string NombreArchivoPersona(uint16_t id);
// The id of a person file name; nothing for any name not of that form.
std::optional<uint16_t> IdDeArchivoPersona(std::string_view nombre);

// Writes a person's file (creating "FPPerson"); false when it could not be
// written, the old file then left as it was.
bool GrabarArchivoPersona(const std::filesystem::path& carpeta, uint16_t id, std::string_view registro);
// A person file's bytes; nothing for a name not of the form, a missing or
// an unreadable file.
std::optional<std::string> LeerArchivoPersona(const std::filesystem::path& carpeta, std::string_view nombre);
bool ExisteArchivoPersona(const std::filesystem::path& carpeta, uint16_t id);
bool BorrarArchivoPersona(const std::filesystem::path& carpeta, uint16_t id);
// The person file names in "FPPerson", by id.
std::vector<std::string> ArchivosDePersonas(const std::filesystem::path& carpeta);

// The row of a person file: its record's, or, for a file that is there but
// holds no whole record (empty, cut short), an unreadable row with the id
// of its name. Nothing for a name not of the form or a missing file.
std::optional<FilaPersona> FilaDeArchivoPersona(const std::filesystem::path& carpeta, std::string_view nombre);
// What the grids show for an unreadable file.
std::string TextoArchivoIlegible(const FilaPersona& fila);

// The rows of the disk grid, one per person file.
std::vector<FilaPersona> LeerPersonasDeDisco(const std::filesystem::path& carpeta);

// The sensor list's name for the active sensor (0 none, 1, 2) and the
// clock's serial; empty when the serial could name a file elsewhere.
std::string NombreListaSensor(int sensorActivo, std::string_view serie);
// Writes the list of the ids given (other rows are left out).
bool GuardarListaSensor(const std::filesystem::path& carpeta, std::string_view nombre,
                        const std::vector<std::string>& ids);
// The person file names a list holds, in order; lines of any other form
// are left out.
std::vector<std::string> LeerListaSensor(const std::filesystem::path& carpeta, std::string_view nombre);
bool BorrarListaSensor(const std::filesystem::path& carpeta, std::string_view nombre);

// The employee-file line of a disk row: the id as card and as employee
// number, the first two fields as the name, the exported schedule code.
std::string LineaLegajoDePersona(const FilaPersona& fila);
// The export file in the program folder (an existing one whose name
// differs only in case is the one replaced).
std::filesystem::path ArchivoExportacion(const std::filesystem::path& carpeta);
// Writes every row given (`Hue2Leg`), atomically. False when it could not.
bool ExportarLegajos(const std::filesystem::path& carpeta, const std::vector<FilaPersona>& filas);

}  // namespace vw::huella::anterior
