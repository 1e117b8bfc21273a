/*
 * Loads, saves and reloads the settings file, using its time and size as a mark to notice changes.
 * A reading fills a copy of the values and replaces those in use only on success, and a failed one
 * blocks saving until a later reading succeeds. FechaIni holds the mark of the last complete
 * reading, marcaGuardada that of the last save and marcaFallida that of the last failed reload,
 * and the reload functions compare them with the file on disk.
 */
#include "core/settings_file.h"

#include <system_error>

#include "core/logs.h"
#include "core/settings_reader.h"
#include "core/settings_writer.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace fs = std::filesystem;

namespace vw {
namespace {

fs::path RutaAjustes(const Entorno& entorno) { return entorno.Archivo(kArchivoAjustes); }

// Reads the file into a copy of the values and puts the copy in place only
// when the whole file was read, unchanged from start to end.
ResultadoLectura LeerArchivoAjustes(EstadoShell& estado, const Entorno& entorno,
                                    const fs::path& ruta) {
  ResultadoLectura r;
  // Marks taken on both sides of the reading show whether another program wrote to the file
  // meanwhile. The byte count is compared as well, to catch a short reading.
  const auto antes = MarcaDe(ruta);
  const auto bytes = LeerArchivo(ruta);
  const auto despues = MarcaDe(ruta);
  if (!antes || !bytes || !despues) {
    r.motivo = "No se pudo leer " + std::string(kArchivoAjustes) + ".";
  } else if (*antes != *despues || bytes->size() != despues->tamano) {
    // The literal is split because the letter a is a hexadecimal digit and would otherwise become
    // part of the \xED escape.
    r.motivo = std::string(kArchivoAjustes) + " cambi\xF3 mientras se le\xED" "a.";
  }
  if (!r.motivo.empty()) {
    estado.ajustes.lecturaFallida = true;
    return r;
  }

  // The copy starts from the values in use, and its lists are emptied first so that entries
  // removed from the file do not linger.
  ValoresAjustes nuevo = estado.ajustes;
  VaciarListasAjustes(nuevo);
  auto lectura = LeerContenidoAjustes(DecodificarAjustes(*bytes), nuevo, entorno.tiempo.Ahora());
  nuevo.FechaIni = *despues;
  nuevo.lecturaFallida = false;
  estado.ajustes = std::move(nuevo);

  // A reading can only turn this on; a file without it leaves the state as it was.
  if (lectura.ejecucionAutomatica) estado.EjecucionAutomatica = true;
  // IdiomaActual follows only when the texts were loaded, so it does not name a language whose
  // texts are missing.
  if (lectura.idioma != kIdiomaNinguno && CargarIdioma(estado.textos, lectura.idioma))
    estado.IdiomaActual = lectura.idioma;
  r.leido = true;
  r.avisos = std::move(lectura.avisos);
  return r;
}

// No file: the defaults of a first start and the language question. The
// chosen language is saved at once, so the file comes into being.
ResultadoLectura PrimerInicio(EstadoShell& estado, const Entorno& entorno,
                              SelectorIdioma& selector) {
  ResultadoLectura r;
  r.primerInicio = true;
  auto& v = estado.ajustes;
  VaciarListasAjustes(v);
  v.conservadas = {};
  // SaveParametrosIni refuses to write while this is set, and the save below has to go through.
  v.lecturaFallida = false;
  v.DirectorioACU = entorno.carpeta.string() + "\\ACU";
  estado.EjecucionAutomatica = false;
  v.ConReloj = false;
  FijarProcesosPorDefecto(v);

  int idioma = selector.ElegirIdioma();
  if (idioma < kIdiomaEspanol || idioma > kIdiomaIngles) idioma = kIdiomaEspanol;
  // What the chooser's button does: load, re-apply the captions, save.
  if (idioma != estado.IdiomaActual) {
    CargarIdioma(estado.textos, idioma);
    estado.IdiomaActual = idioma;
    selector.AplicarIdioma();
    const auto guardado = SaveParametrosIni(estado, entorno);
    if (!guardado.ok) r.avisos.push_back(guardado.motivo);
  }
  CargarIdioma(estado.textos, idioma);
  estado.IdiomaActual = idioma;
  return r;
}

// Fills what is still empty or zero after a start or a successful reload. It must run once the
// language is loaded, because the default for RetencionReportes is taken from estado.textos.
void FinComun(EstadoShell& estado, const Entorno& entorno) {
  auto& v = estado.ajustes;
  if (v.DirectorioACU.empty()) v.DirectorioACU = entorno.carpeta.string() + "\\ACU";
  if (v.RTimerRS == 0) v.RTimerRS = kRTimerRSPorDefecto;
  if (v.RTimerIP == 0) v.RTimerIP = kRTimerIPPorDefecto;
  if (v.RetencionReportes.empty()) v.RetencionReportes = estado.textos[kTextoParaSiempre];
}

}  // namespace

fs::path RutaCanonica(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::weakly_canonical(p, ec);
  // When links cannot be resolved, the plain absolute path is used instead.
  if (ec) c = fs::absolute(p, ec);
  c = c.lexically_normal();
  // A root such as "/" has no relative part and keeps its separator.
  if (c.has_relative_path() && c.filename().empty()) c = c.parent_path();  // "x/" is "x"
  return c;
}

// Both values or nothing: an error in reading either one gives no mark, so callers never compare
// half of one.
std::optional<MarcaArchivo> MarcaDe(const fs::path& archivo) {
  std::error_code ec;
  if (!fs::is_regular_file(archivo, ec)) return std::nullopt;
  MarcaArchivo m;
  m.fecha = fs::last_write_time(archivo, ec);
  if (ec) return std::nullopt;
  m.tamano = fs::file_size(archivo, ec);
  if (ec) return std::nullopt;
  return m;
}

ResultadoLectura LoadParametrosIni(EstadoShell& estado, const Entorno& entorno,
                                   SelectorIdioma& selector) {
  const fs::path ruta = RutaAjustes(entorno);
  std::error_code ec;
  ResultadoLectura r = fs::exists(ruta, ec) ? LeerArchivoAjustes(estado, entorno, ruta)
                                             : PrimerInicio(estado, entorno, selector);
  FinComun(estado, entorno);
  return r;
}

ResultadoGuardado SaveParametrosIni(EstadoShell& estado, const Entorno& entorno) {
  auto& v = estado.ajustes;
  if (v.lecturaFallida)
    return {false, std::string(kArchivoAjustes) +
                       " no pudo leerse; no se reemplaza por valores que no salieron de \xE9l."};
  if (v.MaxIntentos == 0) v.MaxIntentos = kIntentosPorDefecto;
  const auto lineas =
      LineasAjustes(v, estado.IdiomaActual, !EsCarpetaACUPropia(v.DirectorioACU, entorno.carpeta));
  if (!EscribirLineas(RutaAjustes(entorno), lineas))
    return {false, "No se pudo grabar " + std::string(kArchivoAjustes) + "."};
  // Lets RecargarAjustesSiOtroLosCambio recognise the program's own save. If no mark can be taken,
  // that function falls back to the ordinary check.
  v.marcaGuardada = MarcaDe(RutaAjustes(entorno));
  return {true, {}};
}

bool AjustesCambiaron(const ValoresAjustes& v, const Entorno& entorno) {
  const auto marca = MarcaDe(RutaAjustes(entorno));
  if (!marca) return false;
  // Any difference counts, so a file replaced by an older copy is noticed too.
  return !v.FechaIni || *v.FechaIni != *marca;
}

ResultadoRecarga RecargarAjustesSiCambiaron(EstadoShell& estado, const Entorno& entorno) {
  ResultadoRecarga r;
  // The reference stays good across the reading, which assigns new values into this same object.
  auto& v = estado.ajustes;
  const auto marca = MarcaDe(RutaAjustes(entorno));
  // A missing file is not a change: the values in use stay and nothing is traced.
  if (!marca || (v.FechaIni && *v.FechaIni == *marca)) return r;
  r.cambiado = true;
  // A file that keeps failing is tried at every check (its rights may be
  // mended without its time changing) but written to the trace log once.
  const bool yaInformado = v.marcaFallida && *v.marcaFallida == *marca;
  if (!yaInformado) GrabarTrace(entorno, "Recargo INI porque cambi\xF3");
  if (marca->tamano == 0) {
    // An empty file is one being written, or emptied by mistake: the values
    // in use stay, and the next save writes them back whole.
    r.lectura.motivo = std::string(kArchivoAjustes) + " est\xE1 vac\xEDo; se conservan los valores en uso.";
  } else {
    // A failure here sets lecturaFallida, which the empty-file case above does not do.
    r.lectura = LeerArchivoAjustes(estado, entorno, RutaAjustes(entorno));
  }
  if (r.lectura.leido) {
    FinComun(estado, entorno);
    v.marcaFallida.reset();
    return r;
  }
  if (!yaInformado) GrabarTrace(entorno, r.lectura.motivo);
  // With this mark stored, later checks of the same file read it again in silence; a new time or
  // size brings both trace lines back.
  v.marcaFallida = *marca;
  return r;
}

ResultadoRecarga RecargarAjustesSiOtroLosCambio(EstadoShell& estado, const Entorno& entorno) {
  const auto marca = MarcaDe(RutaAjustes(entorno));
  // Only an exact match with the last save skips the check; without a stored mark the ordinary
  // comparison with FechaIni decides.
  if (marca && estado.ajustes.marcaGuardada && *estado.ajustes.marcaGuardada == *marca) return {};
  return RecargarAjustesSiCambiaron(estado, entorno);
}

bool EsCarpetaACUPropia(std::string_view directorioACU, const fs::path& carpeta) {
  if (directorioACU.empty()) return true;
  // Both sides are made canonical, so a link or a trailing separator does not make the program's
  // own folder look like another.
  return RutaCanonica(ResolverNombre(carpeta, directorioACU)) == RutaCanonica(carpeta / "ACU");
}

}  // namespace vw
