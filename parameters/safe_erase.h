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
// afterwards. result.borrado: the clock acknowledged the erase. What went
// wrong on the way that a session puts in the failures log (punches kept
// in Perdidas.txt because the punch file could not be written, say) goes
// there too, through cx.servicios.AgregarFalla.
ResultadoEquipo BorrarFichadasComoSesion(ContextoSesion& cx, int indice);

// What the console tells of such an erase: the punches were erased; the
// clock held none (every command answered, nothing to erase); they could
// not all be read and saved, so the clock kept them; or the clock did not
// answer.
enum class DesenlaceBorrado { Borradas, SinFichadas, NoAseguradas, NoResponde };
DesenlaceBorrado Desenlace(const ResultadoEquipo& r);

// The console's words for an erase: the outcome's text, then every warning
// of the dialogue on a line of its own, in the words the session report
// uses ("las fichadas quedaron en Perdidas.txt ..."), so an erase whose
// punches missed their punch file is never told as a plain success.
std::string TextoDelBorrado(const ResultadoEquipo& r, const TablaTextos& textos, int idioma);

}  // namespace vw
