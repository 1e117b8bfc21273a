#include "punches/unerased_migration.h"

#include <map>
#include <optional>
#include <system_error>
#include <utility>

#include "core/logs.h"
#include "platform/file_write.h"
#include "platform/text_file.h"
#include "punches/unerased_record.h"
#include "punches/unerased_record_file.h"

namespace vw {

namespace {

// What the single file held, each piece as the file it becomes.
struct Pieza {
  std::string nombre;
  std::vector<std::string> lineas;
};

std::vector<Pieza> Piezas(const ContenidoSinBorrar& c) {
  std::vector<Pieza> piezas;
  // The whole records first: a clock's whole record is the one its reads
  // used, whatever else of it is damaged.
  for (const FichadasSinBorrar& r : c.registros) piezas.push_back({NombreSinBorrar(r.serie), LineasSinBorrar(r)});
  // A damaged record under the first line of the file it was in, so that
  // it is read as it was: damaged.
  for (const DanadoSinBorrar& d : c.danados) {
    Pieza p{NombreSinBorrar(d.serie), {c.cabecera}};
    p.lineas.insert(p.lineas.end(), d.lineas.begin(), d.lineas.end());
    piezas.push_back(std::move(p));
  }
  if (!c.sinSerie.empty()) piezas.push_back({std::string(kArchivoSinBorrarSinReloj), c.sinSerie});
  return piezas;
}

// Each piece in the new folder. How many were written; -1 when one could
// not be.
int Llevar(const std::filesystem::path& carpeta, const std::vector<Pieza>& piezas) {
  int llevadas = 0;
  for (const Pieza& p : piezas) {
    const auto ruta = carpeta / p.nombre;
    std::error_code ec;
    if (std::filesystem::exists(ruta, ec) || ec) continue;
    if (!EscribirLineasSecretas(ruta, p.lineas)) return -1;
    ++llevadas;
  }
  return llevadas;
}

// What the single file holds of each serial.
std::map<std::string, ContenidoSinBorrar> PorSerie(const ContenidoSinBorrar& c) {
  std::map<std::string, ContenidoSinBorrar> r;
  for (const FichadasSinBorrar& f : c.registros) r[f.serie].registros.push_back(f);
  for (const DanadoSinBorrar& d : c.danados) r[d.serie].danados.push_back(d);
  return r;
}

// The folder is there: each program start removes the single file once it
// is carried over, so this one was written after the folder's files (by
// an earlier version run since), or is what a stopped carrying over left
// (the folder's copy then the same record, or older). Either way its
// records take the place of those of their serials, and every record the
// folder held says once that its clock's saved punches may have been
// written again. A file that cannot be read is left as it is (it says so
// itself). How many files were written; -1 when one could not be.
int LlevarEnSuLugar(const std::filesystem::path& carpeta, const ContenidoSinBorrar& c) {
  std::map<std::string, ContenidoSinBorrar> porSerie = PorSerie(c);
  int escritas = 0;
  // The files as they are before any is written anew.
  std::vector<std::pair<std::filesystem::path, std::string>> archivos;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(carpeta, ec))
    if (std::optional<std::string> serie = SerieDeArchivoSinBorrar(e.path()))
      archivos.emplace_back(e.path(), std::move(*serie));
  if (ec) return -1;
  for (const auto& [ruta, serie] : archivos) {
    const auto suyo = porSerie.find(serie);
    ContenidoSinBorrar anterior;
    if (suyo != porSerie.end()) {
      anterior = std::move(suyo->second);
      porSerie.erase(suyo);
    }
    const auto lineas = LeerLineas(ruta);
    if (!lineas) continue;
    ContenidoSinBorrar enCarpeta = InterpretarSinBorrar(*lineas);
    if (!enCarpeta.sinSerie.empty()) {
      enCarpeta.sinSerie.clear();
      enCarpeta.danados.push_back(DanoDeArchivoSinBorrar(serie));
    }
    TrasArchivoAnterior(enCarpeta, anterior);
    const std::vector<std::string> nuevas = LineasSinBorrar(enCarpeta);
    if (nuevas == *lineas) continue;
    if (!EscribirLineasSecretas(ruta, nuevas)) return -1;
    ++escritas;
  }
  // The serials the folder held nothing of.
  ContenidoSinBorrar resto;
  for (const auto& [serie, suyo] : porSerie) {
    resto.registros.insert(resto.registros.end(), suyo.registros.begin(), suyo.registros.end());
    resto.danados.insert(resto.danados.end(), suyo.danados.begin(), suyo.danados.end());
  }
  resto.cabecera = c.cabecera;
  resto.sinSerie = c.sinSerie;
  const int nuevas = Llevar(carpeta, Piezas(resto));
  return nuevas < 0 ? -1 : escritas + nuevas;
}

}  // namespace

bool MigrarSinBorrar(const Entorno& entorno) {
  const auto anterior = entorno.Archivo(kArchivoSinBorrarAnterior);
  std::error_code ec;
  if (!std::filesystem::exists(anterior, ec) && !ec) return true;
  // One that cannot be read stays: each clock that may have had a record
  // in it is told so (ConsultarSinBorrar).
  const auto lineas = LeerLineas(anterior);
  if (!lineas) return false;
  const ContenidoSinBorrar contenido = InterpretarSinBorrar(*lineas);
  const std::vector<Pieza> piezas = Piezas(contenido);

  const auto carpeta = entorno.carpeta / std::string(kCarpetaSinBorrar);
  const bool enSuLugar = std::filesystem::is_directory(carpeta, ec);
  const auto destino = enSuLugar ? carpeta : entorno.carpeta / (std::string(kCarpetaSinBorrar) + ".nueva");
  if (!enSuLugar) {
    // What a stopped run left of a new folder is made again from the start.
    std::filesystem::remove_all(destino, ec);
    if (!CrearCarpetaSinBorrar(destino)) return false;
  }
  const int llevadas = enSuLugar ? LlevarEnSuLugar(carpeta, contenido) : Llevar(destino, piezas);
  if (llevadas < 0) return false;
  if (!enSuLugar) {
    std::filesystem::rename(destino, carpeta, ec);
    if (ec || !SincronizarCarpeta(entorno.carpeta)) return false;
  }
  if (!std::filesystem::remove(anterior, ec) || !SincronizarCarpeta(CarpetaDe(anterior))) return false;
  GrabarTrace(entorno, std::string(kArchivoSinBorrarAnterior) + " pasado a la carpeta " +
                           std::string(kCarpetaSinBorrar) + ": " + std::to_string(contenido.registros.size()) +
                           " registros enteros, " + std::to_string(contenido.danados.size()) + " da\xF1" "ados" +
                           (contenido.sinSerie.empty() ? std::string() : ", y da\xF1os que no nombran reloj") +
                           " (" + std::to_string(llevadas) + " archivos escritos)");
  return true;
}

}  // namespace vw
