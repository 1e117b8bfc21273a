/*
 * Gives the texts of the refresh periods and counts the seconds down to each refresh.
 */
#include "reports/refresh_period.h"

namespace vw {

std::string TextoPeriodo(int item, int idioma) {
  // Rows follow the order of kSegundosRefresco and columns the language; a period added there
  // without a row here would leave null texts.
  static constexpr std::array<std::array<const char*, 3>, kSegundosRefresco.size()> kTextos{{
      {"5 segundos", "5 segundos", "5 seconds"},
      {"15 segundos", "15 segundos", "15 seconds"},
      {"30 segundos", "30 segundos", "30 seconds"},
      {"1 minuto", "1 minuto", "1 minute"},
      {"5 minutos", "5 minutos", "5 minutes"},
      {"15 minutos", "15 minutos", "15 minutes"},
      {"30 minutos", "30 minutos", "30 minutes"},
      {"1 hora", "1 hora", "1 hour"},
  }};
  if (item < 0 || item >= static_cast<int>(kTextos.size())) return {};
  return kTextos[static_cast<size_t>(item)][idioma >= 0 && idioma <= 2 ? static_cast<size_t>(idioma) : 0];
}

void CuentaRegresiva::Elegir(int segundos) {
  // Zero or a negative period becomes one second.
  periodo_ = segundos > 0 ? segundos : 1;
  restantes_ = periodo_;
}

bool CuentaRegresiva::Tick() {
  // With a period of 5, four ticks return false and the fifth returns true.
  if (--restantes_ > 0) return false;
  restantes_ = periodo_;
  return true;
}

}  // namespace vw
