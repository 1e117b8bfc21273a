#pragma once
// The saved clock table everything reads (the clocks editor edits a copy of
// its own and commits it here), with the count of records in use, the clock
// device operations work on, and what the program knows of the clocks file.
#include <filesystem>
#include <map>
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
  // The saved table: the records as last read from the file or last
  // committed. Sessions, the link and every window read it; only its own
  // writers change it (a reading, the editor's commit, what a session
  // learns of the clock it holds), never by an index into an editor's copy.
  TablaRelojes ConfiguracionArchivo;
  // Records in use of the saved table: records 1 to CantConfig, none free,
  // every record after them empty.
  int CantConfig = 0;
  int RelojActual = 0;  // 1..500, 0 none
  std::filesystem::path ArchivoConfiguracion;  // the clocks file, "VornW.cfg" of the program folder

  // The last identity handed out (ConfiguracionReloj::id).
  int UltimoId = 0;
  int NuevoId() { return ++UltimoId; }
  // Every record in use of the saved table has an identity.
  void AsegurarIds();
  // The record of the saved table with this identity (0: none).
  int IndiceDeId(int id) const;

  // The personnel-search percentage and the minutes between punches a
  // clock's own parameter block held when a connection read it, per the
  // identity of its saved record. They are the clock's values, not the
  // operator's: the session sends the saved ones to the clock, so they
  // never go into the saved table. An open clocks editor takes them into
  // its copy of a record the operator left alone, to be saved by its
  // Aplicar; it consumes them.
  struct ValoresDelReloj {
    std::string cacheo;
    std::string tmef;
  };
  std::map<int, ValoresDelReloj> LeidosDelReloj;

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
  // to the file outside the program survives a run that changed nothing;
  // a new reading keeps the identities of the lines it finds here.
  TablaRelojes TablaEnArchivo;
  // The clocks file exists but could not be read: the tables do not show it,
  // so the writer must not replace or delete it.
  bool ArchivoIlegible = false;
  // The file's bytes as the program last read or wrote them (nothing when
  // there was no file): a save from the editor tells from them whether
  // someone else rewrote the file meanwhile.
  std::optional<std::string> ContenidoEnArchivo;
};

// Moves the records in use to the front of the table, in order, and empties
// the rest. Returns how many there are.
int CompactarTabla(TablaRelojes& tabla);

// Commit: an editor's table becomes the saved one. Records with an empty
// serial are squeezed out, the others keep their order; CantConfig becomes
// the number of records kept. A record keeps its identity (one without gets
// a new one) and, when the saved table had it, its place among the file's
// lines.
void ConfirmarConfiguraciones(EstadoConfiguracion& estado, const TablaRelojes& trabajo);

}  // namespace vw
