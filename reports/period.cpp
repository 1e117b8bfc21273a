#include "reports/period.h"

#include "platform/runtime.h"

namespace vw {
namespace {

bool Digito(char c) { return c >= '0' && c <= '9'; }
int Dos(std::string_view t, size_t i) { return (t[i] - '0') * 10 + (t[i + 1] - '0'); }

}  // namespace

int64_t NumeroDeFecha(const FechaHora& f) { return NumeroDia(f.anio, f.mes, f.dia); }
FechaHora FechaDeDia(int64_t dia) { return FechaDeNumeroDia(dia); }

int DiaSemanaLunes(int64_t dia) {
  // Day 2 (01/01/1900) was a Monday.
  return static_cast<int>(((dia - 2) % 7 + 7) % 7) + 1;
}

std::string FechaCorta(int64_t dia) { return Format(FechaDeDia(dia), "dd/MM/yy"); }
std::string FechaLarga(int64_t dia) { return Format(FechaDeDia(dia), "dd/MM/yyyy"); }
std::string FechaArchivo(int64_t dia) { return Format(FechaDeDia(dia), "yyMMdd"); }

bool LeerFechaCorta(std::string_view t, int64_t& dia) {
  if (t.size() < 8 || t[2] != '/' || t[5] != '/') return false;
  for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u})
    if (!Digito(t[i])) return false;
  const int d = Dos(t, 0), m = Dos(t, 3), yy = Dos(t, 6);
  const int anio = yy > 98 ? 1900 + yy : 2000 + yy;
  if (!FechaValida(anio, m, d)) return false;
  dia = NumeroDia(anio, m, d);
  return true;
}

std::string HorasMinutos(int minutos) {
  const int m = ((minutos % 1440) + 1440) % 1440;
  return Cero(m / 60, 2) + ":" + Cero(m % 60, 2);
}

}  // namespace vw
