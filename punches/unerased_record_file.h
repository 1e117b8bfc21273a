#pragma once
// The lines of the record files of punches saved and not yet erased
// (punches/unerased_record.h), as the record and the carrying over of the
// single file of earlier versions (punches/unerased_migration.h) share them.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/entorno.h"
#include "punches/unerased_record.h"

namespace vw {

// The first line of a record file as this version writes it.
inline constexpr std::string_view kCabeceraSinBorrar = "SinBorrar 2";

// Where the lines of a damaged record would mention a clock no more: what
// a single file held that names no clock is kept here, in the records'
// folder, until a clock joins or leaves the list of serials.
inline constexpr std::string_view kArchivoSinBorrarSinReloj = "SinReloj.danado";

// A record that is not whole, with the serial its first line still gives,
// and the line of its clock when a line of it still gives that.
struct DanadoSinBorrar {
  std::string serie;
  std::string linea;
  std::vector<std::string> lineas;  // as they were, its closing line included
};

// What a record file's lines hold.
struct ContenidoSinBorrar {
  std::string cabecera;                      // its first line, as it is
  std::vector<FichadasSinBorrar> registros;  // the whole ones
  std::vector<DanadoSinBorrar> danados;      // the others whose serial can be read
  std::vector<std::string> sinSerie;         // lines of damage that names no clock
  // Records that went from it while their clock may still hold punches of
  // them, not said yet (punches/unerased_loose.h).
  std::vector<SueltoDescartado> descartados;
};
ContenidoSinBorrar InterpretarSinBorrar(const std::vector<std::string>& lineas);

// Damage of a serial's file that names no record of it (lines of no
// record, a record of another serial), as it stays in the file when the
// file is written anew: a damaged record of the serial, of no line.
DanadoSinBorrar DanoDeArchivoSinBorrar(std::string_view serie);

// The lines of a file that holds the record alone.
std::vector<std::string> LineasSinBorrar(const FichadasSinBorrar& registro);
// The lines of a file that holds the whole records and the damaged ones
// (as they were) of a content; its lines that name no clock are not
// written.
std::vector<std::string> LineasSinBorrar(const ContenidoSinBorrar& contenido);

// The record keeps something to go by: punches saved, those the clock may
// still hold, or where a ring read stood. One that keeps none of it only
// has a word to say (AvisoSinBorrar).
bool ConFichadas(const FichadasSinBorrar& registro);

// A serial's file once a single file of an earlier version, found beside
// the folder, brings `anterior`, what it held of that serial: its whole
// records take the place of those that named no line, and stand before
// the records of the serial's clocks as written after them (posterior);
// its damaged ones join the file as they were. Every record that was
// there (`enCarpeta`), and one carried over beside it, says once that an
// earlier version may have read its clock without it.
void TrasArchivoAnterior(ContenidoSinBorrar& enCarpeta, const ContenidoSinBorrar& anterior);

// The clock's file name in the records' folder.
std::string NombreSinBorrar(std::string_view serie);
// The serial a file of the records' folder is of, by its name (by its first
// line for one named by a digest); none for a file that is no record file.
std::optional<std::string> SerieDeArchivoSinBorrar(const std::filesystem::path& ruta);

// Several configured clocks report `serie`, on `lineas`: damage in its file
// that names none of those lines (a damaged record of no line, or of a
// clock's that moved or went, lines that name no clock) cannot be told
// whose, and goes; each of those lines that has no record of its own gets
// a word in its place (AvisoSinBorrar::Indistinto). Whole records stay,
// whatever line they name: what a clock holds tells whose each is. True
// when something went; false when nothing was to go, or the file could not
// be read or written.
bool RepartirSueltosSinBorrar(const Entorno& entorno, std::string_view serie, const std::vector<std::string>& lineas);

// Changes records of the clock's serial's file in place: `cambio` edits the
// file's content and says whether it changed anything. True when nothing
// was to change or the change is on disk.
bool CambiarArchivoSinBorrar(const Entorno& entorno, const RelojSinBorrar& reloj,
                             const std::function<bool(ContenidoSinBorrar&)>& cambio);

// Makes a folder that its owner alone may enter, durably. True when it is
// there.
bool CrearCarpetaSinBorrar(const std::filesystem::path& carpeta);

}  // namespace vw
