#pragma once
// A calendar date and time of day, without zone, as the clocks and the files
// carry them; and the date-and-time Format of the logic.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vw {

struct FechaHora {
  int anio = 1899;
  int mes = 12;
  int dia = 30;
  int hora = 0;
  int minuto = 0;
  int segundo = 0;

  auto operator<=>(const FechaHora&) const = default;
};

// True when the date exists (leap years included) and the time is within a day.
bool FechaValida(int anio, int mes, int dia);
bool HoraValida(int hora, int minuto, int segundo);
bool EsValida(const FechaHora& f);

// Days since 30/12/1899 (the serial day of the settings and punch files) and back.
int64_t NumeroDia(int anio, int mes, int dia);
FechaHora FechaDeNumeroDia(int64_t numero);
// Seconds since 30/12/1899 00:00:00, and back.
int64_t SegundosDesdeOrigen(const FechaHora& f);
FechaHora FechaHoraDeSegundos(int64_t segundos);

// Adds seconds, minutes or days, crossing months and years.
FechaHora SumarSegundos(const FechaHora& f, int64_t segundos);
FechaHora SumarDias(const FechaHora& f, int64_t dias);
// 1 = Sunday ... 7 = Saturday, as the files count them.
int DiaSemana(const FechaHora& f);

// Month and weekday names for Format: the program's language, never the
// system's locale. Defaults are Spanish, in Windows-1252 like every text.
struct NombresFecha {
  std::array<std::string, 12> meses{"enero", "febrero", "marzo", "abril", "mayo", "junio",
                                     "julio", "agosto", "septiembre", "octubre", "noviembre",
                                     "diciembre"};
  std::array<std::string, 7> dias{"domingo", "lunes", "martes", "mi\xE9rcoles",
                                  "jueves", "viernes", "s\xE1" "bado"};
};

// Format(fecha, patron): d, dd, ddd, dddd (weekday names), M, MM, MMM, MMMM,
// y (day of the year), yy, yyyy, h, hh, H, HH (00-23, 12-hour only when the
// pattern holds AM/PM, am/pm, A/P or a/p), n, nn, s, ss. Letters are taken
// in any case, as the runtime did: m/mm and M/MM are the month, except that
// right after an hour field (with only separators between, as in "hh:mm",
// "HH:MM", "hhmmss") they are the minutes; "mm:hh" is month and hour.
// "/" and ":" are written as they are, never the system's separators; any
// other character is copied; text in double quotes, or one character after
// a backslash, is copied literally. Abbreviated names are the first three
// bytes of the full name.
std::string Format(const FechaHora& f, std::string_view patron,
                   const NombresFecha& nombres = NombresFecha{});

// Parses "dd/mm/yy", "dd/mm/yyyy" and an optional " hh:mm[:ss]"; two-digit
// years follow the windowing rule the clocks' files were written with (00-29 -> 20yy,
// 30-99 -> 19yy). Nothing when the text is not a valid date.
std::optional<FechaHora> LeerFecha(std::string_view texto);

}  // namespace vw
