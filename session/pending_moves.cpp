/*
 * Writes planned moves to a text note and carries them out later. AnotarMudanza takes the digests,
 * LineasMudanza lays them out as lines and EscribirLineas stores them. CumplirMudanzaPendiente
 * reads that file back through LeerMudanza, takes the digests again and hands the moves to
 * MudarLoGuardado. The two halves share only the note file and the line keys, so a change of
 * format has to be made in LineasMudanza and LeerMudanza together.
 */
#include "session/pending_moves.h"

#include <algorithm>
#include <system_error>

#include "core/logs.h"
#include "platform/text_file.h"
#include "punches/unerased_record.h"
#include "session/kept_for_clock.h"

namespace vw {

namespace {

// A line and a location may hold any character a clocks-file field holds,
// a tab among them, but no line break: each stands on a line of its own.
constexpr std::string_view kRelojes = "RELOJES\t";
constexpr std::string_view kCambio = "CAMBIO\t";
constexpr std::string_view kArchivo = "ARCHIVO\t";
constexpr std::string_view kFin = "FIN";

// A file that cannot be read gives an empty digest instead of an error, so one unreadable both
// when noted and when checked compares as unchanged.
std::string Resumen(const std::filesystem::path& ruta) {
  const std::optional<std::string> bytes = LeerArchivo(ruta);
  return bytes ? ResumenBytes(*bytes) : std::string();
}

// The text after `clave` at the start of `linea`.
std::optional<std::string> Tras(const std::string& linea, std::string_view clave) {
  if (linea.rfind(clave, 0) != 0) return std::nullopt;
  return linea.substr(clave.size());
}

}  // namespace

std::vector<std::string> LineasMudanza(const MudanzaAnotada& m) {
  std::vector<std::string> l{std::string(kRelojes) + m.relojes};
  for (const CambioDeLinea& c : m.cambios) {
    // A change takes five lines: this one, then its four texts in the order LeerMudanza takes
    // them. The reader cuts at the first tab, so `serie` must hold none.
    l.push_back(std::string(kCambio) + c.serie + "\t" + (c.ubicacionSola ? "S" : "N"));
    for (const std::string* t : {&c.antes, &c.despues, &c.ubicacionAntes, &c.ubicacionDespues}) l.push_back(*t);
  }
  // The digest stands before the name so that the first tab ends it, and a name with a tab in it
  // survives whole.
  for (const auto& [nombre, resumen] : m.archivos) l.push_back(std::string(kArchivo) + resumen + "\t" + nombre);
  l.emplace_back(kFin);
  return l;
}

std::optional<MudanzaAnotada> LeerMudanza(const std::vector<std::string>& lineas) {
  MudanzaAnotada m;
  if (lineas.empty()) return std::nullopt;
  const auto relojes = Tras(lineas.front(), kRelojes);
  if (!relojes) return std::nullopt;
  m.relojes = *relojes;
  for (size_t i = 1; i < lineas.size(); ++i) {
    const std::string& l = lineas[i];
    // FIN counts only as the very last line. A note cut short runs out of lines without it and is
    // refused below.
    if (l == kFin) return i + 1 == lineas.size() ? std::optional(std::move(m)) : std::nullopt;
    if (const auto cambio = Tras(l, kCambio)) {
      const size_t tab = cambio->find('\t');
      if (tab == std::string::npos || i + 4 >= lineas.size()) return std::nullopt;
      const std::string sola = cambio->substr(tab + 1);
      if (sola != "S" && sola != "N") return std::nullopt;
      m.cambios.push_back({cambio->substr(0, tab), lineas[i + 1], lineas[i + 2], lineas[i + 3], lineas[i + 4],
                           sola == "S"});
      // Steps over the texts, so one that happens to read FIN or start with a key is not parsed as
      // one.
      i += 4;
    } else if (const auto archivo = Tras(l, kArchivo)) {
      const size_t tab = archivo->find('\t');
      if (tab == std::string::npos) return std::nullopt;
      m.archivos.emplace_back(archivo->substr(tab + 1), archivo->substr(0, tab));
    } else {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

bool AnotarMudanza(const Entorno& entorno, const std::vector<CambioDeLinea>& cambios, std::string_view contenido) {
  MudanzaAnotada m{ResumenBytes(contenido), cambios, {}};
  for (std::string& a : ArchivosDeLoGuardado(entorno, cambios)) {
    // Taken before the name is moved from on the next line.
    std::string resumen = Resumen(RutaDeLoGuardado(entorno, a));
    m.archivos.emplace_back(std::move(a), std::move(resumen));
  }
  return EscribirLineas(entorno.Archivo(kArchivoMudanzas), LineasMudanza(m));
}

std::vector<std::string> CumplirMudanzaPendiente(const Entorno& entorno, const std::filesystem::path& archivoRelojes) {
  const auto ruta = entorno.Archivo(kArchivoMudanzas);
  std::error_code ec;
  if (!std::filesystem::exists(ruta, ec)) return {};
  const auto lineas = LeerLineas(ruta);
  const std::optional<MudanzaAnotada> m = lineas ? LeerMudanza(*lineas) : std::nullopt;
  if (!m) {
    GrabarTrace(entorno, std::string(kArchivoMudanzas) + " no se puede leer: queda como est\xE1.");
    return {std::string(kArchivoMudanzas)};
  }
  std::vector<std::string> fallidos;
  if (Resumen(archivoRelojes) == m->relojes) {
    fallidos = MudarLoGuardado(entorno, m->cambios, [&](const std::string& archivo) {
      // A file the note does not list is refused, as is one whose digest has changed.
      const auto a = std::find_if(m->archivos.begin(), m->archivos.end(),
                                  [&](const auto& x) { return x.first == archivo; });
      return a != m->archivos.end() && Resumen(RutaDeLoGuardado(entorno, archivo)) == a->second;
    });
  } else {
    GrabarTrace(entorno, std::string(kArchivoMudanzas) +
                             ": el archivo de relojes no es el que se anot\xF3; lo anotado no se muda.");
  }
  // The note goes even when some files failed: they are returned to the caller, not kept for
  // another try.
  std::filesystem::remove(ruta, ec);
  if (ec) GrabarTrace(entorno, "No se pudo borrar " + std::string(kArchivoMudanzas) + ".");
  return fallidos;
}

}  // namespace vw
