#pragma once
// The trace log "Trace.Txt" and the error log "VornWin.Err" of the program
// folder. A log that cannot be opened or written is skipped: logging never
// stops the program, the caller only gets false.
#include <string_view>
#include "platform/entorno.h"

namespace vw {

inline constexpr std::string_view kArchivoTrace = "Trace.Txt";
inline constexpr std::string_view kArchivoErrores = "VornWin.Err";

// Once the trace log passes this many bytes, its oldest lines holding at
// least kRecorteTrace characters (line ends not counted) are dropped before
// the next line is added.
inline constexpr long long kLimiteTrace = 10000;
inline constexpr long long kRecorteTrace = 5000;

// Appends "dd/MM/yyyy HH:nn:ss: " & texto, trimming the log first when it is
// too long (the trimmed log replaces the old one atomically).
bool GrabarTrace(const Entorno& entorno, std::string_view texto);

// Appends "dd/MM/yyyy HH:nn:ss >> Error:" & Str(numero) & " = " &
// description & ", en rutina: " & rutina. Never trimmed.
bool GrabarError(const Entorno& entorno, std::string_view rutina, int numero);
// The same line with a description the caller already has.
bool GrabarError(const Entorno& entorno, std::string_view rutina, int numero,
                 std::string_view descripcion);

}  // namespace vw
