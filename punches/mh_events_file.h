#pragma once
// The events file "EvnFile.txt": the events of the MH fingerprint terminals
// that are no punches, appended as each terminal is read and before its
// punches are handed over, so that a session that stops anywhere loses none
// of them. A session that stops before the terminal's erase leaves them in
// the terminal and the next read gets them again, first: those the file
// already holds as this clock's last lines are not written twice.
#include <string>
#include <string_view>
#include <vector>

#include "platform/entorno.h"

namespace vw {

// How many of `eventos` (one terminal's read, in its order, each a line
// with the clock text `campoReloj`) the file's lines `archivo` already end
// with, counting only this clock's lines: the longest run of the first
// events that is the last of this clock's lines.
std::size_t EventosYaEnArchivo(const std::vector<std::string>& archivo, const std::vector<std::string>& eventos,
                               std::string_view campoReloj);

// Appends the terminal's events to the events file. With `anteriorSinBorrar`
// (an earlier session saved this terminal's punches and did not erase it)
// those the file holds already from it are left out. False when the file
// could not be read or written.
bool GuardarEventosMH(const Entorno& entorno, const std::vector<std::string>& eventos, std::string_view campoReloj,
                      bool anteriorSinBorrar);

}  // namespace vw
