#pragma once
// The communication monitor "mntrcomm.txt": one line per thing that crossed
// the link (frames, acknowledgements, answers, modem talk, line events), for
// a technician. Written only while the monitor switch is on.
#include <string>
#include <string_view>
#include "core/texts/tabla_textos.h"
#include "platform/date_time.h"
#include "platform/entorno.h"

namespace vw {

inline constexpr std::string_view kArchivoMonitor = "mntrcomm.txt";

// Direction of a monitor line.
inline constexpr int kMonitorSalida = 0;   // PC to clock
inline constexpr int kMonitorEntrada = 1;  // clock to PC
inline constexpr int kMonitorLinea = 9;    // line events (open, close, DTR)

// Bytes below 32 or above 126 as "<" hex ">" (texts 197 and 198), the rest
// as they are: the frame of "A" to 00123 reads <2>S00123A<3>#.
std::string EscaparMonitor(const TablaTextos& textos, std::string_view datos);

// "dd/MM/yy hh:mm:ss", the direction (texts 200, 201, 202) and the escaped
// data. Empty for an unknown direction.
std::string LineaMonitor(const TablaTextos& textos, const FechaHora& cuando, std::string_view datos,
                         int sentido);

// Appends the line (and closes the file, so it is whole after every call).
// Does nothing with the switch off or an unknown direction. False only when
// the file could not be written.
bool GrabarMonitorComm(const Entorno& entorno, const TablaTextos& textos, bool monitorComm,
                       std::string_view datos, int sentido);

}  // namespace vw
