/*
 * Parses daily lines into offsets and builds new ones. LeerLineaDiaria must run first: its result
 * holds positions, not text, so the field readers need the very line it was made from. The views
 * they return point into that line and last only as long as it does. The writers all pass the card
 * through TarjetaDiaria, so every line built here starts with ten characters of card.
 */
#include "punches/daily_line.h"

#include "platform/date_time.h"
#include "platform/runtime.h"
#include "punches/capture_line.h"

namespace vw {
namespace {

bool Digito(char c) { return c >= '0' && c <= '9'; }

// Two digits at i below `limite`, or -1.
int DosDigitos(std::string_view t, size_t i, int limite) {
  // The length test comes first, so a line that ends early gives -1 and no character past its end
  // is read.
  if (i + 2 > t.size() || !Digito(t[i]) || !Digito(t[i + 1])) return -1;
  const int v = (t[i] - '0') * 10 + (t[i + 1] - '0');
  return v < limite ? v : -1;
}

// substr throws when its start lies past the end, so a short line gets an empty view here; a
// length past the end is merely cut.
std::string_view Tramo(std::string_view linea, size_t desde, size_t largo) {
  return desde < linea.size() ? linea.substr(desde, largo) : std::string_view{};
}

// The digits of a number field without its surrounding blanks and leading
// zeros ("" for zero); nothing when it holds anything else.
std::optional<std::string> ValorNumerico(std::string_view campo) {
  // "  123" and "00123" both give "123", "000" gives "" and a blank field gives nothing. The value
  // stays text, so no length of digits can overflow.
  const std::string t = Trim(campo);
  if (t.empty()) return std::nullopt;
  for (const char c : t)
    if (!Digito(c)) return std::nullopt;
  const size_t i = t.find_first_not_of('0');
  return i == std::string::npos ? std::string() : t.substr(i);
}

}  // namespace

bool LeerFechaDiaria(std::string_view t, int64_t& dia) {
  // Only the first eight characters count, so a caller may pass the whole rest of a line. `dia` is
  // written only on success.
  if (t.size() < 8 || t[2] != '/' || t[5] != '/') return false;
  for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u})
    if (!Digito(t[i])) return false;
  const int d = DosDigitos(t, 0, 100), m = DosDigitos(t, 3, 100), yy = DosDigitos(t, 6, 100);
  // 98 becomes 2098 and 99 becomes 1999.
  const int anio = yy > 98 ? 1900 + yy : 2000 + yy;
  if (!FechaValida(anio, m, d)) return false;
  dia = NumeroDia(anio, m, d);
  return true;
}

LineaDiaria LeerLineaDiaria(std::string_view linea) {
  LineaDiaria l;
  const size_t barra = linea.find('/');
  const size_t dosPuntos = linea.find(':');
  // A "/" with fewer than two characters before it would make the unsigned subtraction below wrap
  // around.
  if (barra == std::string_view::npos || dosPuntos == std::string_view::npos || barra < 2) return l;
  const size_t inicio = barra - 2;
  l.campos = true;
  // The card: what stands before the blank that precedes the date.
  l.tarjeta = ValorTarjeta(linea.substr(0, inicio > 0 ? inicio - 1 : 0));
  l.inicioRegistro = inicio;
  // In "0000012345 17/05/24 08:30 00123 01" the "/" is at 13 and the ":" at 22, so the record
  // starts at 11 and the clock field at 26; the minute is 510.
  l.inicioReloj = dosPuntos + 4;
  const int h = DosDigitos(linea, inicio + 9, 24);
  const int m = DosDigitos(linea, inicio + 12, 60);
  if (h >= 0 && m >= 0) l.minuto = h * 60 + m;
  if (!LeerFechaDiaria(linea.substr(inicio), l.dia)) {
    l.dia = 0;
    return l;
  }
  // RelojDe relies on `campos` and `inicioReloj`, so both are set before this call. A line with an
  // impossible date has already returned as SinFormato, with its fields still readable.
  const std::string_view reloj = RelojDe(linea, l);
  if (reloj == kMarcaObservacion)
    l.clase = ClaseLinea::Observacion;
  else if (reloj == kMarcaBorrada)
    l.clase = ClaseLinea::Borrado;
  else
    l.clase = ClaseLinea::Fichada;
  return l;
}

std::string_view RegistroDe(std::string_view linea, const LineaDiaria& l) {
  return l.campos ? Tramo(linea, l.inicioRegistro, std::string_view::npos) : std::string_view{};
}

std::string_view HoraDe(std::string_view linea, const LineaDiaria& l) {
  return l.campos ? Tramo(linea, l.inicioRegistro + 9, 5) : std::string_view{};
}

std::string_view RelojDe(std::string_view linea, const LineaDiaria& l) {
  return l.campos ? Tramo(linea, l.inicioReloj, 5) : std::string_view{};
}

std::string_view CodigoDe(std::string_view linea, const LineaDiaria& l) {
  return l.campos ? Tramo(linea, l.inicioReloj + 6, 2) : std::string_view{};
}

std::string_view SufijoDe(std::string_view linea, const LineaDiaria& l) {
  return l.campos ? Tramo(linea, l.inicioReloj + 8, std::string_view::npos) : std::string_view{};
}

std::string TextoObservacion(std::string_view linea, const LineaDiaria& l) {
  // `campos` is not looked at here: the line must already be classed as an observation.
  const size_t desde = l.inicioReloj + kMarcaObservacion.size() + 1;
  return desde < linea.size() ? std::string(linea.substr(desde)) : std::string();
}

int MinutosDeHora(std::string_view hora) {
  if (hora.size() != 5 || hora[2] != ':') return -1;
  const int h = DosDigitos(hora, 0, 24);
  const int m = DosDigitos(hora, 3, 60);
  return h >= 0 && m >= 0 ? h * 60 + m : -1;
}

// A card longer than ten characters loses its first ones: "123456789012" becomes "3456789012".
std::string TarjetaDiaria(std::string_view tarjeta) { return Right("0000000000" + Trim(tarjeta), 10); }

std::optional<std::string> LineaAcumulada(std::string_view lineaCaptura) {
  const size_t b = lineaCaptura.find(' ');
  if (b == std::string_view::npos) return std::nullopt;
  // The rest starts at the blank itself, so no separator is added.
  return TarjetaDiaria(lineaCaptura.substr(0, b)) + std::string(lineaCaptura.substr(b));
}

std::string LineaDeRegistro(std::string_view tarjeta, std::string_view registro) {
  return TarjetaDiaria(tarjeta) + " " + std::string(registro);
}

std::string LineaObservacion(std::string_view tarjeta, std::string_view fecha, std::string_view texto) {
  // "99:99" still supplies the ":" the parser looks for, while its minute reads back as -1. Any
  // "/" or ":" in the text comes later and does not disturb the fields.
  return LineaDeRegistro(tarjeta, std::string(fecha) + " " + std::string(kHoraObservacion) + " " +
                                      std::string(kMarcaObservacion) + " " + std::string(texto));
}

std::string LineaBorrado(std::string_view tarjeta, std::string_view fecha, std::string_view hora) {
  return LineaDeRegistro(tarjeta, std::string(fecha) + " " + std::string(hora) + " " + std::string(kMarcaBorrada) +
                                      " " + std::string(kCodigoBorrado));
}

bool MismoReloj(std::string_view campoReloj, std::string_view serie) {
  // Equal text settles markers and other non-numbers; "  123" against "00123" needs the numeric
  // comparison below.
  if (campoReloj == serie) return true;
  const auto a = ValorNumerico(campoReloj);
  const auto b = ValorNumerico(serie);
  return a && b && *a == *b;
}

}  // namespace vw
