/*
 * Appends the punches of a capture file to the first sheet of a workbook. PasarAExcel splits all
 * lines into rows with CeldasDeCaptura, loads the workbook when it has content, adds the rows in
 * memory and writes the whole book once, so the failures found earlier return before any writing.
 * ServicioExcel wraps this as a callback that logs a failure and hands back only success or not.
 */
#include "punches/excel_export.h"

#include <system_error>
#include <vector>

#include "core/error_texts.h"
#include "core/logs.h"
#include "platform/cp1252.h"
#include "platform/date_time.h"
#include "platform/program_folder.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "punches/spreadsheet_reader.h"
#include "punches/spreadsheet_writer.h"

namespace vw {

namespace {

constexpr int kErrorAcceso = 75;  // the run-time's "path/file access error"

ResultadoExcel Fallo(std::string motivo, int omitidas = 0) {
  ResultadoExcel r;
  r.motivo = std::move(motivo);
  r.lineasOmitidas = omitidas;
  return r;
}

}  // namespace

std::optional<std::array<std::string, 5>> CeldasDeCaptura(std::string_view linea, std::string_view siglo) {
  // Positions are 1-based and 0 means not found. The card ends four characters before the "/", and
  // must have at least one character.
  const int64_t s = InStr(linea, "/");
  int64_t t = InStr(linea, ":");
  if (s == 0 || t <= s || s - 4 < 1) return std::nullopt;
  std::string l(linea);
  if (t - s == 9) {
    // "dd/mm/yy": the year starts at S + 4.
    l.insert(static_cast<size_t>(s + 3), siglo);
    // The inserted century pushed the ":" two places right. In "12345 17/05/24 08:30 00123 01" it
    // moves from 18 to 20, so the time is read from 18, the clock from 24 and the code from 30.
    t += 2;
  }
  return std::array<std::string, 5>{Left(l, s - 4), Mid(l, s - 2, 10), Mid(l, t - 2, 5), Mid(l, t + 4, 5),
                                    Mid(l, t + 10, 2)};
}

ResultadoExcel PasarAExcel(const Entorno& entorno, std::string& libro, const std::filesystem::path& captura) {
  const std::filesystem::path ruta = ResolverNombre(entorno.carpeta, libro);
  // The caller's name is replaced by the resolved path, even when the export fails later.
  libro = ruta.string();

  std::error_code ec;
  if (!std::filesystem::exists(captura, ec)) {
    ResultadoExcel r;
    r.ok = true;
    return r;
  }
  const auto lineas = LeerLineas(captura);
  if (!lineas) return Fallo("no se pudo leer " + captura.string());

  // Taken once, so every two-digit year of the run gets the same century.
  const std::string siglo = Left(Format(entorno.tiempo.Ahora(), "yyyy"), 2);
  std::vector<std::array<std::string, 5>> filas;
  int omitidas = 0;
  for (const auto& linea : *lineas) {
    if (Trim(linea).empty()) continue;
    if (auto celdas = CeldasDeCaptura(linea, siglo)) filas.push_back(std::move(*celdas));
    else ++omitidas;
  }

  LibroCalculo contenido;
  // A file of no bytes holds nothing to keep: it is written as a new workbook.
  const bool existe = std::filesystem::exists(ruta, ec) &&
                      !(std::filesystem::is_regular_file(ruta, ec) && std::filesystem::file_size(ruta, ec) == 0);
  if (existe) {
    auto lectura = LeerLibro(ruta);
    if (!lectura.resultado.ok) return Fallo(libro + ": " + lectura.resultado.motivo, omitidas);
    // The book is read before this test, so an unreadable one is reported even with no rows to
    // add; a readable one is then left unwritten.
    if (filas.empty()) {
      ResultadoExcel r;
      r.ok = true;
      r.lineasOmitidas = omitidas;
      return r;
    }
    contenido = std::move(lectura.libro);
  } else {
    // A new book needs one sheet, because front() below requires a non-empty list.
    contenido.hojas.emplace_back();
  }

  HojaLibro& hoja = contenido.hojas.front();
  const uint32_t primera = hoja.FilaLibre();
  // The sum is made in 64 bits so that it cannot wrap, and is checked before any cell is added.
  if (static_cast<uint64_t>(primera) + filas.size() > kMaxFilasHoja)
    return Fallo(libro + ": la primera hoja no tiene lugar para " + std::to_string(filas.size()) + " filas",
                 omitidas);
  for (size_t i = 0; i < filas.size(); ++i)
    for (uint32_t c = 0; c < 5; ++c)
      hoja.celdas.push_back(CeldaLibro{primera + static_cast<uint32_t>(i), c, TipoCelda::Texto,
                                       Utf8DeWin1252(filas[i][c]), {}});

  const ResultadoLibro escrito = EscribirLibro(contenido, ruta);
  if (!escrito.ok) return Fallo(libro + ": " + escrito.motivo, omitidas);

  ResultadoExcel r;
  r.ok = true;
  r.filasEscritas = static_cast<int>(filas.size());
  r.lineasOmitidas = omitidas;
  GrabarTrace(entorno, "Grab\xE9 filas " + std::to_string(r.filasEscritas) + " en " + libro +
                           (omitidas > 0 ? "; l\xEDneas omitidas " + std::to_string(omitidas) : ""));
  return r;
}

ExportarExcel ServicioExcel(const Entorno& entorno) {
  // The callback keeps a reference to `entorno`, which must outlive it.
  return [&entorno](std::string& libro, const std::filesystem::path& captura) {
    const ResultadoExcel r = PasarAExcel(entorno, libro, captura);
    if (!r.ok) GrabarError(entorno, kRutinaExcel, kErrorAcceso, DescripcionError(kErrorAcceso) + " (" + r.motivo + ")");
    return r.ok;
  };
}

}  // namespace vw
