#pragma once
// What the program keeps for one clock besides its punches (the marks of
// list sends cut short, its lost punches, its parameter backups) is kept
// under the serial the clock reports and its line: its port, speed and
// telephone or address as the clocks file writes them
// (RelojConfigurado::linea), as two clocks may report one serial. A site
// edits a clock's line when it moves the clock, so what a clock left kept
// is found again by one rule, here, that every kind of it follows:
//   - kept under the clock's own line: its own;
//   - under the line of another configured clock that may report the
//     serial: that clock's;
//   - under a line no configured clock has (or under none): the clock's
//     when no other configured clock may report the serial; otherwise it
//     may be this clock's or another's, and each kind acts so that neither
//     loses it, or says it at each session of each clock it may be of.
// Where a clock's move can be told, what is kept under its old line is
// moved to its new one when it is told (CambioDeLinea): the clocks editor
// knows the old and the new line of each clock whose line it changed; a
// clock whose first punches are those a record of punches saved kept under
// a line no configured clock has came from that line. A record of punches
// saved and a parameter backup also keep the location of the clock they
// are of, which tells that clock from another of its serial put on its
// line: the clocks editor tells a clock's new location too.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/clock_tables.h"

namespace vw {

// Whose something kept for a clock's serial under a line is, seen from the
// clock on `linea` (its own line) while the other configured clocks that
// may report the serial are on `otras`.
enum class DeQuienEs {
  DeSuLinea,       // kept under the clock's own line
  SoloConSuSerie,  // under a line no configured clock has, or none, and no other clock may report the serial
  DeOtro,          // under the line of another configured clock that may report the serial
  Incierto,        // under a line no configured clock has, or none, while another may report the serial
  // Under another line, naming the clock by its location, which no other
  // configured clock that may report the serial has: its own, its line
  // edited since (by hand, or the clock deleted and added again).
  DeSuUbicacion,
};
DeQuienEs DeQuienEsLoGuardado(std::string_view guardadoEn, std::string_view linea,
                              const std::vector<std::string>& otras);

// What something kept tells of the clock it was kept for: the line it was
// kept under ("" none) and, when it tells it, that clock's location
// (trimmed; "" not told, as an earlier version kept it).
struct GuardadoPara {
  std::string linea;
  std::string ubicacion = {};
  bool operator==(const GuardadoPara&) const = default;
};

// The clock it is seen from, and the other configured clocks that may
// report its serial: their lines but its own (`otras`), their locations
// whatever their line, and whether one known to report the serial is on
// its very line (a clock put for a while on another's line).
struct RelojYOtros {
  std::string linea;
  std::vector<std::string> otras = {};
  std::string ubicacion = {};
  std::vector<std::string> ubicacionesDeOtras = {};
  bool lineaCompartida = false;
};

// Whose it is when it may tell the location too. A location tells the
// clock wherever its line went, when no other of those clocks has it
// (DeSuLinea on its line, DeSuUbicacion on another); another's location
// tells another's (DeOtro). What tells no location, or one no configured
// clock has, or one two clocks share, is told by its line as above, but
// that two clocks on one line share that line: what names it, and no
// location of its own, may be either's (Incierto).
DeQuienEs DeQuienEsLoGuardado(const GuardadoPara& guardado, const RelojYOtros& reloj);

// A clock of `serie` moved from the line `antes` to the line `despues`:
// what was kept for its serial under `antes` is its own. The same line
// twice: the clock stayed on its line and only its location changed.
// `ubicacionAntes` and `ubicacionDespues`: its location (trimmed) before
// and after, as the clocks editor knows them; a move found from what a
// clock holds tells none. `ubicacionSola`: before the change no other
// configured clock that may report the serial had `ubicacionAntes`, so
// that location named this clock alone, whatever line it was kept under.
struct CambioDeLinea {
  std::string serie;
  std::string antes;
  std::string despues;
  std::string ubicacionAntes = {};
  std::string ubicacionDespues = {};
  bool ubicacionSola = false;
  bool operator==(const CambioDeLinea&) const = default;
};

// The clocks (records 1 to `cantidad` of `despues`) that a record of
// `antes` gave from the same line of the clocks file (lineaEnArchivo),
// with the same serial, on another line or with another location: the
// clocks the operator moved or renamed. A record whose serial is not known
// yet, one the file did not give, or one two records claim, tells nothing.
std::vector<CambioDeLinea> CambiosDeLinea(const TablaRelojes& antes, const TablaRelojes& despues, int cantidad);

// Where the moves of an Aplicar are noted until they are made
// (session/pending_moves.h).
inline constexpr std::string_view kArchivoMudanzas = "MudPend.dat";

// The line something kept for `serie` under `linea` goes to with the
// moves, all made at once (a clock put on the line another left leaves what
// was kept under it to the one that left); nothing when none is of it, or
// when its clock only got another location.
std::optional<std::string> LineaMudada(const std::vector<CambioDeLinea>& cambios, std::string_view serie,
                                       std::string_view linea);

// The move (or new location) that the clock something kept for `serie`
// was kept for went through, the moves all made at once: the one from the
// line it names, under the location it names (under any, when it names
// none); else, when it names a location, the move of the clock that
// location named alone before the moves (CambioDeLinea::ubicacionSola: the
// clock was found by its location on another line). A location two clocks
// of the serial had before tells neither: after one of them took another's
// name and gave it back, the other's things name the location the first
// one leaves, and stay its own. Null when none is its clock's.
const CambioDeLinea* CambioDe(const std::vector<CambioDeLinea>& cambios, std::string_view serie,
                              const GuardadoPara& guardado);

}  // namespace vw
