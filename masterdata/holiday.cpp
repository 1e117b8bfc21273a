/*
 * Reads, writes and sorts the holiday table and applies the rule for observed dates. Dates stay as
 * text from file to lookup; only the observed-date rule parses one, to learn its weekday. Loading
 * passes through the sort, while saving writes the rows in the order they have.
 */
#include "masterdata/holiday.h"

#include <algorithm>
#include <system_error>

#include "platform/program_folder.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {
namespace {

// Cuts or pads to exactly 10 characters, which keeps the columns after it in place.
std::string Fecha10(const std::string& f) {
  std::string t = f.substr(0, std::min<size_t>(f.size(), 10));
  t.resize(10, ' ');
  return t;
}

}  // namespace

std::string LineaFeriado(const Feriado& f) {
  // A row without reason keeps the line as short as its dates, as it was.
  if (f.Motivo.empty()) return RTrim(Fecha10(f.FechaReal) + Fecha10(f.FechaTraslado));
  return Fecha10(f.FechaReal) + Fecha10(f.FechaTraslado) + f.Motivo;
}

Feriado LeerLineaFeriado(std::string_view linea) {
  return Feriado{Trim(Mid(linea, 1, 10)), Trim(Mid(linea, 11, 10)), Mid(linea, 21)};
}

bool CargarFeriados(TablaFeriados& tabla, const std::filesystem::path& carpeta) {
  tabla.clear();
  const auto ruta = ResolverNombre(carpeta, kArchivoFeriados);
  std::error_code ec;
  const bool existe = std::filesystem::exists(ruta, ec);
  const auto lineas = existe ? LeerLineasTexto(ruta) : std::nullopt;
  if (lineas)
    for (const auto& l : *lineas) tabla.push_back(LeerLineaFeriado(l));
  // The blank row is incomplete, so the sort below leaves it alone.
  if (tabla.empty()) tabla.emplace_back();
  OrdenarFeriados(tabla);
  return !existe || lineas.has_value();
}

bool GrabarFeriados(const TablaFeriados& tabla, const std::filesystem::path& carpeta) {
  const auto ruta = ResolverNombre(carpeta, kArchivoFeriados);
  if (tabla.empty()) {
    std::error_code ec;
    // Removing a file that is not there sets no error, so that case also returns true.
    std::filesystem::remove(ruta, ec);
    return !ec;
  }
  std::vector<std::string> lineas;
  lineas.reserve(tabla.size());
  for (const auto& f : tabla) lineas.push_back(LineaFeriado(f));
  return EscribirLineas(ruta, lineas);
}

void OrdenarFeriados(TablaFeriados& tabla) {
  std::vector<std::pair<std::string, Feriado>> claves;
  for (const auto& f : tabla) {
    // The key puts the year first so that text order is date order: "25/12/2024" gives
    // "202412/25/".
    if (!f.Completo()) continue;
    // Year, month and "/", day and "/", then the observed date and the reason.
    claves.emplace_back(Mid(f.FechaReal, 7, 4) + Mid(f.FechaReal, 4, 3) + Mid(f.FechaReal, 1, 3) +
                            f.FechaTraslado + f.Motivo,
                        f);
  }
  // Must come before the clear, or a table of only incomplete rows would lose them.
  if (claves.empty()) return;
  std::stable_sort(claves.begin(), claves.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  tabla.clear();
  for (auto& [clave, f] : claves) tabla.push_back(std::move(f));
}

std::string TextoFecha(const FechaHora& d) { return Format(d, "dd/MM/yyyy"); }

bool TrasladarFeriado(Feriado& f) {
  // Makes the command a toggle: one call moves the holiday, the next brings it back. A row whose
  // observed date is empty first receives its own date.
  if (f.FechaTraslado != f.FechaReal) {
    f.FechaTraslado = f.FechaReal;
    return true;
  }
  if (f.FechaReal.empty()) return false;
  const auto fecha = LeerFecha(f.FechaReal);
  if (!fecha) return false;
  const int w = DiaSemana(*fecha);  // Sunday 1 .. Saturday 7
  if (w == 1 || w == 7) return false;
  // Days to the nearest Monday: Tuesday (3) gives -1, Wednesday -2, Thursday (5) +4, Friday +3.
  // Monday gives 0 and still returns true, its date written unchanged.
  const int desplazamiento = w < 5 ? 2 - w : 9 - w;
  f.FechaTraslado = TextoFecha(SumarDias(*fecha, desplazamiento));
  return true;
}

// The match is by exact text, so a row holding "1/5/2024" is not found for "01/05/2024". The
// pointer goes into `tabla` and lasts only until its rows change.
const Feriado* BuscarFeriado(const TablaFeriados& tabla, const FechaHora& dia) {
  const std::string texto = TextoFecha(dia);
  for (const auto& f : tabla)
    if (!f.FechaTraslado.empty() && f.FechaTraslado == texto) return &f;
  return nullptr;
}

}  // namespace vw
