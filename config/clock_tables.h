#pragma once
// The two clock tables: the working copy the clocks editor changes and the
// saved copy everything else reads, with the count of records in use and the
// clock device operations work on.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "config/clock_record.h"

namespace vw {

// Records 1 to 500; record 0 exists and is never used.
inline constexpr int kMaxRelojes = 500;

class TablaRelojes {
 public:
  TablaRelojes() : registros_(kMaxRelojes + 1) {}
  // Index 0 to 500; any other index is a fault of the caller.
  ConfiguracionReloj& operator[](int i) { return registros_.at(static_cast<size_t>(i)); }
  const ConfiguracionReloj& operator[](int i) const { return registros_.at(static_cast<size_t>(i)); }
  static bool IndiceValido(int i) { return i >= 1 && i <= kMaxRelojes; }
  void Vaciar();
  // Records 1..500 whose serial is not empty.
  int EnUso() const;
  bool operator==(const TablaRelojes&) const = default;

 private:
  std::vector<ConfiguracionReloj> registros_;
};

struct EstadoConfiguracion {
  TablaRelojes Configuracion;         // working copy
  TablaRelojes ConfiguracionArchivo;  // saved copy
  // Records in use. After every commit, revert and reading, records 1 to
  // CantConfig of both tables are the same, none is free, and every record
  // after them is empty.
  int CantConfig = 0;
  int RelojActual = 0;  // 1..500, 0 none
  std::filesystem::path ArchivoConfiguracion;  // the clocks file, "VornW.cfg" of the program folder

  // Lines of the clocks file past the 500th clock: the table cannot hold
  // them, so they are kept as they were and written back after the table.
  std::vector<std::string> LineasExcedentes;
  // Lines of the clocks file that give no clock (comments, empty lines,
  // lines without a serial, garbage another program left): kept as they
  // were and written back where they stood, in front of the clock line
  // that followed them in the file; when that clock is gone, in front of
  // the next one still there, and those after the last clock line stay at
  // the end.
  struct LineaSinReloj {
    int antesDe = 0;  // ConfiguracionReloj::lineaEnArchivo of the clock line after it; kAlFinal: none
    std::string linea;
  };
  static constexpr int kAlFinal = kMaxRelojes + 1;
  std::vector<LineaSinReloj> LineasSinReloj;
  // The saved table as the file holds it (last read or written): the file
  // is rewritten only when the saved table differs from it, so an edit made
  // to the file outside the program survives a run that changed nothing.
  TablaRelojes TablaEnArchivo;
  // The clocks file exists but could not be read: the tables do not show it,
  // so the writer must not replace or delete it.
  bool ArchivoIlegible = false;
  // The file's bytes as the program last read or wrote them (nothing when
  // there was no file): a save from the editor tells from them whether
  // someone else rewrote the file meanwhile.
  std::optional<std::string> ContenidoEnArchivo;
  // Counts every reading of the file into the tables, so that a window
  // showing the working copy sees that it was replaced under it.
  int Lecturas = 0;
};

// Commit: working copy to saved copy. Revert: saved copy to working copy.
// Records with an empty serial are squeezed out of both tables, the others
// keep their order; CantConfig becomes the number of records kept.
void ConfirmarConfiguraciones(EstadoConfiguracion& estado);
void RevertirConfiguraciones(EstadoConfiguracion& estado);

}  // namespace vw
