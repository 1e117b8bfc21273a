#include "core/waits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vw {

namespace {

// On a time source other than the machine's (tests), the wait looks at the
// events this often.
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
  if (tiempo.EsRelojDeMaquina()) {
    // The pump sleeps until a window event comes or the time is up: a wait
    // with nothing to do costs nothing, and closing the banner ends it at
    // once.
    for (int64_t falta = restante(); !espera.EsperaCancelada && falta > 0; falta = restante())
      bomba.Esperar(-1, static_cast<int>(std::min<int64_t>(falta, INT32_MAX)));
    return !espera.EsperaCancelada;
  }
  while (!espera.EsperaCancelada && restante() > 0) {
    bomba.Procesar();
    if (espera.EsperaCancelada) break;
    const int64_t falta = restante();
    if (falta > 0) tiempo.Dormir(std::min(kPasoMs, falta));
  }
  return !espera.EsperaCancelada;
}

}  // namespace vw
