#pragma once
// A workbook as the spreadsheet export keeps it between reading it back and
// writing it again: its sheets in order, each with the cells that hold a
// value. Texts are UTF-8, as the workbook file holds them: they cross into
// the program's Windows-1252 only where the program reads them.
#include <cstdint>
#include <string>
#include <vector>

namespace vw {

// The largest sheet a workbook may hold.
inline constexpr uint32_t kMaxFilasHoja = 1048576;
inline constexpr uint32_t kMaxColumnasHoja = 16384;

enum class TipoCelda { Texto, Numero, Logico, Error };

struct CeldaLibro {
  uint32_t fila = 0;     // 0-based: row 1 of the sheet is 0
  uint32_t columna = 0;  // 0-based: column A is 0
  TipoCelda tipo = TipoCelda::Texto;
  // The text; a number as the file writes it ("12.5"); "1" or "0" for a
  // logical value; the error text ("#N/A").
  std::string valor;
  // The formula without "=", when the cell has one; `valor` is then the
  // result the file keeps for it.
  std::string formula;

  bool operator==(const CeldaLibro&) const = default;
};

struct HojaLibro {
  std::string nombre;  // "" gives the default name
  std::vector<CeldaLibro> celdas;

  // The first row after every row that holds a value (0 when none does).
  uint32_t FilaLibre() const {
    uint32_t libre = 0;
    for (const auto& c : celdas)
      if (c.fila + 1 > libre) libre = c.fila + 1;
    return libre;
  }
};

struct LibroCalculo {
  std::vector<HojaLibro> hojas;
};

// The outcome of reading or writing a workbook file.
struct ResultadoLibro {
  bool ok = false;
  std::string motivo;  // why it failed (Windows-1252), "" when it did not
};

}  // namespace vw
