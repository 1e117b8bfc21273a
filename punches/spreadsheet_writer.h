#pragma once
// Writes a workbook as an .xlsx file with libxlsxwriter. The file is built
// aside and then put in place of the old one in one step (temporary file,
// fsync, rename), so a failed write leaves the earlier workbook whole.
#include <filesystem>

#include "punches/spreadsheet_workbook.h"

namespace vw {

// Every sheet in order, with every cell's value (and formula). Fails, with
// the reason, when the library refuses a sheet or a cell (a sheet name it
// does not accept, a text longer than a cell holds) or the file cannot be
// written or put in place.
ResultadoLibro EscribirLibro(const LibroCalculo& libro, const std::filesystem::path& destino);

}  // namespace vw
