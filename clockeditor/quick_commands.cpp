/*
 * Builds the command texts of the quick actions and the clock's time label; the caller passes the
 * time in.
 */
#include "clockeditor/quick_commands.h"

#include "platform/runtime.h"

namespace vw {

namespace {

std::string Hex2(int64_t n) { return Right("0" + Hex(n), 2); }

}  // namespace

// Minutes out of range are clamped: -5 gives "00", 300 gives "F0".
std::string ByteTmef(int minutos) { return minutos > 240 ? "F0" : Hex2(minutos < 0 ? 0 : minutos); }

std::string ComandoTmef(Modelo modelo, int minutos) {
  return "W" + std::string(Parametrizacion(modelo).direccionTmef) + ByteTmef(minutos);
}

std::string ComandoPonerEnHora(const FechaHora& a) {
  // DiaSemana counts from 1, the command from 0.
  return "1" + Cero(a.anio % 100, 2) + Cero(a.mes, 2) + Cero(a.dia, 2) + std::to_string(DiaSemana(a) - 1) +
         Cero(a.hora, 2) + Cero(a.minuto, 2) + Cero(a.segundo, 2);
}

std::string HoraDelReloj(const FechaHora& ahora, int64_t diferenciaHora, int64_t diferenciaFecha) {
  const FechaHora dia = SumarDias(FechaHora{ahora.anio, ahora.mes, ahora.dia, 0, 0, 0}, -diferenciaFecha);
  // At 00:30:00 with an offset of 3600 this is -1800, since % keeps the sign; adding 86400 gives
  // 84600, or 23:30:00. The date does not follow this wrap: it comes from diferenciaFecha alone.
  int64_t s = (ahora.hora * 3600 + ahora.minuto * 60 + ahora.segundo - diferenciaHora) % 86400;
  if (s < 0) s += 86400;
  return Cero(dia.dia, 2) + "/" + Cero(dia.mes, 2) + "/" + Cero(dia.anio, 4) + " " + Cero(s / 3600, 2) + ":" +
         Cero(s / 60 % 60, 2) + ":" + Cero(s % 60, 2);
}

}  // namespace vw
