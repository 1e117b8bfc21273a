#pragma once
// The daily accumulated files: every punch read from a clock is also kept in
// one text file per calendar day, "MN" (attendance) or "MC" (canteen) +
// yyMMdd + ".ACU" in the daily-file folder. The attendance reports and the
// canteen processing read only these files.
//
// A daily line (LineaAcumulada, punches/daily_line.h) is the capture line
// with its card widened to ten characters.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include "platform/entorno.h"
#include "punches/daily_line.h"
#include "punches/unerased_record.h"

namespace vw {

// Lines whose day cannot go to a daily file: in the program folder.
inline constexpr std::string_view kArchivoOtroDia = "OtroDia.txt";
// Different days one run keeps a daily file for; lines of later new days go
// to "OtroDia.txt".
inline constexpr int kMaximoDiasPorCorrida = 100;
inline constexpr std::string_view kPrefijoAsistencia = "MN";
inline constexpr std::string_view kPrefijoComedor = "MC";
inline constexpr std::string_view kExtensionDiaria = ".ACU";

// "MC" when the clock's options mark a canteen clock (bit 13, 8192), else "MN".
std::string PrefijoDiario(int64_t opcionesReloj);

// The punch's day as "yyMMdd", taken from the "dd/MM/yy" that follows the
// capture line's first blank; nothing when that text is not two digits, "/",
// two digits, "/", two digits naming a real calendar day (two-digit years
// above 98 are 19yy, others 20yy). A daily file is named only from this.
std::optional<std::string> DiaDeCaptura(std::string_view lineaCaptura);

// The daily file of a day: `directorioACU` (the folder as the settings hold
// it, "ACU\" by default, relative to the program folder) + prefix + yyMMdd +
// ".ACU", resolved ignoring case so that an existing "acu\mn240517.acu" is
// the same file.
std::filesystem::path ArchivoDiario(const Entorno& entorno, std::string_view directorioACU,
                                    std::string_view prefijo, std::string_view yyMMdd);

struct ResultadoAcumulacion {
  // False when a line could not be written where it belongs (a daily file,
  // or "OtroDia.txt" when that is where it belongs). Lines a daily file
  // refused were then written to "OtroDia.txt" when that worked.
  bool ok = true;
  int lineasEnDiarios = 0;  // lines appended to daily files
  int lineasEnOtroDia = 0;  // lines appended to "OtroDia.txt", for any reason
  int lineasSinFecha = 0;   // of those, lines without a valid date or blank
  int lineasPerdidas = 0;   // lines that reached no file at all
};

// Adds the lines of a capture file to the daily files, in file order, each
// day's lines appended in one fsync'd write. A missing capture file is
// nothing to do. Empty lines are skipped. Goes to "OtroDia.txt" (and a line
// in the error log): a line without a valid date (widened, or as it is when
// it has no blank), a line of a day first met when 100 days already have
// their file in this run, and the lines a daily file could not take. An
// "OtroDia.txt" left empty is deleted.
// With `anuncios`, every append is told to it first, and one it knows as
// made already is not repeated.
ResultadoAcumulacion AcumularPorDia(const Entorno& entorno,
                                    const std::filesystem::path& archivoCaptura,
                                    int64_t opcionesReloj, std::string_view directorioACU,
                                    AnunciosDeAgregado* anuncios = nullptr);

}  // namespace vw
