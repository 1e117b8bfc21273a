#pragma once
// The table of scheduled communications and the next capture.
//
// An entry (`ComunicacionProgramada`) is a text: characters 1-5 the time of
// day "HH:MM", characters 6-8 " : ", from character 9 the configuration
// group. Entries are compared and sorted as text, as the table has always
// been; an entry shorter than 9 characters carries no group.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings_list.h"
#include "core/texts/tabla_textos.h"
#include "platform/date_time.h"

namespace vw {

using TablaComunicaciones = ListaFija<1440, 0>;
inline constexpr int kMaxComunicacionesProgramadas = TablaComunicaciones::kCapacidad;

// Characters 1-5: the time.
std::string HoraDeEntrada(std::string_view entrada);
// The group as the waiting text shows it: the text from character 9 without
// outer blanks; "1" for an entry without a group.
std::string GrupoMostrado(std::string_view entrada);
// The group a start takes: the number the text from character 9 begins
// with; 0 (the communicate command then decides) when there is none.
int GrupoDeEntrada(std::string_view entrada);
// time & " : " & group
std::string ArmarEntrada(std::string_view hora, std::string_view grupo);

// The editor's time check: exactly 5 characters, ":" third, the number read
// from characters 1-2 at most 23 and from characters 4-5 at most 59.
bool EsHoraValida(std::string_view texto);

// The entries from slot 0 up to the first empty slot, in slot order.
std::vector<std::string> EntradasProgramadas(const TablaComunicaciones& tabla);

// "HH:MM" of a moment.
std::string HoraMinuto(const FechaHora& f);

// `CalcularProximaCaptura` as values: what it sets.
struct ProximaCaptura {
  std::string ProximaComunicacion;  // "HH:MM", "" when none
  std::string ProximoGrupo;
  // Scheduled mode only (constant mode leaves them as they were).
  std::optional<bool> HayCapturasProgramadas;
  // Scheduled mode with entries: the entries sorted (ListHor), the waiting
  // text and the menus to enable.
  std::optional<std::vector<std::string>> ListHor;
};
// Constant mode (ConstComm 1): the next minute, group "1". Scheduled mode:
// the first entry strictly later than the current minute, else the
// earliest (tomorrow's).
ProximaCaptura CalcularProximaCaptura(const TablaComunicaciones& tabla, int ConstComm, const FechaHora& ahora);

// The waiting text `Ayuda`: text 8, the time, text 9 and the group, on
// three lines.
std::string TextoAyuda(const TablaTextos& textos, std::string_view proxima, std::string_view grupo);
// The waiting text while the capture of `hora` ("HH:MM") waits for a
// window's command to let the line go, in `idioma`: what it waits on
// (`por`, the window's own words; empty: another window's command on the
// line).
std::string TextoCapturaEnEspera(int idioma, std::string_view hora, std::string_view por);

// Panel 4: the time left to `proxima` ("HH:MM"), as "HH:mm:ss"; tomorrow's
// when the current minute sorts after it or is it (the next capture is
// never the current minute: with a single entry, in its own minute, the
// next one is tomorrow's).
std::string TiempoRestante(const FechaHora& ahora, std::string_view proxima);

// `ContarComunicacionesProgramadas`: the times of every entry in slot
// order, each followed by a blank.
std::string ContarComunicacionesProgramadas(const TablaComunicaciones& tabla);

}  // namespace vw
