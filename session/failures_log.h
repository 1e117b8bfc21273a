#pragma once
// The failures log: one entry per failure a session noticed that the
// operator should look at (a clock that did not answer, a memory dump to
// send), each with a mark telling whether the operator has seen it. The
// entries live in "FaultLog.log" and, while the program runs, in the grid
// of the window `FrmFallas`; this is that grid as plain data.
//
// An entry that a session adds reaches the file at once (appended, all or
// nothing), so a crash or an exit without "Aceptar" never loses it. The
// operator's own marks and purges still reach the file only at "Aceptar",
// which rewrites it whole: the file keeps what was last accepted plus every
// entry added since.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date_time.h"
#include "platform/entorno.h"

namespace vw {

inline constexpr std::string_view kArchivoRegistroFallas = "FaultLog.log";

// Captions of the button `Anteriores`: the view a click gives.
inline constexpr std::string_view kAnterioresTodas = "Todas";
inline constexpr std::string_view kAnterioresSoloSinVer = "Solo sin ver";

// One row of the grid. Column 0 date, 1 time, 2 text, 3 seen mark, 4 sort key.
struct FilaFalla {
  std::string fecha;   // file characters 1 to 10, "dd/MM/yyyy"
  std::string hora;    // characters 12 to 16, "hh:mm"
  std::string motivo;  // characters 20 on
  std::string visto;   // character 11: "X", a blank, or "" once the operator cleared it
  std::string clave;   // yyyyMMddhhmm from characters 7-10, 4-5, 1-2, 12-13, 15-16
  bool oculta = false; // height 0

  bool Vacia() const { return fecha.empty(); }
};

// The grid's cells for one line of the file (parts beyond its length empty).
FilaFalla FilaDeLinea(std::string_view linea);
// The file's line for one row: date, the seen character ("X" or a blank),
// time, " : ", text.
std::string LineaDeFila(const FilaFalla& fila);

class RegistroFallas {
 public:
  explicit RegistroFallas(std::filesystem::path archivo);

  // Load: the grid emptied to its free row, every line of the file added,
  // rows marked seen hidden, rows sorted oldest first. A missing file gives
  // the free row only.
  void Cargar();
  bool Cargado() const { return cargado_; }

  // `AgregarFalla`: one entry at the bottom (in the free row when the last
  // row's date is empty) and appended to the file (created when missing).
  // The log is loaded first when it was not. False when the file could not
  // be written: the entry stays in the grid and reaches the file with the
  // next entry appended, or at the next save.
  bool AgregarFalla(std::string_view linea);

  // A click on column 3 of an entry row (0-based among the entry rows):
  // "X" becomes empty, anything else "X". The row stays visible.
  void AlternarVisto(size_t fila);

  // `Anteriores`: with caption "Solo sin ver" hide the seen rows and show
  // "Todas"; otherwise show every row and "Solo sin ver".
  void Anteriores();
  const std::string& TextoAnteriores() const { return textoAnteriores_; }
  // Each activation of the window puts "Todas" back.
  void ReiniciarTextoAnteriores() { textoAnteriores_ = std::string(kAnterioresTodas); }

  // The date `Depurar` proposes: 30 days before today.
  static FechaHora FechaDepurar(const FechaHora& hoy);
  // A date later than today changes nothing.
  static bool DepuracionPermitida(const FechaHora& elegida, const FechaHora& hoy);
  // Removes every entry row dated (yyyyMMdd of its key) before `desde`.
  // The grid keeps one row: when every row went, an empty one stands for
  // the free row. Returns the number removed.
  size_t Depurar(const FechaHora& desde);

  // `Aceptar` (and the automatic save): the file rewritten from the grid,
  // rows with an empty date left out. False when it could not be written.
  bool Grabar();

  // Rows of the grid below the header; never empty (the free row).
  const std::vector<FilaFalla>& Filas() const { return filas_; }
  // The lines a save writes: one per entry row of the grid.
  std::vector<std::string> LineasGrid() const;

 private:
  std::filesystem::path archivo_;
  std::vector<FilaFalla> filas_;
  // Entries added since the last load or save whose append failed: they go
  // to the file before the next entry.
  std::vector<std::string> sinGrabar_;
  std::string textoAnteriores_;
  bool cargado_ = false;
};

}  // namespace vw
