#pragma once
// The scheduler's program-wide state: the next capture as the main window
// shows it, and what the timers remember between their ticks.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/date_time.h"

namespace vw {

struct EstadoPlanificador {
  std::string ProximaComunicacion;  // "HH:MM", "" when there is no next capture
  std::string ProximoGrupo;         // as the waiting text shows it
  // The table holds an entry (scheduled mode; constant mode keeps the value).
  bool HayCapturasProgramadas = false;
  std::vector<std::string> ListHor;  // the entries in ascending order
  std::string Ayuda;                 // the waiting text shown, "" hidden

  // The last minute whose captures have been decided: each minute is
  // decided once, by the first 250-ms tick at or after it, so a capture is
  // neither skipped when a tick comes late nor started twice.
  std::optional<FechaHora> minutoRevisado;
  // The exit timer runs (from the first session end with Terminacion = 1).
  bool timerSalidaActivo = false;
  // The exit timer came during a session: no capture starts until the
  // exit timer comes again after that session's end.
  bool salidaPendiente = false;
  // The hour whose on-screen clock has been shown (00 minutes of it).
  std::optional<FechaHora> horaRelojMostrado;
  // A seasonal change moved the PC's clock during a session: its pass over
  // the clocks waits for the session's end.
  bool pasadaRelojesPendiente = false;
  // The seasonal change applied in this run: a settings file read back
  // before the change reached it cannot bring it back a second time.
  std::string cambioAplicado;
  // A capture due while a window's command holds the line: it waits for
  // the line (its minute is decided once the line is free), and the next
  // capture and the waiting text are it, not a later one. Its minute, since
  // when it waits (monotonic ms), and what it waits on as the trace said
  // it (none: not said yet; empty: another window's command).
  struct CapturaEnEspera {
    FechaHora minuto;
    int64_t desdeMs = 0;
    std::optional<std::string> por;
  };
  std::optional<CapturaEnEspera> enEspera;
};

}  // namespace vw
