/*
 * Brings the data of an older version into this program in separate steps. PaseDeVersion1 moves
 * two files and parses the others into estado.importacion, deleting none of the parsed ones.
 * AplicarImportacionPendiente later puts those lists into estado.ajustes, saves and rereads the
 * settings file, and then deletes the sources. The settings must already be loaded by then, since
 * lists that look empty there are filled from the import. MoverResguardosAACU is independent and
 * moves the backup files into the ACU folder under the program folder.
 */
#include "app/import_older_versions.h"

#include <system_error>

#include "app/import_file_move.h"
#include "core/settings_file.h"
#include "core/settings_reader.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace fs = std::filesystem;

namespace vw {
namespace {

// The path stays with the lines because the file is deleted much later, after the settings holding
// its data have been verified.
struct ArchivoViejo {
  fs::path ruta;
  std::vector<std::string> lineas;
};

// The older file when it exists in the program folder (any case).
std::optional<ArchivoViejo> Abrir(const Entorno& entorno, std::string_view nombre,
                                  ResultadoImportacion& r) {
  const fs::path ruta = entorno.Archivo(nombre);
  std::error_code ec;
  if (!fs::is_regular_file(ruta, ec)) return std::nullopt;
  auto lineas = LeerLineas(ruta);
  if (!lineas) {
    r.avisos.push_back("No se pudo leer " + std::string(nombre) + "; se deja donde est\xE1.");
    return std::nullopt;
  }
  return ArchivoViejo{ruta, std::move(*lineas)};
}

void Mover(const Entorno& entorno, std::string_view viejo, std::string_view nuevo,
           ResultadoImportacion& r) {
  const fs::path origen = entorno.Archivo(viejo);
  std::error_code ec;
  if (!fs::is_regular_file(origen, ec)) return;
  const auto t = MoverVerificado(origen, entorno.Archivo(nuevo), SiDestinoExiste::ReemplazarSiNoEsMasNuevo);
  if (!t.movido) r.avisos.push_back(t.motivo);
}

// Lines into entries 1, 2, ... of a list; false when some did not fit.
template <int N, int P>
bool EnOrden(const std::vector<std::string>& lineas, ListaFija<N, P>& lista) {
  // P is the index of the first entry filled. Filling stops at the first line that Fijar refuses,
  // and the entries before it stay.
  int n = P;
  for (const auto& linea : lineas) {
    if (!lista.Fijar(n++, linea)) return false;
  }
  return true;
}

void Incompleta(ListasImportadas& imp, const fs::path& ruta, ResultadoImportacion& r) {
  // Borrar looks the path up in this list, which is what keeps a file whose lines didn't all fit.
  imp.fuentesIncompletas.push_back(ruta);
  r.avisos.push_back(ruta.filename().string() +
                     " tiene m\xE1s l\xEDneas de las que caben; se toman las que caben y el "
                     "archivo se conserva.");
}

bool EmpresaVacia(const std::string& e) { return e.empty() || e == kEmpresaVacia; }

bool EmpresasVacias(const ListaFija<100>& t) {
  for (const auto& e : t.Entradas())
    if (!EmpresaVacia(e)) return false;
  return true;
}

// An empty text and the kEmpresaVacia mark count as the same unused entry, so tables that differ
// only in that way are equal.
bool MismasEmpresas(const ListaFija<100>& a, const ListaFija<100>& b) {
  for (int n = 1; n <= 100; ++n) {
    if (EmpresaVacia(a[n]) && EmpresaVacia(b[n])) continue;
    if (a[n] != b[n]) return false;
  }
  return true;
}

// The rest of the program reads the modem commands up to the first empty
// one, and the settings file keeps them without gaps.
ListaFija<10> SinHuecos(const ListaFija<10>& l) {
  ListaFija<10> r;
  for (const auto& e : l.Entradas())
    if (!e.empty()) r.Agregar(e);
  return r;
}

void Borrar(const std::vector<fs::path>& fuentes, const ListasImportadas& imp,
            ResultadoImportacion& r) {
  for (const auto& f : fuentes) {
    bool incompleta = false;
    for (const auto& i : imp.fuentesIncompletas) incompleta = incompleta || i == f;
    if (incompleta) continue;
    std::error_code ec;
    if (!fs::remove(f, ec) || ec)
      r.avisos.push_back(f.filename().string() + " se import\xF3 pero no se pudo borrar.");
  }
}

void Conflicto(const std::vector<fs::path>& fuentes, std::string_view seccion,
               ResultadoImportacion& r) {
  for (const auto& f : fuentes)
    r.avisos.push_back(f.filename().string() + ": " + std::string(seccion) +
                       " ya tiene otras entradas; se conservan y el archivo queda sin importar.");
}

}  // namespace

ResultadoImportacion PaseDeVersion1(EstadoShell& estado, const Entorno& entorno) {
  ResultadoImportacion r;
  auto& imp = estado.importacion;

  Mover(entorno, kArchivoEmpleadoViejo, kArchivoEmpleados00, r);

  if (auto f = Abrir(entorno, kArchivoLiquiPar, r)) {
    ListaFija<100> empresas;
    const std::string l1 = f->lineas.size() > 0 ? f->lineas[0] : "";
    const std::string l2 = f->lineas.size() > 1 ? f->lineas[1] : "";
    empresas.Fijar(1, l1 + "\\" + l2 + "\\" + std::string(kArchivoEmpleados00));
    for (int n = 2; n <= 100; ++n) empresas.Fijar(n, std::string(kEmpresaVacia));
    imp.empresas = empresas;
    imp.fuentesEmpresas.push_back(f->ruta);
  }
  if (auto f = Abrir(entorno, kArchivoEmpresasViejo, r)) {
    // Starts from the list built above, if there is one, so each line replaces the entry of its
    // number and entries past the last line remain. With both files present, both are sources of
    // the one list.
    ListaFija<100> empresas = imp.empresas.value_or(ListaFija<100>{});
    if (!EnOrden(f->lineas, empresas)) Incompleta(imp, f->ruta, r);
    for (int n = 2; n <= 100; ++n)
      if (empresas[n].empty()) empresas.Fijar(n, std::string(kEmpresaVacia));
    imp.empresas = empresas;
    imp.fuentesEmpresas.push_back(f->ruta);
  }
  if (auto f = Abrir(entorno, kArchivoModemViejo, r)) {
    ListaFija<10> modem;
    if (!EnOrden(f->lineas, modem)) Incompleta(imp, f->ruta, r);
    imp.comandosModem = SinHuecos(modem);
    imp.fuentesModem.push_back(f->ruta);
  }
  if (auto f = Abrir(entorno, kArchivoMensajesViejo, r)) {
    ListaFija<15> mensajes;
    if (!EnOrden(f->lineas, mensajes)) Incompleta(imp, f->ruta, r);
    imp.mensajes = mensajes;
    imp.fuentesMensajes.push_back(f->ruta);
  }

  Mover(entorno, kArchivoComedorViejo, kArchivoComedor, r);

  if (auto f = Abrir(entorno, kArchivoCambioCodigosViejo, r)) {
    // The old code in columns 1-2, the new one from column 4; a line that
    // changes nothing gives no pair.
    TablaDeCambios pares;
    bool completa = true;
    for (const auto& linea : f->lineas) {
      const std::string desde = Left(linea, 2), hacia = Mid(linea, 4);
      // For "01 25" the pair is 01 to 25, while "07 07" is skipped. Agregar stands before the &&
      // so that it still runs for later lines after one has been refused.
      if (hacia != desde) completa = pares.Agregar(desde, hacia) && completa;
    }
    if (!completa) Incompleta(imp, f->ruta, r);
    imp.cambioCodigos = pares;
    imp.fuentesCambioCodigos.push_back(f->ruta);
  }
  if (auto f = Abrir(entorno, kArchivoHorariosViejo, r)) {
    ListaFija<1440, 0> horarios;
    bool completa = true;
    // Blank lines are skipped rather than stored, and a refused entry doesn't stop the ones after
    // it from being tried.
    for (const auto& linea : f->lineas)
      if (!linea.empty()) completa = horarios.Agregar(linea) && completa;
    if (!completa) Incompleta(imp, f->ruta, r);
    imp.comunicaciones = horarios;
    imp.fuentesComunicaciones.push_back(f->ruta);
  }
  return r;
}

ResultadoImportacion AplicarImportacionPendiente(EstadoShell& estado, const Entorno& entorno) {
  ResultadoImportacion r;
  // Taken out and reset at once, so a second call finds nothing pending even when this one returns
  // early; the older files are then still on disk for another pass.
  ListasImportadas imp = std::move(estado.importacion);
  estado.importacion = {};
  if (imp.Vacias()) return r;
  auto& v = estado.ajustes;

  // Each list either goes in (the settings hold none of its kind), is
  // already there (an earlier start stopped before deleting the older
  // file), or stays out (the settings hold other entries: current data).
  std::vector<fs::path> borrar;
  // Stays false when the lists were already there or in conflict; then nothing is saved and the
  // deletion goes ahead directly.
  bool hayQueGrabar = false;
  auto tomar = [&](bool vacia, bool igual, const std::vector<fs::path>& fuentes,
                   std::string_view seccion, auto&& poner) {
    if (vacia) {
      poner();
      hayQueGrabar = true;
      borrar.insert(borrar.end(), fuentes.begin(), fuentes.end());
    } else if (igual) {
      borrar.insert(borrar.end(), fuentes.begin(), fuentes.end());
    } else {
      Conflicto(fuentes, seccion, r);
    }
  };
  if (imp.empresas)
    tomar(EmpresasVacias(v.TablaEmpresas), MismasEmpresas(v.TablaEmpresas, *imp.empresas),
          imp.fuentesEmpresas, kSeccionEmpresas, [&] { v.TablaEmpresas = *imp.empresas; });
  // The settings' commands are compacted for the comparison, since the imported ones already are.
  if (imp.comandosModem)
    tomar(v.ComandosModem.Vacia(), SinHuecos(v.ComandosModem) == *imp.comandosModem,
          imp.fuentesModem, kSeccionModemCmnd, [&] { v.ComandosModem = *imp.comandosModem; });
  if (imp.mensajes)
    tomar(v.MensajesReloj.Vacia(), v.MensajesReloj == *imp.mensajes, imp.fuentesMensajes,
          kSeccionMensajes, [&] { v.MensajesReloj = *imp.mensajes; });
  if (imp.cambioCodigos)
    tomar(v.TablaCambioCodigos.Cantidad() == 0, v.TablaCambioCodigos == *imp.cambioCodigos,
          imp.fuentesCambioCodigos, kSeccionChCode,
          [&] { v.TablaCambioCodigos = *imp.cambioCodigos; });
  if (imp.comunicaciones)
    tomar(v.ComunicacionesProgramadas.Vacia(),
          v.ComunicacionesProgramadas == *imp.comunicaciones, imp.fuentesComunicaciones,
          kSeccionComuProg, [&] { v.ComunicacionesProgramadas = *imp.comunicaciones; });

  if (hayQueGrabar) {
    const auto guardado = SaveParametrosIni(estado, entorno);
    if (!guardado.ok) {
      r.avisos.push_back(guardado.motivo + " Los archivos de la versi\xF3n anterior se conservan.");
      return r;
    }
    // The older files go only once the settings file, read back, holds
    // every list that was put in.
    const auto bytes = LeerArchivo(entorno.Archivo(kArchivoAjustes));
    // The copy's lists are emptied before the file is parsed into it, so a list missing from the
    // file shows up as empty instead of matching through the value in memory.
    ValoresAjustes leido = v;
    VaciarListasAjustes(leido);
    if (bytes) LeerContenidoAjustes(DecodificarAjustes(*bytes), leido, entorno.tiempo.Ahora());
    // All five lists are compared, the ones not imported as well. An unreadable file fails at once
    // through the first test.
    const bool verificado = bytes && MismasEmpresas(leido.TablaEmpresas, v.TablaEmpresas) &&
                            SinHuecos(leido.ComandosModem) == SinHuecos(v.ComandosModem) &&
                            leido.MensajesReloj == v.MensajesReloj &&
                            leido.TablaCambioCodigos == v.TablaCambioCodigos &&
                            leido.ComunicacionesProgramadas == v.ComunicacionesProgramadas;
    if (!verificado) {
      r.avisos.push_back(std::string(kArchivoAjustes) +
                         " no qued\xF3 con las listas importadas; los archivos de la versi\xF3n "
                         "anterior se conservan.");
      return r;
    }
  }
  Borrar(borrar, imp, r);
  return r;
}

ResultadoImportacion MoverResguardosAACU(ValoresAjustes& v, const Entorno& entorno) {
  ResultadoImportacion r;
  const std::string propia = entorno.carpeta.string() + "\\ACU\\";
  if (UCase(v.DirectorioACU) == UCase(propia)) return r;

  const fs::path acu = entorno.carpeta / "ACU";
  CrearCarpeta(acu);

  // Stays true when the old folder doesn't exist or EsCarpetaACUPropia accepts it; then no file
  // moves and only the setting changes.
  bool completo = true;
  if (!EsCarpetaACUPropia(v.DirectorioACU, entorno.carpeta)) {
    const fs::path viejo = ResolverNombre(entorno.carpeta, v.DirectorioACU);
    const fs::path canonViejo = RutaCanonica(viejo);
    const fs::path canonPrograma = RutaCanonica(entorno.carpeta);
    std::error_code ec;
    // A folder that holds the program folder would have the program's own
    // files (or anyone's) moved away.
    const auto rel = canonPrograma.lexically_relative(canonViejo);
    // For a program folder C:\P\App, an old folder C:\P gives "App" and C:\P\App itself gives ".",
    // so both count as holding it. C:\Q gives "..\P\App" and another drive gives an empty path, so
    // neither does.
    const bool contienePrograma = !rel.empty() && *rel.begin() != "..";
    if (contienePrograma) {
      completo = false;
      r.avisos.push_back("La carpeta de resguardos " + v.DirectorioACU +
                         " es la carpeta del programa o la contiene; no se mueve nada.");
    } else if (fs::is_directory(viejo, ec)) {
      // Paths are gathered first because moving files during the walk would change the folder
      // being walked. Subfolders aren't entered and stay where they are.
      std::vector<fs::path> archivos;
      for (fs::directory_iterator it(viejo, ec), fin; !ec && it != fin; it.increment(ec)) {
        std::error_code e2;
        if (it->is_regular_file(e2)) archivos.push_back(it->path());
      }
      // The files listed before the error are still moved below, but the setting keeps the old
      // folder.
      if (ec) {
        completo = false;
        r.avisos.push_back("No se pudo recorrer la carpeta de resguardos " + v.DirectorioACU + ".");
      }
      for (const auto& archivo : archivos) {
        // With NoReemplazar, a different file of the same name in ACU is kept and the source
        // stays, which makes the move incomplete.
        const auto t = MoverVerificado(archivo, acu / archivo.filename(), SiDestinoExiste::NoReemplazar);
        if (!t.movido) {
          completo = false;
          r.avisos.push_back(t.motivo);
        }
      }
    }
  }
  // The setting changes only when no step failed, so a partly moved folder stays configured and a
  // later call can try the remaining files.
  if (completo) {
    v.DirectorioACU = "ACU\\";
  } else if (!v.DirectorioACU.empty() && v.DirectorioACU.back() != '\\' &&
             v.DirectorioACU.back() != '/') {
    v.DirectorioACU += '\\';  // file names are appended to it directly
  }
  return r;
}

}  // namespace vw
