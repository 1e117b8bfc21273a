#include "punches/unread_take.h"

#include <algorithm>
#include <optional>

#include "platform/date_time.h"
#include "platform/runtime.h"
#include "punches/capture_line.h"

namespace vw {

namespace {

bool Digitos(std::string_view t) {
  for (const char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

// A clock's time as it gives it, MMddhhmm, without a year.
struct Sello {
  int mes = 0, dia = 0, hora = 0, minuto = 0;
};
std::optional<Sello> LeerSello(std::string_view sello) {
  if (sello.size() != 8 || !Digitos(sello)) return std::nullopt;
  auto par = [&](size_t i) { return (sello[i] - '0') * 10 + (sello[i + 1] - '0'); };
  const Sello s{par(0), par(2), par(4), par(6)};
  if (s.mes < 1 || s.mes > 12 || s.dia < 1 || s.dia > 31 || s.hora > 23 || s.minuto > 59) return std::nullopt;
  return s;
}

// The stamp in the calendar year `anio`, in minutes from the calendar's
// origin; nothing when that year has no such day.
std::optional<int64_t> Minuto(const Sello& s, int anio) {
  if (!FechaValida(anio, s.mes, s.dia)) return std::nullopt;
  return NumeroDia(anio, s.mes, s.dia) * 1440 + s.hora * 60 + s.minuto;
}
std::optional<int64_t> Minuto(std::string_view sello, int anio) {
  const auto s = LeerSello(sello);
  return s ? Minuto(*s, anio) : std::nullopt;
}

int AnioDe(int64_t minuto) { return FechaDeNumeroDia(minuto / 1440).anio; }

// The stamp the first time it comes from `desde` (minutes) on: in that
// year, or the next.
std::optional<int64_t> DesdeEn(int64_t desde, const Sello& s) {
  for (const int anio : {AnioDe(desde), AnioDe(desde) + 1})
    if (const auto m = Minuto(s, anio); m && *m >= desde) return m;
  return std::nullopt;
}
// The stamp the last time it came up to `hasta` (minutes): in that year, or
// the one before.
std::optional<int64_t> HastaEn(int64_t hasta, const Sello& s) {
  for (const int anio : {AnioDe(hasta), AnioDe(hasta) - 1})
    if (const auto m = Minuto(s, anio); m && *m <= hasta) return m;
  return std::nullopt;
}

// A window's bounds in minutes (nothing: not known, or no date), `desde`
// the last time it came up to `hasta`.
struct Tramo {
  std::optional<int64_t> desde, hasta;
};
Tramo TramoDe(std::string_view desde, std::string_view hasta, int anio) {
  Tramo t;
  t.hasta = Minuto(hasta, anio);
  if (const auto d = LeerSello(desde)) t.desde = t.hasta ? HastaEn(*t.hasta, *d) : Minuto(*d, anio);
  return t;
}

// Half a year each way of a bound alone.
constexpr int64_t kMinutosMedioAnio = 183 * 1440;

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
  if (SelloEntre(v.desde, sello, v.hasta, v.anio)) return Clase::DeLaVentana;
  const auto s = LeerSello(sello);
  if (!s) return Clase::Dudosa;
  const auto h = Minuto(v.hasta, v.anio);
  if (!h) return Clase::Nunca;
  // Counted on the calendar, from the erase's year on.
  const auto tras = DesdeEn(*h, *s);
  return !tras || *tras - *h <= kMinutosTrasBorrado ? Clase::Dudosa : Clase::Nunca;
}

}  // namespace

int AnioDelSello(std::string_view sello, const FechaHora& cerca) {
  const auto s = LeerSello(sello);
  if (!s) return 0;
  // Of two months more than half a year apart, the nearer year.
  if (s->mes > cerca.mes + 6) return cerca.anio - 1;
  if (s->mes + 6 < cerca.mes) return cerca.anio + 1;
  return cerca.anio;
}

std::string SelloMasSegundos(std::string_view sello, int64_t segundos, const FechaHora& cerca) {
  const auto s = LeerSello(sello);
  if (!s) return {};
  FechaHora f{AnioDelSello(sello, cerca), s->mes, s->dia, s->hora, s->minuto, 0};
  if (!EsValida(f)) return {};
  f = SumarSegundos(f, segundos);
  return Dos(f.mes) + Dos(f.dia) + Dos(f.hora) + Dos(f.minuto);
}

std::string SelloDeContador(int mes, int64_t contador) {
  if (mes < 1 || mes > 12 || contador < 1440 || contador / 1440 > 31) return {};
  return Dos(mes) + Dos(contador / 1440) + Dos((contador / 60) % 24) + Dos(contador % 60);
}

bool SelloEntre(std::string_view desde, std::string_view sello, std::string_view hasta, int anio) {
  const auto s = LeerSello(sello);
  if (!s) return false;
  const Tramo t = TramoDe(desde, hasta, anio);
  if (t.desde) {
    const auto m = DesdeEn(*t.desde, *s);
    // One bound alone: the nearer side of it, half a year each way.
    return m && *m <= (t.hasta ? *t.hasta : *t.desde + kMinutosMedioAnio);
  }
  if (t.hasta) {
    const auto m = HastaEn(*t.hasta, *s);
    return m && *m >= *t.hasta - kMinutosMedioAnio;
  }
  return true;
}

VentanaBorrado VentanaDe(const AnilloSinBorrar& a, std::string_view relojAhora, const FechaHora& cerca) {
  VentanaBorrado v;
  v.sinHoraDeBorrado = a.relojLectura.empty() && a.relojBorrado.empty() && a.segundos < 0;
  v.hasta = a.relojBorrado.empty() ? std::string(relojAhora) : a.relojBorrado;
  // The read's last record: what the erase took came after it, and so
  // after its time, when that is later than the clock's time as the read
  // began.
  const std::string ultimo = SelloDeContador(a.mes, a.contador);
  v.desde = a.relojLectura;
  v.anio = AnioDelSello(!v.hasta.empty() ? v.hasta : !v.desde.empty() ? v.desde : ultimo, cerca);
  if (v.desde.empty() || (!ultimo.empty() && SelloEntre(v.desde, ultimo, v.hasta, v.anio))) v.desde = ultimo;
  if (a.segundos >= 0) {
    v.maximo = 1 + a.segundos / kSegundosPorFichada;
  } else if (const Tramo t = TramoDe(v.desde, v.hasta, v.anio); t.desde && t.hasta) {
    v.maximo = (*t.hasta - *t.desde + 1) * (60 / kSegundosPorFichada);
  }
  return v;
}

TomaDelBorrado ElegirTomadas(const std::vector<FichadaLeida>& registros, const VentanaBorrado& v) {
  TomaDelBorrado t;
  // What each record shows of itself; nothing for one that cannot be read.
  std::vector<std::optional<Clase>> clases;
  for (const FichadaLeida& f : registros)
    clases.push_back(f.captura.empty() ? std::nullopt : std::optional(ClaseDe(f, v)));
  int64_t vistos = 0;
  size_t i = 0;
  for (; i < registros.size(); ++i) {
    // More than the clock can have stamped in that time is not saved.
    if (v.maximo >= 0 && vistos >= v.maximo) break;
    ++vistos;
    // A record that cannot be read may be one of them, damaged: it is
    // passed over, not saved.
    if (!clases[i]) {
      ++t.ilegibles;
      continue;
    }
    if (*clases[i] != Clase::DeLaVentana) break;
    t.recuperadas.push_back(i);
  }
  // Nothing from there on is saved. In a ring whose pointers no other
  // hands moved, all of it is what the erase took: what the guard refused
  // may still be punches it took. A record there that was never a punch of
  // the window shows memory the erase never took (a ring laid out again,
  // its pointers set back, a cleared memory): what it took ended where the
  // walk stopped, but for a record further on that may be one it took, with
  // all before it: a punch of the window, or one stamped a little after the
  // erase that no such record follows.
  size_t fin = registros.size();
  if (std::any_of(clases.begin() + static_cast<std::ptrdiff_t>(i), clases.end(),
                  [](const std::optional<Clase>& c) { return c == Clase::Nunca; })) {
    fin = i;
    bool nuncaDetras = false;
    for (size_t j = registros.size(); j-- > i;) {
      if (!clases[j]) continue;
      if (*clases[j] == Clase::Nunca) {
        nuncaDetras = true;
      } else if (*clases[j] == Clase::DeLaVentana || !nuncaDetras) {
        fin = j + 1;
        break;
      }
    }
  }
  t.dudosos = fin - i;
  t.ajenos = registros.size() - fin;
  return t;
}

}  // namespace vw
