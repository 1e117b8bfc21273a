#pragma once
// An attendance work schedule (`HorarioPresentismo`): one 281-character line
// of "Horarios.Txt". Columns 1-30 the description, 31-40 the code, then per
// weekday (Monday first) 16 characters of entry and exit times, 16 of
// authorised overtime and daily maximum, three tolerances of 3 characters,
// the overtime module and the daily minimum (hours and minutes, 2 each).
// The editor's screen fields are packed into a line and unpacked from one.
#include <array>
#include <string>
#include <string_view>

namespace vw {

inline constexpr int kLargoHorario = 281;
inline constexpr int kCamposDia = 8;       // hh mm of entry, exit, entry, exit
inline constexpr int kCamposFichada = 56;  // 7 days x 8

// The editor's fields: each time box holds up to 2 characters, tolerances 3.
struct PantallaHorario {
  std::string DescriHorario;  // 30 characters
  std::string CodeHorario;    // 10 characters
  std::array<std::string, kCamposFichada> Horafich{};   // entry and exit times
  std::array<std::string, kCamposFichada> ExtraFich{};  // overtime and daily maximum
  std::array<std::string, 3> Tole{};       // late, early, overtime (minutes)
  std::array<std::string, 4> ExtraTole{};  // module hh mm, minimum hh mm
  bool operator==(const PantallaHorario&) const = default;
};

// The line of the fields (`GuardeHorario`): always 281 characters.
std::string GuardeHorario(const PantallaHorario& pantalla);
// The fields of a line (`DisplayHorario`), each trimmed; columns past the
// end of a short line give empty fields.
PantallaHorario DisplayHorario(std::string_view registro);

// The code of a line: columns 31-40, trimmed.
std::string CodigoHorario(std::string_view registro);

// Why a schedule is refused, in the order the checks run.
enum class FaltaHorario {
  Nada,
  Descripcion,     // "Falta la descripción del horario"
  Codigo,          // "Falta el código del horario"
  NingunaFichada,  // "No esta definido ningún horario de fichada"
  HoraIncompleta,  // a time with hours and no minutes, or minutes and no hours
  ParIncompleto,   // an entry without its exit, an exit without its entry
};

// Where the operator is sent to mend a refused schedule.
enum class CampoHorario { Ninguno, Descripcion, Codigo, Tolerancia0, Fichada };

struct VerificacionHorario {
  FaltaHorario falta = FaltaHorario::Nada;
  CampoHorario foco = CampoHorario::Ninguno;
  int indice = 0;  // the Horafich box, for Fichada
  int dia = 0;     // weekday of the fault, Monday 0
  bool Valido() const { return falta == FaltaHorario::Nada; }
};

// `CheckSiFaltaAlgo`: checks the schedule and, when it passes, completes its
// defaults (empty tolerances 0, module 00:30, minimum equal to the module).
// A weekday's times must be whole (hours and minutes) and come in entry and
// exit pairs (the first pair, the second, or both): the reports would read
// a missing time as midnight and shift the others.
VerificacionHorario CheckSiFaltaAlgo(PantallaHorario& pantalla);

// The refusal text in the language (0 Spanish, 1 Portuguese, 2 English;
// Spanish for any other); "" for Nada.
std::string TextoFaltaHorario(const VerificacionHorario& v, int idioma);

// Weekday names of the editor's rows, Monday first, in the language.
std::string NombreDia(int dia, int idioma);

}  // namespace vw
