#pragma once
// The captions of the lists' windows as rows of the caption tables
// (TraducirSusHab, TraducirSusHabNew, TraducirSusHabMul, TraducirEventos,
// TraducirMensajes, TraducirHorarios). Titles that change with the list's
// kind or file are set by the windows themselves.
#include <vector>

#include "app/shell/caption_registry.h"

namespace vw {

inline constexpr const char* kVentanaSusHab = "SusHab";
inline constexpr const char* kVentanaSusHabNew = "SusHabNew";
inline constexpr const char* kVentanaSusHabMul = "SusHabMul";
inline constexpr const char* kVentanaSusHabOcto = "SusHabOcto";
inline constexpr const char* kVentanaEventos = "Eventos";
inline constexpr const char* kVentanaMensajes = "Mensajes";
inline constexpr const char* kVentanaHorarios = "Horarios";

// Registers every window's rows (once).
void RegistrarTitulosListasReloj(RegistroTitulos& registro);

}  // namespace vw
