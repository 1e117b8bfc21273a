#pragma once
// The few words of the technician consoles that the text table has no slot
// for, in the program's three languages (Windows-1252).
#include <string>

#include "core/texts/tabla_textos.h"
#include "link/clock_in_hand.h"

namespace vw {

// "Borrar fich." on a clock that answered and held no punches.
std::string TextoSinFichadasParaBorrar(int idioma);
// "Borrar fich." whose punches could not all be read and saved: the clock
// kept them.
std::string TextoNoAseguradasParaBorrar(int idioma);

// Why a console sends its clock nothing (MotivoFallo::OtroReloj): no clock
// was read; its record holds another clock now (`registroCambiado`); or
// another clock answers for it on its line (`detalle` names it). The clock
// is to be chosen again.
std::string TextoSinSuReloj(const TablaTextos& t, const RelojEnMano& reloj, bool registroCambiado,
                            const std::string& detalle);

}  // namespace vw
