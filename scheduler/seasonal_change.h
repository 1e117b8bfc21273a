#pragma once
// The programmed seasonal time change `UsoHorario`: one action character
// and the date "dd/MM/yyyy". At midnight of that date the PC's clock moves
// one hour forward ("+", "x") or back ("-", "/"); with "x" and "/" every
// configured clock is then given the PC's new date and time.
#include <optional>
#include <string>
#include <string_view>

#include "core/texts/tabla_textos.h"
#include "platform/date_time.h"

namespace vw {

struct CambioProgramado {
  char accion = 0;
  bool adelantar = false;       // "+" and "x"
  bool ajustarRelojes = false;  // "x" and "/"
  FechaHora fecha;              // 00:00:00 of the date
};

// Nothing for "" or a value whose date does not read; an action character
// other than the four reads as programmed but changes nothing.
std::optional<CambioProgramado> LeerUsoHorario(std::string_view UsoHorario);

// What "Aplicar" of the window stores: "x" forward with the clocks, "+"
// forward, "/" back with the clocks, "-" back; then the date.
std::string ArmarUsoHorario(bool adelantar, bool ajustarRelojes, const FechaHora& fecha);

// True when a change is due at `ahora`: within the first minute of its
// date. The one-second timer can let the exact second pass on a busy
// machine; a later tick of that minute still applies it, a tick after it
// never does (a change that never happened at midnight is not made in the
// middle of the day).
bool CambioVencido(const CambioProgramado& c, const FechaHora& ahora);

// The PC's new date and time: one hour later or earlier. Nothing for an
// action character that changes nothing.
std::optional<FechaHora> NuevaHoraPC(const CambioProgramado& c, const FechaHora& ahora);

// The clock time command: "1", yyMMdd, the weekday (0 Sunday .. 6
// Saturday) and hhmmss.
std::string ComandoHoraReloj(const FechaHora& f);

// The status line of the window: text 2032, the date, text 2033 and the
// action word (2035 forward, 2036 back); without a change, text 2034.
struct EstadoCambio {
  std::string texto;
  bool programado = false;  // green when programmed, red otherwise
};
EstadoCambio TextoEstadoCambio(const TablaTextos& textos, std::string_view UsoHorario);

// The date the window proposes when nothing is programmed: the coming
// Sunday, a week ahead when today is a Sunday.
FechaHora ProximoDomingo(const FechaHora& hoy);

}  // namespace vw
