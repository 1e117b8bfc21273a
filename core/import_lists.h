#pragma once
// Lists taken from the files of older versions, waiting to be merged into
// the settings: the import reads the older files before the settings file is
// read, and the reading that follows would empty these lists again, so they
// are kept here and merged once the settings file has been read.
#include <filesystem>
#include <optional>
#include <vector>
#include "core/settings_list.h"

namespace vw {

struct ListasImportadas {
  std::optional<ListaFija<100>> empresas;   // "LiquiPar.Txt", "Empresas.dat"
  std::optional<ListaFija<10>> comandosModem;  // "ModemVrn.Ini"
  std::optional<ListaFija<15>> mensajes;    // "Mensajes.msg"
  std::optional<TablaDeCambios> cambioCodigos;  // "ChCode.dat"
  std::optional<ListaFija<1440, 0>> comunicaciones;  // "VornTime.dat"

  // The older file each list came from, deleted once the settings file
  // holds its list; a file whose lines did not all fit is kept.
  std::vector<std::filesystem::path> fuentesEmpresas, fuentesModem, fuentesMensajes,
      fuentesCambioCodigos, fuentesComunicaciones;
  std::vector<std::filesystem::path> fuentesIncompletas;

  bool Vacias() const {
    return !empresas && !comandosModem && !mensajes && !cambioCodigos && !comunicaciones;
  }
};

}  // namespace vw
