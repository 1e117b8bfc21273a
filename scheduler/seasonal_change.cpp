/*
 * Converts the stored text of a programmed time change, an action sign followed by the date, to
 * fields and back, and works out from them when the change is due and the PC's new time. It also
 * builds a clock's time command and the operator's status text.
 */
#include "scheduler/seasonal_change.h"

#include "platform/runtime.h"

namespace vw {
namespace {

constexpr int kTextoFechaProgramada = 2032;
constexpr int kTextoAccion = 2033;
constexpr int kTextoNadaProgramado = 2034;
constexpr int kTextoAdelantar = 2035;
constexpr int kTextoAtrasar = 2036;

}  // namespace

std::optional<CambioProgramado> LeerUsoHorario(std::string_view u) {
  // The sign and ten date characters make 11; this check keeps the fixed indexes into `fecha` in
  // range.
  if (u.size() < 11) return std::nullopt;
  const std::string fecha = Mid(u, 2, 10);
  if (fecha[2] != '/' || fecha[5] != '/' || !SonDigitos(fecha.substr(0, 2)) || !SonDigitos(fecha.substr(3, 2)) ||
      !SonDigitos(fecha.substr(6, 4)))
    return std::nullopt;
  const FechaHora f{std::stoi(fecha.substr(6, 4)), std::stoi(fecha.substr(3, 2)), std::stoi(fecha.substr(0, 2)), 0, 0, 0};
  if (!EsValida(f)) return std::nullopt;
  CambioProgramado c;
  c.accion = u[0];
  c.adelantar = c.accion == '+' || c.accion == 'x';
  c.ajustarRelojes = c.accion == 'x' || c.accion == '/';
  c.fecha = f;
  return c;
}

std::string ArmarUsoHorario(bool adelantar, bool ajustarRelojes, const FechaHora& fecha) {
  const char accion = adelantar ? (ajustarRelojes ? 'x' : '+') : (ajustarRelojes ? '/' : '-');
  return std::string(1, accion) + Format(fecha, "dd/MM/yyyy");
}

bool CambioVencido(const CambioProgramado& c, const FechaHora& ahora) {
  const int64_t desde = SegundosDesdeOrigen(c.fecha);
  const int64_t t = SegundosDesdeOrigen(ahora);
  // The date read is at midnight, so this holds from 00:00:00 to 00:00:59. Setting back at
  // 00:00:10 gives 23:00:10 the day before, and the minute comes round again: the caller must
  // remember the change as applied.
  return t >= desde && t < desde + 60;
}

std::optional<FechaHora> NuevaHoraPC(const CambioProgramado& c, const FechaHora& ahora) {
  switch (c.accion) {
    case '+':
    case 'x': return SumarSegundos(ahora, 3600);
    case '-':
    case '/': return SumarSegundos(ahora, -3600);
    default: return std::nullopt;
  }
}

std::string ComandoHoraReloj(const FechaHora& f) {
  // Sunday is written as 0: Sunday 31/03/2024 02:00:05 gives 12403310020005.
  return "1" + Format(f, "yyMMdd") + std::to_string(DiaSemana(f) - 1) + Format(f, "HHnnss");
}

EstadoCambio TextoEstadoCambio(const TablaTextos& textos, std::string_view u) {
  if (u.empty()) return {textos[kTextoNadaProgramado], false};
  std::string accion;
  switch (u[0]) {
    case '+':
    case 'x': accion = textos[kTextoAdelantar]; break;
    case '-':
    case '/': accion = textos[kTextoAtrasar]; break;
    default: break;
  }
  return {textos[kTextoFechaProgramada] + Mid(u, 2, 10) + textos[kTextoAccion] + accion, true};
}

FechaHora ProximoDomingo(const FechaHora& hoy) {
  const int dia = DiaSemana(hoy);  // 1 Sunday .. 7 Saturday
  // On a Sunday this gives 7, so today is never returned; a Saturday gives 1.
  const int faltan = dia == 1 ? 7 : 8 - dia;
  FechaHora f = SumarDias(hoy, faltan);
  f.hora = f.minuto = f.segundo = 0;
  return f;
}

}  // namespace vw
