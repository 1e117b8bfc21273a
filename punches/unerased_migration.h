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
// is durably in it, and the single file goes after. Each start removes the
// single file, so one found beside a folder that is there already was
// written after the folder's records (an earlier version run since), or is
// what a stop between the folder and the file's removal left (the folder's
// copy then the same record, or older): its records take the place of
// those of their serials (punches/unerased_record_file.h,
// TrasArchivoAnterior), and every record the folder held, which that
// version may not have known, says once at its clock's next read that its
// punches may have been written twice.
#include "platform/entorno.h"

namespace vw {

// True when no single file is left to carry over (none was there, or it was
// carried over and removed). False when it cannot be read or its records
// could not be written: it stays as it is, and is tried again next time.
bool MigrarSinBorrar(const Entorno& entorno);

}  // namespace vw
