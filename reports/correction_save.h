#pragma once
// The save of the month sheet's corrections to the daily files
// (`AplicarFich_Click`). For every file the sheet touches, the new file is
// built in memory: its lines as they stand now, less the lines the sheet
// holds (the punches it shows or keeps hidden, the punches deleted here, the
// observations of its days), with the sheet's lines for that file in their
// place, as one block where the first of the lines it replaces stood (at the
// end of the file when it replaces none), in day order: the row's punches in
// column order (with its hidden punches after their column), the day's
// observation ("99:99 OBSER" and the text) and the deletion lines of the
// day. Every other line stays as it is and where it is (empty lines
// excepted): other cards, punches captured after the sheet was gathered,
// earlier deletion lines, punches between two days' windows; so the files
// read back as the sheet shows them. Each file is then written to a
// temporary file, flushed and renamed over the old one, so a failure leaves
// it whole.
//
// A punch read from a file goes back to that file, with its own date; a
// punch added here goes to the file of the date its row's work-day window
// gave it. A line shown on two rows is written once (the row where it was
// changed, else the first). A code "00" is written as "20" in an entry
// column and "21" in an exit column.
//
// When a file cannot be read or written, the others are still saved, the
// sheet stays pending and keeps what that file still needs, so saving
// again finishes the work without writing anything twice.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/entorno.h"
#include "reports/month_sheet.h"

namespace vw {

struct ResultadoGuardadoCorrecciones {
  bool ok = true;
  // Files that could not be read or replaced; each is as it was.
  std::vector<std::filesystem::path> fallidos;
  int archivosEscritos = 0;
};

// How a daily file is replaced; tests give one that fails.
using EscritorDiario = std::function<bool(const std::filesystem::path&, const std::vector<std::string>&)>;

// Saves the sheet. On success the sheet is no longer pending, its deletion
// list is empty and its punches point at the lines just written, so another
// save writes the same files again.
// The whole save holds the daily-files lock, so no line another copy's
// session appends meanwhile is lost; when that copy holds it, `esperando` is
// told before the save waits for it.
ResultadoGuardadoCorrecciones GuardarCorrecciones(Planilla& p, const Entorno& entorno, std::string_view directorioACU,
                                      const EscritorDiario& escribir = {},
                                      const std::function<void()>& esperando = {});

}  // namespace vw
