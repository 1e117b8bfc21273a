#include "fingerprint/pass_through.h"

#include "config/clock_model.h"
#include "link/command_engine.h"
#include "link/link_support.h"
#include "link/parameters.h"
#include "platform/runtime.h"

namespace vw::huella {

bool IntentosPaso(Enlace& e, int equipo, bool modoDirecto, const std::string& comando, int veces, double pausa,
                  const Cancelacion& cancelar) {
  if (modoDirecto) return true;
  for (int i = 0; i < veces; ++i) {
    if (pausa > 0) EsperarSegundos(e, pausa);
    if (cancelar.Pedida()) return false;
    if (EnviarComando(e, equipo, comando, cancelar)) return true;
  }
  return false;
}

std::string TraerProtectedVarsDelEquipo(Enlace& e, const Cancelacion& cancelar) {
  e.estado.ParametrosEquipo.clear();
  LeerParametrosEquipo(e, e.config.RelojActual, false, cancelar);
  // Only a clock with modules behind its sensor ports has the sensor bits.
  if (Rasgos(e.estado.ModeloReloj).huella != HuellaModelo::DetrasDelReloj || e.estado.ParametrosEquipo.empty())
    return "";
  return Mid(e.estado.ParametrosEquipo, 145, 4);
}

int SensoresDeBits(const std::string& bits) {
  return bits.empty() ? -1 : static_cast<int>(Val("&h" + bits)) & 257;
}

}  // namespace vw::huella
