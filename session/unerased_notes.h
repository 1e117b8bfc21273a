#pragma once
// What the report and the failures log say of a clock's record of punches
// saved and not yet erased (punches/unerased_record.h) after its capture:
// when the record could not be used, or does not match the clock, the
// punches an earlier session saved may now be written twice, and why; when
// it could not be written, a stop before the erase may write them twice.
#include "punches/capture_safekeeping.h"
#include "session/clock_dialogue_values.h"

namespace vw {

// Adds the warnings the capture's result calls for, each once per dialogue.
void AvisarRegistroSinBorrar(DialogoReloj& d, const ResultadoCaptura& r);

// Says each record of no known clock dropped from the clock's serial's file
// while its clock may still hold punches of it (punches/unerased_loose.h),
// by this clock's steps or a session stopped before it said them: once, in
// the report and, under the clock the record was of, in the failures log,
// which the dialogue writes itself before the file forgets the drop (a
// line a stopped session left there is not written again). So too, under
// this clock, each drop whose punches came back at it and were written
// again (SueltoDescartado::vuelta), by this dialogue's capture or one a
// stop cut short.
void AvisarSueltosDescartados(DialogoReloj& d);

}  // namespace vw
