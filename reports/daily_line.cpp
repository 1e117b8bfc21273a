/*
 * Cuts a daily line apart by position, since the first "/" and ":" locate everything else.
 * LeerLineaDiaria stores the offsets it finds, and RegistroDe and TextoObservacion later apply
 * them to the same text, so they must get the line that was parsed. A line that fails the date
 * checks keeps the class SinFormato.
 */
#include "reports/daily_line.h"

#include "punches/capture_line.h"
#include "reports/period.h"

namespace vw {
namespace {

bool Digito(char c) { return c >= '0' && c <= '9'; }

// Two digits at i below `limite`, or -1.
int DosDigitos(std::string_view t, size_t i, int limite) {
  // The size test comes first so that neither digit is read past the end. With a limit of 24, "23"
  // gives 23 and "99" gives -1.
  if (i + 2 > t.size() || !Digito(t[i]) || !Digito(t[i + 1])) return -1;
  const int v = (t[i] - '0') * 10 + (t[i + 1] - '0');
  return v < limite ? v : -1;
}

}  // namespace

LineaDiaria LeerLineaDiaria(std::string_view linea) {
  LineaDiaria l;
  const size_t barra = linea.find('/');
  const size_t dosPuntos = linea.find(':');
  // A "/" in the first two places leaves no room for the day digits, and barra - 2 would wrap
  // around.
  if (barra == std::string_view::npos || dosPuntos == std::string_view::npos || barra < 2) return l;
  const size_t inicio = barra - 2;
  if (!LeerFechaCorta(linea.substr(inicio), l.dia)) return l;

  // The card: what stands before the blank that precedes the date.
  l.tarjeta = ValorTarjeta(linea.substr(0, inicio > 0 ? inicio - 1 : 0));
  l.inicioRegistro = inicio;
  // From the colon, skip the colon itself, two minute digits and one blank.
  l.inicioReloj = dosPuntos + 4;
  const std::string_view reloj =
      l.inicioReloj < linea.size() ? linea.substr(l.inicioReloj, 5) : std::string_view{};
  if (reloj == kMarcaObservacion)
    l.clase = ClaseLinea::Observacion;
  else if (reloj == kMarcaBorrada)
    l.clase = ClaseLinea::Borrado;
  else
    l.clase = ClaseLinea::Fichada;

  // Hours stand 9 characters after the date's start and minutes 12. An observation's "99:99" fails
  // both limits, so minuto stays -1 while the class already set remains.
  const int h = DosDigitos(linea, inicio + 9, 24);
  const int m = DosDigitos(linea, inicio + 12, 60);
  if (h >= 0 && m >= 0) l.minuto = h * 60 + m;
  return l;
}

std::string_view RegistroDe(std::string_view linea, const LineaDiaria& l) {
  return l.inicioRegistro < linea.size() ? linea.substr(l.inicioRegistro) : std::string_view{};
}

std::string TextoObservacion(std::string_view linea, const LineaDiaria& l) {
  const size_t desde = l.inicioReloj + kMarcaObservacion.size() + 1;
  return desde < linea.size() ? std::string(linea.substr(desde)) : std::string();
}

int MinutosDeHora(std::string_view hora) {
  if (hora.size() != 5 || hora[2] != ':') return -1;
  const int h = DosDigitos(hora, 0, 24);
  const int m = DosDigitos(hora, 3, 60);
  return h >= 0 && m >= 0 ? h * 60 + m : -1;
}

}  // namespace vw
