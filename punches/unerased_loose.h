#pragma once
// The records of a serial's file of punches saved and not yet erased whose
// clock is not known (punches/unerased_record.h): loose ones, which the
// clock on the line they named showed it does not hold, or which stood
// beside the record that clock took as its own, and those of a line no
// configured clock has. Such a record skips nothing but punches a clock
// gives first that are its saved ones, so it is kept while its clock may
// come back: a clock taken away for repair with its memory whole, another
// clock of its serial (a loaner) on its line meanwhile, writes none of its
// saved punches again when it is back. But a configured clock of the serial
// that is never reached keeps those made loose by the others from going:
// they are bounded. Those whose clock holds none of their punches go first:
// their clock acknowledged the erase of them and said it held none after
// it. Each one that goes while punches of it may still come back is said,
// with the clock and line that may then write them again, and how many;
// one whose punches cannot come back goes with a trace line alone.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/entorno.h"
#include "punches/unerased_record.h"

namespace vw {

// The most records of no known clock a serial's file keeps.
inline constexpr size_t kSueltosPorSerie = 8;

// How many of the punches a record speaks of its clock may still hold, to
// give again: all of them when no clock acknowledged their erase (it may
// not have been done); after an acknowledged erase, as many as the clock
// said it still held (the last ones, whose acknowledgement it never saw),
// and none when it said it held none, or did not say.
int FichadasQuePuedenVolver(const FichadasSinBorrar& registro);
// Those punches as the record keeps them (the last it keeps), to know them
// by if they come back; none when it keeps none one by one.
std::vector<FichadaQuedada> QuedadasQuePuedenVolver(const FichadasSinBorrar& registro);

// The line the record's clock was on, as far as the record tells it: the
// one it names, or, loose, the one it named then.
const std::string& LineaDeSuReloj(const FichadasSinBorrar& registro);

// Whether the record, in the file of `reloj`'s serial, is no configured
// clock's own: loose, or of no line or a line no configured clock of the
// serial has (a clock known by its serial alone tells the loose ones only).
bool DeNingunReloj(const FichadasSinBorrar& registro, const RelojSinBorrar& reloj);

// Keeps at most kSueltosPorSerie records of no known clock in `registros`
// (a serial's file as it is about to be written) and gives those that go:
// first those none of whose punches can come back (those some clock showed
// it does not hold first), then the oldest. Those at `enEspera` (indices
// into `registros`) count for none and stay: made loose by this very save
// after an acknowledged erase, they wait for the other clocks of their
// serial to show whether one is theirs, which a later save tells (and
// drops them unsaid when none holds their punches).
std::vector<FichadasSinBorrar> AcotarSueltos(std::vector<FichadasSinBorrar>& registros, const RelojSinBorrar& reloj,
                                             const std::vector<size_t>& enEspera = {});

// Changes in place each record of the clock's serial's file that is no
// configured clock's own (DeNingunReloj): whose it is is not known, so what
// may hold for the clock may hold for it. `cambio` says whether it changed
// one. True when nothing was to change or the change is on disk.
bool CambiarSueltosSinBorrar(const Entorno& entorno, const RelojSinBorrar& reloj,
                             const std::function<bool(FichadasSinBorrar&)>& cambio);

// The moment a record becomes loose, as it keeps it (yyyyMMddhhmmss).
std::string MomentoSuelto(const Entorno& entorno);

// The records that went once their file was written: the trace log says
// each. Those whose clock may still hold punches of them the file itself
// keeps, written with the drop, until they are said (DescartesPorDecir).
void AnotarSueltosDescartados(const Entorno& entorno, const RelojSinBorrar& reloj,
                              const std::vector<FichadasSinBorrar>& descartados);

}  // namespace vw
