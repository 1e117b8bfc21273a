/*
 * Moves what is stored under a clock's serial, line and location when those change, and reports
 * lost punches whose clock cannot be told. An edit of the clocks passes through MudarLoGuardado,
 * which moves the files kept by line and then the punch records of each serial. A capture that
 * finds a clock's earlier line uses only the first half of that path. Moves that fail come back as
 * file names, so the caller can tell what stayed where it was.
 */
#include "session/kept_for_clock.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/logs.h"
#include "lists/pending_sends.h"
#include "platform/log_text.h"
#include "platform/runtime.h"
#include "punches/capture_files.h"
#include "punches/punch_output.h"
#include "punches/unerased_migration.h"
#include "punches/unerased_record.h"
#include "session/parameter_backups.h"

namespace vw {

namespace {

// The error_code form does not throw: a path that cannot be examined counts as absent.
bool Existe(const std::filesystem::path& ruta) {
  std::error_code ec;
  return std::filesystem::exists(ruta, ec);
}

// Each serial once, in order of first appearance, so that work done per serial is not repeated
// when several clocks share one.
std::vector<std::string> Series(const std::vector<CambioDeLinea>& cambios) {
  std::vector<std::string> series;
  for (const CambioDeLinea& c : cambios)
    if (std::find(series.begin(), series.end(), c.serie) == series.end()) series.push_back(c.serie);
  return series;
}

// What is kept under a line (list marks, lost punches, parameter backups)
// goes to the new line of each moved clock; a parameter backup, which
// names its clock's location too, to its new location.
std::vector<std::string> MudarBajoLinea(const Entorno& entorno, const std::vector<CambioDeLinea>& todos,
                                        const Mudable& mudable = {}) {
  // An unset `mudable` accepts every file. A file it refuses is skipped and is not reported as
  // failed.
  const auto puede = [&](std::string_view archivo) { return !mudable || mudable(std::string(archivo)); };
  // The backups get the full list, before it is narrowed to line changes, because a change of
  // location alone also concerns them.
  std::vector<std::string> fallidos = MudarRespaldos(entorno, todos, mudable);
  // A clock that only got another location leaves the rest where it is.
  std::vector<CambioDeLinea> cambios;
  for (const CambioDeLinea& c : todos)
    if (c.antes != c.despues) cambios.push_back(c);
  if (cambios.empty()) return fallidos;
  if (puede(kArchivoEnviosPendientes) && !MudarMarcas(entorno, cambios))
    fallidos.push_back(kArchivoEnviosPendientes);
  if (puede(kArchivoPerdidas) && !MudarPerdidas(entorno, cambios)) fallidos.emplace_back(kArchivoPerdidas);
  for (const CambioDeLinea& c : cambios)
    GrabarTrace(entorno, "Reloj " + TextoDeLog(c.serie) + ": lo guardado bajo la l\xEDnea " + TextoDeLog(c.antes) +
                             " pasa a su l\xEDnea " + TextoDeLog(c.despues));
  return fallidos;
}

}  // namespace

std::vector<std::string> MudarLoGuardado(const Entorno& entorno, const std::vector<CambioDeLinea>& cambios,
                                         const Mudable& mudable) {
  if (cambios.empty()) return {};
  std::vector<std::string> fallidos = MudarBajoLinea(entorno, cambios, mudable);
  for (const std::string& serie : Series(cambios)) {
    if (mudable && !mudable(ArchivoSinBorrar(serie))) continue;
    std::vector<CambioDeLinea> suyos;
    for (const CambioDeLinea& c : cambios)
      if (c.serie == serie) suyos.push_back(c);
    for (std::string& f : MudarSinBorrar(entorno, suyos)) fallidos.push_back(std::move(f));
  }
  for (const CambioDeLinea& c : cambios)
    if (c.ubicacionAntes != c.ubicacionDespues)
      GrabarTrace(entorno, "Reloj " + TextoDeLog(c.serie) + ": lo guardado a nombre de " + TextoDeLog(c.ubicacionAntes) +
                               " pasa a su nombre nuevo, " + TextoDeLog(c.ubicacionDespues));
  return fallidos;
}

std::filesystem::path RutaDeLoGuardado(const Entorno& entorno, const std::string& archivo) {
  // The marks and the lost punches are found as their owners find them;
  // backups and records of punches saved are named exactly.
  if (archivo == kArchivoEnviosPendientes || archivo == kArchivoPerdidas) return entorno.Archivo(archivo);
  return entorno.carpeta / archivo;
}

std::vector<std::string> ArchivosDeLoGuardado(const Entorno& entorno, const std::vector<CambioDeLinea>& cambios) {
  // A single record file an earlier version left is carried over first, as
  // the move would.
  MigrarSinBorrar(entorno);
  std::vector<std::string> archivos;
  // Lists a file only if it is there, looking where RutaDeLoGuardado places it.
  const auto agregar = [&](const std::string& a) {
    if (Existe(RutaDeLoGuardado(entorno, a))) archivos.push_back(a);
  };
  for (const std::string& serie : Series(cambios)) {
    for (const std::string& r : RespaldosDeSerie(entorno, serie)) archivos.push_back(r);
    agregar(ArchivoSinBorrar(serie));
  }
  // These two files are shared by all serials, so they are added once, after the loop.
  agregar(kArchivoEnviosPendientes);
  agregar(std::string(kArchivoPerdidas));
  return archivos;
}

void TrasCapturaDeOtraLinea(DialogoReloj& d, const ResultadoCaptura& r) {
  if (r.vinoDeLinea.empty()) return;
  const RelojSinBorrar reloj = d.SinBorrar();
  // Without a current line there is nowhere to move things to.
  if (reloj.linea.empty()) return;
  // The change is built from the serial, the line the clock came from and its present line. No
  // filter is passed, so every file may be rewritten; a failure is only traced and does not stop
  // the dialogue here.
  for (const std::string& f : MudarBajoLinea(d.e().entorno, {{Trim(reloj.serie), r.vinoDeLinea, reloj.linea}}))
    GrabarTrace(d.e().entorno, "Reloj " + TextoDeLog(reloj.serie) + ": no se pudo reescribir " + TextoDeLog(f) +
                                   "; lo que guarda de la l\xEDnea " + TextoDeLog(r.vinoDeLinea) + " queda en ella");
}

void AvisarPerdidasSinDueno(DialogoReloj& d) {
  // The exchange takes the capture's finding and leaves the field unset, so a later call cannot
  // report it again. An empty list differs from an unset one: it means the capture looked and
  // found none, so the file is not read again.
  std::optional<std::vector<PerdidasDeOtraLinea>> sinDueno = std::exchange(d.perdidasSinDueno, std::nullopt);
  if (!sinDueno) sinDueno = PerdidasSinDueno(d.e().entorno, d.SinBorrar());
  for (const PerdidasDeOtraLinea& p : *sinDueno)
    Avisar(d, NotaReloj(d, Nota::PerdidasSinDueno, false, std::to_string(p.lineas), TextoDeLog(p.linea)));
}

}  // namespace vw
