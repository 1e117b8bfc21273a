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
// they are bounded. Those whose clock acknowledged the erase of their
// punches go first: their clock holds none of them but, at most, the last,
// whose acknowledgement it may never have seen. Each one that goes keeping
// a punch is said, with the line of the clock that may then write it
// again; only one that keeps none goes unsaid.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/entorno.h"
#include "punches/unerased_record.h"

namespace vw {

// The most records of no known clock a serial's file keeps.
inline constexpr size_t kSueltosPorSerie = 8;

// Whether the record, in the file of `reloj`'s serial, is no configured
// clock's own: loose, or of no line or a line no configured clock of the
// serial has (a clock known by its serial alone tells the loose ones only).
bool DeNingunReloj(const FichadasSinBorrar& registro, const RelojSinBorrar& reloj);

// Keeps at most kSueltosPorSerie records of no known clock in `registros`
// (a serial's file as it is about to be written) and gives those that go:
// first those whose clock acknowledged the erase of their punches (most
// likely the clock on their line, erased since), then the oldest. Those at
// `enEspera` (indices into `registros`) count for none and stay: made loose
// by this very save after an acknowledged erase, they wait for the other
// clocks of their serial to show whether one is theirs, which a later save
// tells (and drops them unsaid when none holds their punches).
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
// each, and the clock's steps (RelojSinBorrar::conocido) keep for its
// report those whose clock may still hold a punch of them (their erase not
// acknowledged, or acknowledged by a clock that keeps the last punch whose
// acknowledgement it never saw), which it may write again.
void AnotarSueltosDescartados(const Entorno& entorno, const RelojSinBorrar& reloj,
                              const std::vector<FichadasSinBorrar>& descartados);

}  // namespace vw
