#pragma once
// Earlier versions kept every clock's record of punches saved and not yet
// erased in one file, "SinBorrar.dat", which each save read and rewrote
// whole. Its records are carried over to the clocks' own files
// (punches/unerased_record.h), at the program's start and at each session's,
// and before any record is read or written while the file is still there.
//
// Nothing is lost: a whole record is carried over exactly, a damaged one as
// it was into its clock's file (where it is still known for damaged), and
// what names no clock into a file of its own in the folder. A stop in the
// middle leaves the single file as it was: the records go to a new folder
// first, which takes the records' folder's name only when every one of them
// is durably in it, and the single file goes after. A folder that is there
// already takes, from a single file still there, the records of the clocks
// it holds nothing of.
#include "platform/entorno.h"

namespace vw {

// True when no single file is left to carry over (none was there, or it was
// carried over and removed). False when it cannot be read or its records
// could not be written: it stays as it is, and is tried again next time.
bool MigrarSinBorrar(const Entorno& entorno);

}  // namespace vw
