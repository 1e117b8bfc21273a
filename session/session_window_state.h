#pragma once
// The session window's own rules that need no window: the program-wide
// "a session runs" flag, the lines of the clock list and which of them a
// configuration group checks, the countdown line, the attempts arrows, the
// transfer indicator's position, the clock-time display, and the daily
// files' attributes at load.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings_values.h"  // kIntentosPorDefecto
#include "core/texts/tabla_textos.h"
#include "config/clock_tables.h"
#include "platform/date_time.h"
#include "platform/folder_lock.h"

namespace vw {

// Program-wide state of the communication sessions: read by the main
// window's communicate command and group buttons, by the scheduler and by
// the present-now list, which refuse to act while a session window is open.
struct EstadoComunicaciones {
  bool ComunicacionEnCurso = false;
  // The program folder's lock, whose session lock a session holds from its
  // first pass to its end, so that two copies of the program sharing the
  // folder never communicate at once; none: nothing to share the folder with.
  CerrojoCarpeta* cerrojo = nullptr;
};

// Seconds before a retry pass.
inline constexpr int kSegundosReintento = 180;

// `ListRel` line of a saved record: the clock number zero-padded to five
// digits, one blank, the location as stored.
std::string LineaListaRelojes(const ConfiguracionReloj& registro);
// One line per saved record 1 to CantConfig.
std::vector<std::string> LineasListaRelojes(const EstadoConfiguracion& relojes);

// `CargarConfiguracion(CualCFG)`: line n - 1 checked exactly when bit
// CualCFG - 1 of the saved record's group field is set. A group outside 1
// to 8 checks nothing.
std::vector<bool> MarcasDeGrupo(const EstadoConfiguracion& relojes, int grupo);

// The countdown line: "Intento número 1 dentro de 1 minuto y 10 segundos".
std::string TextoCuentaRegresiva(const TablaTextos& textos, int intento, int segundos);

// An arrow of `UDTentativas`: down lowers a value above 1, up raises a
// value below 9; the box's new text and the value MaxIntentos takes (a
// value typed outside 1 to 9 is taken as it stands).
struct IntentosElegidos {
  std::string texto;
  int MaxIntentos = 0;
};
IntentosElegidos FlechaIntentos(std::string_view texto, bool arriba);

// `Pasan_Datos`: the left edge of the indicator between x1 and x2, or
// nothing (the indicator stays) for a direction other than 1 or 2 or a
// measure of 0 or less.
std::optional<int> PosicionEnvio(int64_t cuanto, int64_t medida, int sentido, int x1, int x2);

// The time display: the PC's date and time, and the clock's (today minus
// the date offset in days, the time of day minus the time offset in
// seconds, each corrected separately).
struct HorasPantalla {
  std::string PCTime;   // "dd/MM/yyyy hh:mm:ss"
  std::string RelTime;  // "dd/MM/yyyy HH:mm:ss"
};
HorasPantalla TextosHora(const FechaHora& ahora, int64_t diferenciaHora, int64_t diferenciaFecha);

// The daily files ("*.acu", text 625) of the folder lose their read-only
// state, so the session can append to them. Returns how many were changed.
int NormalizarArchivosDiarios(const std::filesystem::path& carpeta, std::string_view patron);

}  // namespace vw
