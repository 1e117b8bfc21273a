#include "fingerprint/pass_through.h"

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
  if (e.estado.ModeloReloj != Modelo::Vorn || e.estado.ParametrosEquipo.empty()) return "";
  return Mid(e.estado.ParametrosEquipo, 145, 4);
}

int SensoresDeBits(const std::string& bits) {
  return bits.empty() ? -1 : static_cast<int>(Val("&h" + bits)) & 257;
}

}  // namespace vw::huella
