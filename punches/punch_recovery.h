#pragma once
// Punches taken again from the history file: the session appends every
// capture line it reads to "Historic.txt" in the daily-file folder; the
// operator picks a clock and a date-time range, the matching lines are
// gathered in "Recupera.tmp" (appended to by every gathering), and then
// written once more through the punch-file writer into that clock's punch
// file, in its layout. The daily files are never touched.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings_list.h"
#include "platform/date_time.h"
#include "platform/entorno.h"
#include "punches/capture_files.h"
#include "punches/daily_line.h"
#include "punches/punch_writer.h"

namespace vw {

inline constexpr std::string_view kArchivoRecupera = "Recupera.tmp";

// What a history line is matched by: its moment as "yyyyMMddhhmm" (two-digit
// years above 98 are 19yy, the others 20yy, so a range across the century
// compares in time order) and its five-character clock field. Found from
// the line's first "/": the day starts two characters before it (D); month
// at D+3, year D+6, hour D+9, minute D+12, clock D+15. Nothing when the
// line has no "/" there or those fields are not digits.
struct ClaveHistorico {
  std::string momento;
  std::string reloj;
};
std::optional<ClaveHistorico> LeerClaveHistorico(std::string_view linea);

// A picker's value as "yyyyMMddhhmm".
std::string MomentoRango(const FechaHora& f);

// The history file: the daily-file folder (as the settings hold it,
// relative to the program folder) and "Historic.txt", any case.
std::filesystem::path ArchivoHistorico(const Entorno& entorno, std::string_view directorioACU);

enum class EstadoRecuperacion {
  Encontradas,        // lines were appended to "Recupera.tmp"
  NingunaEncontrada,  // nothing matched
  SinHistorico,       // the history file does not exist
  ErrorLectura,       // the history file could not be read
  ErrorEscritura,     // the matched lines could not be appended
};

struct ResultadoRecuperacion {
  EstadoRecuperacion estado = EstadoRecuperacion::NingunaEncontrada;
  int lineas = 0;     // lines appended
  int ilegibles = 0;  // history lines that carry no moment (skipped)
};

// Appends to "Recupera.tmp" every history line of clock `numeroSerie`
// whose moment lies between `desde` and `hasta`, both included, in the
// order of the history file. The history file is read as a stream, so its
// size does not matter; `progreso` (when given) gets 0 to 100 as it is read.
ResultadoRecuperacion RecuperarFichadas(const Entorno& entorno, std::string_view directorioACU,
                                        std::string_view numeroSerie, const FechaHora& desde,
                                        const FechaHora& hasta,
                                        const std::function<void(int)>& progreso = {});

// The model for the writer: the model recorded for this serial at its last
// identification ("serial=model" entries), else `ultimoIdentificado`.
Modelo ModeloDeSerie(const ListaFija<500>& modelosPorSerie, std::string_view serie,
                     Modelo ultimoIdentificado);

struct ResultadoGuardadoRecuperadas {
  bool ok = false;
  bool nadaQueGuardar = false;  // there was no "Recupera.tmp"
  int lineasEscritas = 0;
  std::string archivo;          // the punch file as the writer named it
  std::string motivo;           // why the write failed
};

// Writes "Recupera.tmp" into the punch file `archivoRegistraciones` (a copy
// of the clock's field 5; the writer's changes to the name never reach the
// clock table) through the writer, with empty headers. "Recupera.tmp" is
// deleted only when the write succeeded; after a failure it stays for
// another attempt (and its lines never go to the lost-punch file, which
// would carry them into the daily files a second time).
ResultadoGuardadoRecuperadas GuardarRecuperadas(ContextoEscritor& contexto, std::string archivoRegistraciones,
                                                Modelo modelo);

}  // namespace vw
