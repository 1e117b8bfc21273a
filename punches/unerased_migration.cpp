#include "punches/unerased_migration.h"

#include <system_error>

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

// Each piece in the folder, unless the folder holds one of that name
// already. How many were written; -1 when one could not be.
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
  const int llevadas = Llevar(destino, piezas);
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
                           " (" + std::to_string(llevadas) + " archivos nuevos)");
  return true;
}

}  // namespace vw
