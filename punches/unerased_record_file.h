#pragma once
// The lines of the record files of punches saved and not yet erased
// (punches/unerased_record.h), as the record and the carrying over of the
// single file of earlier versions (punches/unerased_migration.h) share them.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "punches/unerased_record.h"

namespace vw {

// Where the lines of a damaged record would mention a clock no more: what
// a single file held that names no clock is kept here, in the records'
// folder, until a clock joins or leaves the list of serials.
inline constexpr std::string_view kArchivoSinBorrarSinReloj = "SinReloj.danado";

// A record that is not whole, with the serial its first line still gives.
struct DanadoSinBorrar {
  std::string serie;
  std::vector<std::string> lineas;  // as they were, its closing line included
};

// What a record file's lines hold.
struct ContenidoSinBorrar {
  std::string cabecera;                      // its first line, as it is
  std::vector<FichadasSinBorrar> registros;  // the whole ones
  std::vector<DanadoSinBorrar> danados;      // the others whose serial can be read
  std::vector<std::string> sinSerie;         // lines of damage that names no clock
};
ContenidoSinBorrar InterpretarSinBorrar(const std::vector<std::string>& lineas);

// The lines of a file that holds the record alone.
std::vector<std::string> LineasSinBorrar(const FichadasSinBorrar& registro);

// The clock's file name in the records' folder.
std::string NombreSinBorrar(std::string_view serie);

// Makes a folder that its owner alone may enter, durably. True when it is
// there.
bool CrearCarpetaSinBorrar(const std::filesystem::path& carpeta);

}  // namespace vw
