/*
 * Loads a daily file whole, parses its lines and indexes their positions by card. `LecturaDiarios`
 * keeps each result by day, missing and unreadable files included, so a day is not read again
 * during its lifetime.
 */
#include "reports/daily_index.h"

#include <system_error>

#include "platform/text_file.h"
#include "punches/daily_files.h"
#include "reports/period.h"

namespace vw {

const std::vector<int>& ArchivoDiarioLeido::DeTarjeta(const std::string& tarjeta) const {
  // Static, so the returned reference outlives the call.
  static const std::vector<int> ninguna;
  const auto it = porTarjeta.find(tarjeta);
  return it == porTarjeta.end() ? ninguna : it->second;
}

std::filesystem::path RutaDiario(const Entorno& entorno, std::string_view directorioACU, int64_t dia) {
  return ArchivoDiario(entorno, directorioACU, kPrefijoAsistencia, FechaArchivo(dia));
}

ArchivoDiarioLeido LeerArchivoDiario(const std::filesystem::path& ruta) {
  ArchivoDiarioLeido a;
  a.ruta = ruta;
  std::error_code ec;
  if (!std::filesystem::exists(ruta, ec)) return a;
  a.existe = true;
  auto lineas = LeerLineas(ruta);
  if (!lineas) {
    a.legible = false;
    return a;
  }
  a.lineas = std::move(*lineas);
  a.leidas.reserve(a.lineas.size());
  for (size_t i = 0; i < a.lineas.size(); ++i) {
    // Parsed for every line, keeping `leidas` parallel to `lineas`; an unplaceable line is left
    // out of the card index only.
    a.leidas.push_back(LeerLineaDiaria(a.lineas[i]));
    const LineaDiaria& l = a.leidas.back();
    if (l.clase != ClaseLinea::SinFormato) a.porTarjeta[l.tarjeta].push_back(static_cast<int>(i));
  }
  return a;
}

const ArchivoDiarioLeido& LecturaDiarios::Archivo(int64_t dia) {
  const auto it = archivos_.find(dia);
  if (it != archivos_.end()) return it->second;
  ArchivoDiarioLeido a = LeerArchivoDiario(RutaDiario(entorno_, directorioACU_, dia));
  lineasLeidas_ += static_cast<int64_t>(a.lineas.size());
  // Reached on a day's first request only, so repeated requests don't list the path twice.
  if (!a.legible) ilegibles_.push_back(a.ruta);
  // References to `unordered_map` elements survive rehashing, so files handed out earlier stay
  // valid as others are added.
  return archivos_.emplace(dia, std::move(a)).first->second;
}

}  // namespace vw
