#pragma once
// Erasing a clock's punches from the technician consoles: never a bare
// erase command. The clock goes through the session's own dialogue with
// only its download and erase steps: its punches are read, made safe
// (history, punch file or lost-punch file, daily files) and only then is
// the clock erased; a read that is short or failed erases nothing.
#include "session/clock_dialogue.h"

namespace vw {

// The dialogue over `cx` for clock record `indice`, with the download and
// erase steps alone (no settings, no time setting). The line is closed
// afterwards. result.borrado: the clock acknowledged the erase. What a
// session puts in the failures log goes there too, in the same words,
// through cx.servicios.AgregarFalla: the line of a clock that failed, with
// its reason (punches neither the punch file nor Perdidas.txt took, a read
// cut short, an erase not acknowledged), and the warnings that belong
// there (punches kept in Perdidas.txt because the punch file could not be
// written, say).
ResultadoEquipo BorrarFichadasComoSesion(ContextoSesion& cx, int indice);

// What the console tells of such an erase: the punches were erased; the
// clock held none (every command answered, nothing to erase); they could
// not all be read and saved, so the clock kept them; the clock did not
// answer; or the dialogue stopped for a reason of its own before it read
// anything (the clock's options cannot be read, say).
enum class DesenlaceBorrado { Borradas, SinFichadas, NoAseguradas, NoResponde, Fallido };
DesenlaceBorrado Desenlace(const ResultadoEquipo& r);

// The console's words for an erase: the outcome's text, the reason the
// dialogue failed, then every warning of the dialogue on a line of its
// own, in the words the session report uses ("Falla: ...", "las fichadas
// quedaron en Perdidas.txt ..."), so an erase whose punches missed their
// punch file is never told as a plain success, nor a refusal as a clock
// that does not answer.
std::string TextoDelBorrado(const ResultadoEquipo& r, const TablaTextos& textos, int idioma);

}  // namespace vw
