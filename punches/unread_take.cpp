#include "punches/unread_take.h"

#include <algorithm>
#include <optional>

#include "platform/runtime.h"
#include "punches/capture_line.h"

namespace vw {

namespace {

// A notional year of twelve 31-day months: stamps in calendar order,
// whatever each month's length.
constexpr int64_t kMinutosAnio = 12 * 31 * 1440;

bool Digitos(std::string_view t) {
  for (const char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

// The stamp's place in that year, in minutes; nothing for no date.
std::optional<int64_t> MinutoDelAnio(std::string_view sello) {
  if (sello.size() != 8 || !Digitos(sello)) return std::nullopt;
  auto par = [&](size_t i) { return (sello[i] - '0') * 10 + (sello[i + 1] - '0'); };
  const int mes = par(0), dia = par(2), hora = par(4), minuto = par(6);
  if (mes < 1 || mes > 12 || dia < 1 || dia > 31 || hora > 23 || minuto > 59) return std::nullopt;
  return ((mes - 1) * 31 + dia - 1) * int64_t{1440} + hora * 60 + minuto;
}

// Minutes forward from `a` to `b` in that year, round the new year.
int64_t Adelante(int64_t a, int64_t b) { return ((b - a) % kMinutosAnio + kMinutosAnio) % kMinutosAnio; }

std::string Dos(int64_t n) { return Cero(n, 2); }

// A split card's second record: its card is the rest of the first's, and
// may be 0.
bool Continuacion(const CamposCaptura& c) { return c.codigo == "26" || c.codigo == "27"; }

// How far after the time noted for an erase a punch it took may be
// stamped: the clock's time the program went by may lag behind the clock's
// own (a module's copy of it, taken a while before). A punch stamped
// further on was never stamped before that erase: a ring's earlier round,
// a year before, reads as days ahead.
constexpr int64_t kMinutosTrasBorrado = 24 * 60;

// What a record that was read shows of itself: a punch of the window; one
// the erase cannot have taken (card 0, all a cleared memory holds; stamped
// before the read, or well after the erase); or one that may still be a
// punch it took (stamped a little after the time noted for the erase, or
// with no date or a line that cannot be read: damaged).
enum class Clase { DeLaVentana, Nunca, Dudosa };

Clase ClaseDe(const FichadaLeida& f, const VentanaBorrado& v) {
  const auto c = LeerLineaCaptura(f.captura);
  if (!c) return Clase::Dudosa;
  if (ValorTarjeta(c->tarjeta) == "0" && !Continuacion(*c)) return Clase::Nunca;
  const std::string sello = !f.sello.empty() ? f.sello
                                             : std::string(c->mes) + std::string(c->dia) + std::string(c->hora) +
                                                   std::string(c->minuto);
  if (SelloEntre(v.desde, sello, v.hasta)) return Clase::DeLaVentana;
  const auto s = MinutoDelAnio(sello);
  if (!s) return Clase::Dudosa;
  const auto h = MinutoDelAnio(v.hasta);
  return h && Adelante(*h, *s) <= kMinutosTrasBorrado ? Clase::Dudosa : Clase::Nunca;
}

}  // namespace

std::string SelloMasSegundos(std::string_view sello, int64_t segundos, const FechaHora& cerca) {
  if (!MinutoDelAnio(sello)) return {};
  auto par = [&](size_t i) { return (sello[i] - '0') * 10 + (sello[i + 1] - '0'); };
  FechaHora f{cerca.anio, par(0), par(2), par(4), par(6), 0};
  // Of two months more than half a year apart, the nearer year.
  if (f.mes > cerca.mes + 6) --f.anio;
  if (f.mes + 6 < cerca.mes) ++f.anio;
  if (!EsValida(f)) return {};
  f = SumarSegundos(f, segundos);
  return Dos(f.mes) + Dos(f.dia) + Dos(f.hora) + Dos(f.minuto);
}

std::string SelloDeContador(int mes, int64_t contador) {
  if (mes < 1 || mes > 12 || contador < 1440 || contador / 1440 > 31) return {};
  return Dos(mes) + Dos(contador / 1440) + Dos((contador / 60) % 24) + Dos(contador % 60);
}

bool SelloEntre(std::string_view desde, std::string_view sello, std::string_view hasta) {
  const auto s = MinutoDelAnio(sello);
  if (!s) return false;
  const auto d = MinutoDelAnio(desde), h = MinutoDelAnio(hasta);
  if (d && h) return Adelante(*d, *s) <= Adelante(*d, *h);
  // One bound alone: the nearer side of it, half a year each way.
  if (d) return Adelante(*d, *s) <= kMinutosAnio / 2;
  if (h) return Adelante(*s, *h) <= kMinutosAnio / 2;
  return true;
}

VentanaBorrado VentanaDe(const AnilloSinBorrar& a, std::string_view relojAhora) {
  VentanaBorrado v;
  v.sinHoraDeBorrado = a.relojLectura.empty() && a.relojBorrado.empty() && a.segundos < 0;
  v.hasta = a.relojBorrado.empty() ? std::string(relojAhora) : a.relojBorrado;
  // The read's last record: what the erase took came after it, and so
  // after its time, when that is later than the clock's time as the read
  // began.
  const std::string ultimo = SelloDeContador(a.mes, a.contador);
  v.desde = a.relojLectura;
  if (v.desde.empty() || (!ultimo.empty() && SelloEntre(v.desde, ultimo, v.hasta))) v.desde = ultimo;
  if (a.segundos >= 0) {
    v.maximo = 1 + a.segundos / kSegundosPorFichada;
  } else if (const auto d = MinutoDelAnio(v.desde), h = MinutoDelAnio(v.hasta); d && h) {
    v.maximo = (Adelante(*d, *h) + 1) * (60 / kSegundosPorFichada);
  }
  return v;
}

TomaDelBorrado ElegirTomadas(const std::vector<FichadaLeida>& registros, const VentanaBorrado& v) {
  TomaDelBorrado t;
  int64_t vistos = 0;
  size_t i = 0;
  for (; i < registros.size(); ++i) {
    // More than the clock can have stamped in that time is not saved.
    if (v.maximo >= 0 && vistos >= v.maximo) break;
    ++vistos;
    // A record that cannot be read may be one of them, damaged: it is
    // passed over, not saved.
    if (registros[i].captura.empty()) {
      ++t.ilegibles;
      continue;
    }
    if (ClaseDe(registros[i], v) != Clase::DeLaVentana) break;
    t.recuperadas.push_back(i);
  }
  // Nothing from there on is saved. In a ring whose pointers no other
  // hands moved, all of it is what the erase took: what the guard refused
  // may still be punches it took. A record there that was never a punch of
  // the window shows memory the erase never took (a ring laid out again,
  // its pointers set back, a cleared memory): what it took ended where the
  // walk stopped, but for a punch of the window further on, which it may
  // have taken with all before it.
  const auto ajeno = [&](const FichadaLeida& f) { return !f.captura.empty() && ClaseDe(f, v) == Clase::Nunca; };
  size_t fin = registros.size();
  if (std::any_of(registros.begin() + static_cast<std::ptrdiff_t>(i), registros.end(), ajeno)) {
    fin = i;
    for (size_t j = i; j < registros.size(); ++j)
      if (!registros[j].captura.empty() && ClaseDe(registros[j], v) == Clase::DeLaVentana) fin = j + 1;
  }
  t.dudosos = fin - i;
  t.ajenos = registros.size() - fin;
  return t;
}

}  // namespace vw
