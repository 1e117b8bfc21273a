#pragma once
// A clock's punch file as a spreadsheet: when the punch-file name ends in
// "XLS", the punches of the capture file are appended, one row per punch
// and five text cells (card, date "dd/mm/yyyy", time, clock, code), after
// the rows the workbook's first sheet already holds. The workbook is a real
// .xlsx file; an existing one is read back and written again whole with the
// new rows, through a temporary file, so a failure leaves it as it was.
//
// Nothing here asks the operator anything: the export may run inside an
// unattended session. It says what it did through its result and one line
// in the trace log.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/entorno.h"
#include "punches/punch_writer.h"

namespace vw {

inline constexpr std::string_view kRutinaExcel = "PasarAExcel";

// The five cells of a capture line (Windows-1252): found from its first "/"
// (S) and its first ":" (T) as the export always found them: the card
// before S - 3, the date from S - 2, the time from T - 2, the clock from
// T + 4 and the code from T + 10. A two-digit year (T - S is 9) gets
// `siglo` (the first two digits of the current year) in front of it.
// Nothing for a line that holds no "/", no ":" after it, or no card.
std::optional<std::array<std::string, 5>> CeldasDeCaptura(std::string_view linea, std::string_view siglo);

struct ResultadoExcel {
  bool ok = false;
  std::string motivo;        // why it failed, "" when it did not
  int filasEscritas = 0;     // punches added as rows
  int lineasOmitidas = 0;    // lines of the capture file that are no punch
};

// Appends the punches of `captura` to the workbook `libro` (a name as the
// clocks file holds it: relative to the program folder, backslashes as
// separators). `libro` comes back as the path of the workbook file. A
// missing capture file is nothing to do; an empty one still creates a
// missing workbook. A workbook file of no bytes is written anew. Fails, leaving the workbook untouched, when the
// capture file cannot be read, the existing file is not an .xlsx workbook
// this export can read back, the first sheet has no room for the rows, or
// the workbook cannot be written.
ResultadoExcel PasarAExcel(const Entorno& entorno, std::string& libro,
                           const std::filesystem::path& captura);

// The export as the punch-file writer calls it; a failure's reason goes to
// the error log under kRutinaExcel.
ExportarExcel ServicioExcel(const Entorno& entorno);

}  // namespace vw
