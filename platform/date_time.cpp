/*
 * Does calendar arithmetic on a serial count whose day 0 is 30/12/1899, and writes and reads dates
 * as text. Sums go through one path: the fields become seconds from that origin, the amount is
 * added, and the result is split back into fields. Format walks a pattern field by field, while
 * LeerFecha parses day/month/year with an optional time. LeerFecha checks its result with
 * EsValida; the arithmetic and Format do not check theirs, so callers must pass valid fields.
 */
#include "platform/date_time.h"

#include <cctype>
#include <cstdio>

namespace vw {
namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's method).
int64_t DiasCiviles(int64_t y, int64_t m, int64_t d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the very end.
  y -= m <= 2;
  // Rounds down for negative years too, which keeps `yoe` within 0 to 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // (153 * mp + 2) / 5 is the number of days before month mp counted from March: 0 for March, 31
  // for April, 61 for May.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years hold 146097 days, and 719468 is the distance from 1 March of year 0 to 1970-01-01,
  // so that date gives 0.
  return era * 146097 + doe - 719468;
}

// The inverse of DiasCiviles, by the same March-based years. For z = 0, `doy` comes out as 306 and
// `mp` as 10, which is day 1 of month 1, and the year goes up by one because January closes the
// March year.
void CivilDeDias(int64_t z, int& anio, int& mes, int& dia) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365, so the last day of a leap year does not spill
  // into the next one.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = yoe + era * 400;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  dia = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  mes = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  anio = static_cast<int>(y + (mes <= 2));
}

const int64_t kOrigen = DiasCiviles(1899, 12, 30);

int64_t DivisionPiso(int64_t a, int64_t b) {
  // C++ division cuts towards zero, so a negative inexact quotient needs one less: -1 / 86400
  // gives 0 here and -1 after the correction.
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

bool Bisiesto(int anio) { return (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0; }

int DiasDelMes(int anio, int mes) {
  static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // `mes` indexes the table and must be 1 to 12; FechaValida tests the month before it calls this.
  return mes == 2 && Bisiesto(anio) ? 29 : kDias[mes - 1];
}

std::string Dos(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

// The cast matters because toupper is undefined for negative values other than EOF.
char Mayus(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool EmpiezaCon(std::string_view s, size_t i, std::string_view prefijo) {
  return s.substr(i, prefijo.size()) == prefijo;
}

// The AM/PM markers a pattern may hold; when one is present the hours are
// written on a 12-hour clock.
struct Marcador {
  std::string_view texto;
  std::string_view am;
  std::string_view pm;
};
constexpr Marcador kMarcadores[] = {
    {"AM/PM", "AM", "PM"}, {"am/pm", "am", "pm"}, {"A/P", "A", "P"}, {"a/p", "a", "p"}};

const Marcador* MarcadorEn(std::string_view patron, size_t i) {
  for (const auto& m : kMarcadores) {
    if (EmpiezaCon(patron, i, m.texto)) return &m;
  }
  return nullptr;
}

// Format asks this before writing anything, as the marker usually stands after the hour it
// affects. Markers inside quotes are literal text and do not count.
bool TieneMarcador(std::string_view patron) {
  bool comillas = false;
  for (size_t i = 0; i < patron.size(); ++i) {
    if (patron[i] == '"') comillas = !comillas;
    if (!comillas && MarcadorEn(patron, i) != nullptr) return true;
  }
  return false;
}

int DiaDelAnio(const FechaHora& f) {
  // The 1 makes 1 January day 1, so 1 March is day 60, or 61 in a leap year.
  return static_cast<int>(NumeroDia(f.anio, f.mes, f.dia) - NumeroDia(f.anio, 1, 1) + 1);
}

}  // namespace

bool FechaValida(int anio, int mes, int dia) {
  return anio >= 100 && anio <= 9999 && mes >= 1 && mes <= 12 && dia >= 1 &&
         dia <= DiasDelMes(anio, mes);
}

bool HoraValida(int hora, int minuto, int segundo) {
  return hora >= 0 && hora <= 23 && minuto >= 0 && minuto <= 59 && segundo >= 0 && segundo <= 59;
}

bool EsValida(const FechaHora& f) {
  return FechaValida(f.anio, f.mes, f.dia) && HoraValida(f.hora, f.minuto, f.segundo);
}

int64_t NumeroDia(int anio, int mes, int dia) { return DiasCiviles(anio, mes, dia) - kOrigen; }

FechaHora FechaDeNumeroDia(int64_t numero) {
  FechaHora f;
  CivilDeDias(numero + kOrigen, f.anio, f.mes, f.dia);
  f.hora = f.minuto = f.segundo = 0;
  return f;
}

int64_t SegundosDesdeOrigen(const FechaHora& f) {
  return NumeroDia(f.anio, f.mes, f.dia) * 86400 + f.hora * 3600 + f.minuto * 60 + f.segundo;
}

FechaHora FechaHoraDeSegundos(int64_t segundos) {
  // Rounding down keeps `resto` within 0 to 86399 before the origin as well: second -1 is day -1
  // with 86399 left, that is 29/12/1899 23:59:59.
  const int64_t dia = DivisionPiso(segundos, 86400);
  const int64_t resto = segundos - dia * 86400;
  FechaHora f = FechaDeNumeroDia(dia);
  f.hora = static_cast<int>(resto / 3600);
  f.minuto = static_cast<int>(resto / 60 % 60);
  f.segundo = static_cast<int>(resto % 60);
  return f;
}

FechaHora SumarSegundos(const FechaHora& f, int64_t segundos) {
  return FechaHoraDeSegundos(SegundosDesdeOrigen(f) + segundos);
}

FechaHora SumarDias(const FechaHora& f, int64_t dias) { return SumarSegundos(f, dias * 86400); }

int DiaSemana(const FechaHora& f) {
  // Serial day 0 (30/12/1899) was a Saturday.
  const int64_t n = NumeroDia(f.anio, f.mes, f.dia);
  // Sunday is 1 and Saturday 7. The second % 7 is for days before the origin, where the first may
  // be negative: n = -8 gives -2, then 5, then 6, a Friday.
  return static_cast<int>(((n + 6) % 7 + 7) % 7) + 1;
}

std::string Format(const FechaHora& f, std::string_view patron, const NombresFecha& nombres) {
  const bool doceHoras = TieneMarcador(patron);
  std::string salida;
  bool trasHora = false;  // the last field written was an hour: "m" is minutes
  size_t i = 0;
  while (i < patron.size()) {
    const char c = patron[i];
    if (c == '"') {
      const size_t fin = patron.find('"', i + 1);
      // A quote that is never closed takes the rest of the pattern as literal text.
      const size_t hasta = fin == std::string_view::npos ? patron.size() : fin;
      salida.append(patron.substr(i + 1, hasta - i - 1));
      i = hasta == patron.size() ? hasta : hasta + 1;
      continue;
    }
    // A backslash that ends the pattern has nothing to escape and is copied as it is further down.
    if (c == '\\' && i + 1 < patron.size()) {
      salida += patron[i + 1];
      i += 2;
      continue;
    }
    // Tested ahead of the field letters, or the M of "AM/PM" would be written as a month.
    if (const Marcador* m = MarcadorEn(patron, i)) {
      salida.append(f.hora < 12 ? m->am : m->pm);
      i += m->texto.size();
      continue;
    }
    const char letra = Mayus(c);
    if (letra != 'D' && letra != 'M' && letra != 'Y' && letra != 'H' && letra != 'N' &&
        letra != 'S') {
      salida += c;  // "/", ":", blanks and anything else, as they are
      ++i;
      continue;
    }
    // A run of the same letter, in either case, is one field, and its length chooses the form.
    size_t n = 1;
    while (i + n < patron.size() && Mayus(patron[i + n]) == letra) ++n;
    i += n;
    bool esHora = false;
    switch (letra) {
      // DiaSemana counts from 1 at Sunday, so nombres.dias must begin with Sunday.
      case 'D':
        if (n == 1) salida += std::to_string(f.dia);
        else if (n == 2) salida += Dos(f.dia);
        else if (n == 3) salida += nombres.dias[DiaSemana(f) - 1].substr(0, 3);
        else salida += nombres.dias[DiaSemana(f) - 1];
        break;
      case 'M':
        // In "dd/mm hh:mm" the first "mm" is the month and the second the minutes. Three or more
        // letters give the month name even after an hour.
        if (n <= 2 && trasHora) salida += n == 1 ? std::to_string(f.minuto) : Dos(f.minuto);
        else if (n == 1) salida += std::to_string(f.mes);
        else if (n == 2) salida += Dos(f.mes);
        else if (n == 3) salida += nombres.meses[f.mes - 1].substr(0, 3);
        else salida += nombres.meses[f.mes - 1];
        break;
      case 'Y':
        // A single "y" is the day of the year, not a short year.
        if (n == 1) salida += std::to_string(DiaDelAnio(f));
        else if (n <= 3) salida += Dos(f.anio % 100);
        else salida += std::to_string(f.anio);
        break;
      case 'H': {
        int h = f.hora;
        // Hours 0 and 12 are both written as 12, and 13 becomes 1.
        if (doceHoras) h = h % 12 == 0 ? 12 : h % 12;
        salida += n == 1 ? std::to_string(h) : Dos(h);
        esHora = true;
        break;
      }
      case 'N':
        salida += n == 1 ? std::to_string(f.minuto) : Dos(f.minuto);
        break;
      case 'S':
        salida += n == 1 ? std::to_string(f.segundo) : Dos(f.segundo);
        break;
      default:
        break;
    }
    // Set by fields alone: the ":" of "hh:mm" is copied without touching it, so the "mm" still
    // sees the hour.
    trasHora = esHora;
  }
  return salida;
}

std::optional<FechaHora> LeerFecha(std::string_view texto) {
  size_t i = 0;
  auto blancos = [&] {
    while (i < texto.size() && texto[i] == ' ') ++i;
  };
  // Reads 1..max digits; -1 when none. `cuantos` gets how many were read.
  auto numero = [&](size_t max, size_t& cuantos) {
    int v = 0;
    cuantos = 0;
    // Stops at `max` digits and leaves the rest unread, so "123/1/2024" fails when the separator
    // finds a 3 where "/" should be.
    while (i < texto.size() && cuantos < max && std::isdigit(static_cast<unsigned char>(texto[i]))) {
      v = v * 10 + (texto[i++] - '0');
      ++cuantos;
    }
    return cuantos == 0 ? -1 : v;
  };
  auto separador = [&](char s) {
    if (i < texto.size() && texto[i] == s) {
      ++i;
      return true;
    }
    return false;
  };
  size_t k = 0;
  FechaHora f{};
  blancos();
  f.dia = numero(2, k);
  if (f.dia < 0 || !separador('/')) return std::nullopt;
  f.mes = numero(2, k);
  if (f.mes < 0 || !separador('/')) return std::nullopt;
  f.anio = numero(4, k);
  // One or three digits of year are refused.
  if (f.anio < 0 || (k != 2 && k != 4)) return std::nullopt;
  // Two-digit years cover 1930 to 2029: 29 becomes 2029 and 30 becomes 1930.
  if (k == 2) f.anio += f.anio < 30 ? 2000 : 1900;
  f.hora = f.minuto = f.segundo = 0;
  blancos();
  // With nothing after the date the time stays at midnight. Once a time begins, hour and minute
  // are required and the seconds are optional.
  if (i < texto.size()) {
    f.hora = numero(2, k);
    if (f.hora < 0 || !separador(':')) return std::nullopt;
    f.minuto = numero(2, k);
    if (f.minuto < 0) return std::nullopt;
    if (separador(':')) {
      f.segundo = numero(2, k);
      if (f.segundo < 0) return std::nullopt;
    }
    blancos();
    // Trailing blanks are accepted, but any other leftover makes the whole text fail.
    if (i < texto.size()) return std::nullopt;
  }
  // The steps above check just the shape; this refuses values such as 31/2/2024 or 25:00.
  if (!EsValida(f)) return std::nullopt;
  return f;
}

}  // namespace vw
