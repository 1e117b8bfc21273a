#pragma once
// Reads an .xlsx workbook back: the sheets in their order and the value of
// every cell (text, number, logical value, error, and the formula with its
// kept result). Formats, column widths, pictures and the like are not read.
// The workbook is a zip of XML parts; the parts are taken out with minizip
// and read with the small XML reader of spreadsheet_xml.h.
#include <filesystem>

#include "punches/spreadsheet_workbook.h"

namespace vw {

// Largest part of a workbook taken out of the zip (uncompressed bytes); a
// larger part is refused rather than exhausting memory.
inline constexpr uint64_t kMaxParteLibro = 512ull * 1024 * 1024;

struct LecturaLibro {
  ResultadoLibro resultado;
  LibroCalculo libro;
};

// Fails, with the reason, when the file is missing or unreadable, is not an
// .xlsx workbook (a zip with the workbook's parts), holds a sheet that is
// not a sheet of cells (a chart sheet, a dialog sheet), or has a part that
// cannot be read.
LecturaLibro LeerLibro(const std::filesystem::path& archivo);

}  // namespace vw
