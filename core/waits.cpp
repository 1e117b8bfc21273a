#include "core/waits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vw {

namespace {

// Between two looks at the events the wait sleeps this long at most: short
// enough for a responsive window, long enough not to spin the processor.
constexpr int64_t kPasoMs = 10;

// A wait longer than this is taken as this long (about 31 years): it keeps
// the millisecond arithmetic far from overflow for absurd requests.
constexpr double kMaximoMs = 1e12;

int64_t DuracionMs(double segundos) {
  if (!(segundos > 0)) return 0;  // also NaN
  double ms = std::ceil(segundos * 1000.0);
  if (ms > kMaximoMs) ms = kMaximoMs;
  return static_cast<int64_t>(ms);
}

}  // namespace

bool Esperar(FuenteTiempo& tiempo, BombaEventos& bomba, EstadoEspera& espera, double segundos) {
  espera.EsperaCancelada = false;
  const int64_t duracion = DuracionMs(segundos);
  if (duracion == 0) return true;

  const int64_t inicio = tiempo.Milisegundos();
  auto restante = [&] { return duracion - (tiempo.Milisegundos() - inicio); };
  while (!espera.EsperaCancelada && restante() > 0) {
    bomba.Procesar();
    if (espera.EsperaCancelada) break;
    const int64_t falta = restante();
    if (falta > 0) tiempo.Dormir(std::min(kPasoMs, falta));
  }
  return !espera.EsperaCancelada;
}

}  // namespace vw
