/*
 * Formats typed values and dates as command or label text, keeping no state between calls. Most
 * fields are padded with zeros to a fixed width; where Right does it, a value too wide loses its
 * leading digits.
 */
#include "config/quick_commands.h"

#include "platform/runtime.h"

namespace vw {

namespace {

std::string Hex2(int64_t n) { return Right("0" + Hex(n), 2); }

}  // namespace

std::optional<std::string> ComandoCacheo(Modelo modelo, int porcentaje) {
  if (porcentaje >= 100) {
    const std::string_view completo = Rasgos(modelo).cacheoCompleto;
    if (completo.empty()) return std::nullopt;
    return std::string(completo);
  }
  // 5 gives "705" and 42 gives "742".
  return "7" + Right("0" + std::to_string(porcentaje), 2);
}

std::string ByteTmef(int minutos) { return minutos > 240 ? "F0" : Hex2(minutos < 0 ? 0 : minutos); }

std::string ComandoTmef(Modelo modelo, int minutos) {
  return "W" + std::string(Parametrizacion(modelo).direccionTmef) + ByteTmef(minutos);
}

std::string ComandoPonerEnHora(const FechaHora& a) {
  return "1" + Cero(a.anio % 100, 2) + Cero(a.mes, 2) + Cero(a.dia, 2) + std::to_string(DiaSemana(a) - 1) +
         Cero(a.hora, 2) + Cero(a.minuto, 2) + Cero(a.segundo, 2);
}

std::string HoraDelReloj(const FechaHora& ahora, int64_t diferenciaHora, int64_t diferenciaFecha) {
  const FechaHora dia = SumarDias(FechaHora{ahora.anio, ahora.mes, ahora.dia, 0, 0, 0}, -diferenciaFecha);
  int64_t s = (ahora.hora * 3600 + ahora.minuto * 60 + ahora.segundo - diferenciaHora) % 86400;
  // The remainder keeps its sign: at 00:00:10 an offset of 30 gives -20, which becomes 86380, or
  // 23:59:40. The date follows its own offset alone.
  if (s < 0) s += 86400;
  return Cero(dia.dia, 2) + "/" + Cero(dia.mes, 2) + "/" + Cero(dia.anio, 4) + " " + Cero(s / 3600, 2) + ":" +
         Cero(s / 60 % 60, 2) + ":" + Cero(s % 60, 2);
}

// With 8 digits "123" becomes "00000123"; a longer card keeps its last 8 characters.
std::string ComandoTarjeta(std::string_view prefijo, std::string_view linea, int digitos) {
  // Enough zeros for any width: a short card still fills the clock's width.
  return std::string(prefijo) + Right(std::string(static_cast<size_t>(digitos), '0') + LTrim(linea), digitos);
}

std::string ComandoTarjetaNw(int64_t direccion, std::string_view linea) {
  const double v = Val(linea);
  // The mask keeps the low 32 bits, as many as 8 hex digits hold.
  const int64_t n = v < 0 ? 0 : static_cast<int64_t>(v) & 0xFFFFFFFF;
  return "W" + Right("0000" + Hex(direccion), 4) + Right("00000000" + Hex(n), 8);
}

}  // namespace vw
