/*
 * Cuts a capture line into fields and builds one back, both measured from the first blank. Reading
 * copies nothing, so the fields are views that last only as long as the caller's line.
 */
#include "punches/capture_line.h"

#include "platform/runtime.h"

namespace vw {

namespace {

std::string_view Tramo(std::string_view linea, int64_t inicio, int64_t largo) {
  // 1-based, as Mid: nothing past the end, shorter at the end.
  if (inicio < 1 || inicio > static_cast<int64_t>(linea.size())) return {};
  return linea.substr(static_cast<size_t>(inicio - 1), static_cast<size_t>(largo));
}

}  // namespace

std::optional<CamposCaptura> LeerLineaCaptura(std::string_view linea) {
  const size_t blanco = linea.find(' ');
  if (blanco == std::string_view::npos) return std::nullopt;
  CamposCaptura c;
  // With "00012 05/03/24" the blank is at index 5, so blanco is 6 and the day starts at position
  // 7.
  c.blanco = static_cast<int64_t>(blanco) + 1;
  const int64_t b = c.blanco;
  namespace p = posicion_captura;
  c.tarjeta = linea.substr(0, blanco);
  c.dia = Tramo(linea, b + p::Dia, 2);
  c.mes = Tramo(linea, b + p::Mes, 2);
  c.anio = Tramo(linea, b + p::Anio, 2);
  c.hora = Tramo(linea, b + p::Hora, 2);
  c.minuto = Tramo(linea, b + p::Minuto, 2);
  c.reloj = Tramo(linea, b + p::Reloj, 5);
  c.codigo = Tramo(linea, b + p::Codigo, 2);
  // The whole line's length exceeds what can remain, so the suffix runs to the end.
  c.sufijo = Tramo(linea, b + p::Sufijo, static_cast<int64_t>(linea.size()));
  return c;
}

bool CapturaCompleta(const CamposCaptura& c) { return c.codigo.size() == 2; }

std::string ValorTarjeta(std::string_view tarjeta) {
  std::string digitos;
  bool enCeros = true;
  for (const char ch : tarjeta) {
    if (ch == ' ' || ch == '\t') continue;
    if (ch < '0' || ch > '9') break;
    // Only leading zeros go: "00 120x7" gives "120".
    if (enCeros && ch == '0') continue;
    enCeros = false;
    digitos += ch;
  }
  return digitos.empty() ? std::string("0") : digitos;
}

int ValorCampo(std::string_view campo) {
  const double v = Val(campo);
  // Two characters never hold more than 99 nor less than -9.
  return static_cast<int>(v);
}

std::string FormarLineaCaptura(std::string_view tarjeta, int ancho, std::string_view fecha,
                               std::string_view hora, std::string_view reloj,
                               std::string_view codigo, std::string_view sufijo) {
  std::string valor = ValorTarjeta(tarjeta);
  // A width of 0 would leave the card empty; a negative one would wrap as size_t and make substr
  // throw.
  if (ancho < 1) ancho = 1;
  std::string linea;
  if (static_cast<int>(valor.size()) >= ancho)
    linea = valor.substr(valor.size() - static_cast<size_t>(ancho));
  else
    linea = std::string(static_cast<size_t>(ancho) - valor.size(), '0') + valor;
  linea += ' ';
  linea += fecha;
  linea += ' ';
  linea += hora;
  linea += ' ';
  // The padding keeps the code at b + 22 for the reader, given an eight-character date and a
  // five-character time.
  linea += Right(Space(5) + std::string(reloj), 5);
  linea += ' ';
  linea += codigo;
  // No blank goes between: the reader expects the suffix right after the code.
  linea += sufijo;
  return linea;
}

}  // namespace vw
