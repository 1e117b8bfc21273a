/*
 * Answers questions about a clock model from one constant table and from its family. Most
 * differences are decided by family, so a model added to the table takes on its family's address
 * width, card limits and punch codes. Card limits combine two sources: the digits read from the
 * identification letters and the size of the punch record.
 */
#include "tools/clocksim/models.h"

#include <algorithm>
#include <array>

#include "platform/cp1252.h"

namespace vw::sim {
namespace {

struct DatosModelo {
  Modelo modelo;
  std::string_view nombre;
  std::string_view identificacion;
  Familia familia;
};

// Names must be in upper case, because ModeloDeNombre upper-cases what it looks for before
// comparing. A model without a row would silently get the first one, KORA.
constexpr std::array<DatosModelo, 11> kModelos{{
    {Modelo::Kora, "KORA", "A0", Familia::Kora},
    {Modelo::KoraXl, "KORAXL", "H0", Familia::Kora},
    {Modelo::Vorn, "VORN", "A5", Familia::Vorn},
    {Modelo::Vrn8, "VRN8", "C5", Familia::Vorn},
    {Modelo::Px, "PX", "HA", Familia::Direcciones24},
    {Modelo::R57, "R57", "3A", Familia::Direcciones24},
    {Modelo::Pz, "PZ", "M8", Familia::Direcciones24},
    {Modelo::Nwc1, "NWC1", "CO", Familia::Nw},
    {Modelo::Nwl1, "NWL1", "LO", Familia::Nw},
    {Modelo::Nwm1, "NWM1", "MO", Familia::Nw},
    {Modelo::Mh, "MH", "MH", Familia::Huella},
}};

const DatosModelo& Datos(Modelo m) {
  for (const auto& d : kModelos)
    if (d.modelo == m) return d;
  return kModelos[0];
}

int ValorHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

int ValorDecimal(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

// The record field is never narrower than 5 characters, even when the card, or each half of it,
// has fewer digits.
FormatoTarjeta Ancho(int digitos, bool partida = false) {
  FormatoTarjeta f;
  f.digitos = digitos;
  f.anchoRegistro = digitos < 5 ? 5 : digitos;
  f.partida = partida;
  return f;
}

}  // namespace

std::string_view NombreModelo(Modelo m) { return Datos(m).nombre; }

std::optional<Modelo> ModeloDeNombre(std::string_view nombre) {
  const std::string buscado = UCase(nombre);
  for (const auto& d : kModelos)
    if (d.nombre == buscado) return d.modelo;
  return std::nullopt;
}

Familia FamiliaDe(Modelo m) { return Datos(m).familia; }

bool EsNw(Modelo m) { return FamiliaDe(m) == Familia::Nw; }

std::string_view IdentificacionPorDefecto(Modelo m) { return Datos(m).identificacion; }

int DigitosDireccion(Modelo m) { return FamiliaDe(m) == Familia::Direcciones24 ? 6 : 4; }

FormatoTarjeta FormatoDeTarjeta(Modelo m, std::string_view identificacion) {
  // With fewer than two characters the digit counts as 0, which gives 5-digit cards where the
  // width depends on it.
  const char c2 = identificacion.size() >= 2 ? identificacion[1] : '0';
  switch (FamiliaDe(m)) {
    case Familia::Kora:
      return Ancho(5);
    case Familia::Vorn: {
      if (m == Modelo::Vrn8) {
        const int d = ValorDecimal(c2);
        return Ancho(d < 6 ? 5 : d);
      }
      // Must come before the hex reading, where X would count as 0 and give 5 digits.
      if (c2 == 'X') return Ancho(10);
      const int d = ValorHex(c2);
      if (d < 6) return Ancho(5);
      if (d == 6) return Ancho(6);
      // The digit counts the whole card, so each half gets half of it: A8 gives two halves of 4
      // digits, each in a 5-character field.
      return Ancho(d / 2, true);
    }
    case Familia::Direcciones24: {
      // Hex, so HA means 10 digits and M8 means 8; 0 or a character that is not hex falls back to
      // 5.
      const int d = ValorHex(c2);
      return Ancho(d == 0 ? 5 : d);
    }
    case Familia::Nw:
      return Ancho(8);
    case Familia::Huella:
      return Ancho(10);
  }
  return Ancho(5);
}

uint64_t TarjetaMaxima(Modelo m, const FormatoTarjeta& formato) {
  uint64_t tope = 1;
  const int digitos = formato.partida ? formato.digitos * 2 : formato.digitos;
  // Stops at 19 digits because 10 to the 20th would overflow 64 bits. A KORA card of 5 digits
  // gives 99999, then cut to the 32767 its record holds; a VORN with A8 gives 99999999, uncut.
  for (int i = 0; i < digitos && i < 19; ++i) tope *= 10;
  --tope;
  // Split cards go as two halves, each small enough for any record.
  return formato.partida ? tope : std::min(tope, TarjetaMaximaEnMemoria(m));
}

uint64_t TarjetaMaximaEnMemoria(Modelo m) {
  switch (FamiliaDe(m)) {
    case Familia::Kora:
      return 0x7FFF;
    case Familia::Vorn:
      return 0xFFFFF;
    case Familia::Nw:
      return 0xFFFFFFF;
    case Familia::Direcciones24:
      return 9999999999999999ULL;
    case Familia::Huella:
      return 0xFFFFFFFF;
  }
  return 0;
}

std::string_view CodigoDeFichar(Modelo m) { return EsNw(m) ? "E1" : "20"; }

std::string FallaFicharInadmisible(Modelo m, std::string_view identificacion, uint64_t tarjeta) {
  const uint64_t tope = TarjetaMaxima(m, FormatoDeTarjeta(m, identificacion));
  if (tarjeta <= tope) return {};
  return "fichar: la tarjeta " + std::to_string(tarjeta) + " no cabe en este reloj (hasta " + std::to_string(tope) +
         ")";
}

// Outside the NW family any two characters pass; NW codes must match exactly, so "e1" is refused.
bool CodigoValidoParaModelo(Modelo m, std::string_view codigo) {
  if (codigo.size() != 2) return false;
  if (!EsNw(m)) return true;
  static constexpr std::array<std::string_view, 8> kCodigosNw{"E1", "X1", "S1", "X2",
                                                              "E2", "X3", "S2", "X4"};
  for (auto c : kCodigosNw)
    if (c == codigo) return true;
  return false;
}

}  // namespace vw::sim
