#pragma once
// The holidays (`TablaFeriados`) and their file "Feriados.txt": one line per
// row, the holiday's own date (10 characters), the date it is observed on
// (10) and the reason to the end of the line. A day is a holiday when it
// equals the observed date of a row.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date_time.h"

namespace vw {

inline constexpr std::string_view kArchivoFeriados = "Feriados.txt";

struct Feriado {
  std::string FechaReal;      // "dd/MM/yyyy" or empty
  std::string FechaTraslado;  // "dd/MM/yyyy" or empty
  std::string Motivo;

  bool Completo() const { return !FechaReal.empty() && !Motivo.empty(); }
  bool Vacio() const { return FechaReal.empty() && FechaTraslado.empty() && Motivo.empty(); }
  bool operator==(const Feriado&) const = default;
};

// The rows 1 to n of the holidays window; a table read from a missing or
// empty file holds one blank row.
using TablaFeriados = std::vector<Feriado>;

// The line of a row. Each date takes its 10 columns even when it is empty
// (blanks), so a reason is never read back as a date.
std::string LineaFeriado(const Feriado& f);
// A row from a line: columns 1-10, 11-20 and 21 on; the dates without blanks.
Feriado LeerLineaFeriado(std::string_view linea);

// Reads the file (sorted); one blank row when it is missing or empty. False
// only when it exists and cannot be read (the table then holds the blank row).
bool CargarFeriados(TablaFeriados& tabla, const std::filesystem::path& carpeta);
// Rewrites the file from the rows, blank rows included; deletes it when the
// table has no row. False when it could not be written or deleted.
bool GrabarFeriados(const TablaFeriados& tabla, const std::filesystem::path& carpeta);

// `OrdenarFeriados`: the complete rows by date, then observed date (as
// text), then reason; equal rows all kept. Incomplete rows are dropped when
// at least one row is complete; otherwise the table stays as it is.
void OrdenarFeriados(TablaFeriados& tabla);

// The observed-date rule: a moved holiday goes back to its own date; else a
// holiday from Tuesday to Friday moves to the nearest Monday (Tuesday and
// Wednesday back, Thursday and Friday forward); Monday and the weekend keep
// their date. True when the row's observed date was written.
bool TrasladarFeriado(Feriado& f);

// The first row observed on that day; nullptr when the day is no holiday.
const Feriado* BuscarFeriado(const TablaFeriados& tabla, const FechaHora& dia);

// "dd/MM/yyyy".
std::string TextoFecha(const FechaHora& dia);

}  // namespace vw
