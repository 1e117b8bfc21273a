#include "fingerprint/pass_through.h"

#include "config/clock_model.h"
#include "link/command_engine.h"
#include "link/link_support.h"
#include "link/parameters.h"
#include "platform/runtime.h"

namespace vw::huella {

bool IntentosPaso(Enlace& e, const RelojEnMano& equipo, bool modoDirecto, const std::string& comando, int veces,
                  double pausa, const Cancelacion& cancelar, ResultadoEnlace* fallo) {
  if (modoDirecto) return true;
  ResultadoEnlace r = Fallido(MotivoFallo::Abortado, equipo.indice, comando);
  for (int i = 0; i < veces; ++i) {
    if (pausa > 0) EsperarSegundos(e, pausa);
    if (cancelar.Pedida()) break;
    r = EnviarAlReloj(e, equipo, comando, cancelar);
    if (r) return true;
    if (NadaEnviado(r)) break;
  }
  if (fallo) *fallo = r;
  return false;
}

std::string TraerProtectedVarsDelEquipo(Enlace& e, int indice, RelojEnMano& leido, const Cancelacion& cancelar) {
  const LecturaParametros l = LeerParametrosEquipo(e, indice, false, cancelar);
  leido = l.resultado ? RelojLeido(e, indice) : RelojDelRegistro(e.config, indice);
  // Only a clock with modules behind its sensor ports has the sensor bits.
  if (Rasgos(leido.modelo).huella != HuellaModelo::DetrasDelReloj || leido.bloque.empty()) return "";
  return Mid(leido.bloque, 145, 4);
}

bool MantenerRele(Enlace& e, const RelojEnMano& equipo, const Cancelacion& cancelar) {
  if (Rasgos(equipo.modelo).huella == HuellaModelo::Terminal) return false;
  // The line open is the clock's own (its port, or its address), and a
  // frame to it goes to its own address: on a line shared with a clock
  // identified since, the frame is still its; a socket opened to another
  // address is not its line, and a timer does not take it back, nor makes
  // again a connection the clock dropped (the next packet does).
  if (!LineaViva(e, equipo.indice) || (!ConexionDe(e, equipo) && e.estado.ModoModulo)) return false;
  // A session, or an exchange waiting on the line: its turn comes.
  if (!LineaLibre(e, equipo.indice)) return false;
  return static_cast<bool>(EnviarComando(e, equipo.indice, kMantenerRele, cancelar));
}

int SensoresDeBits(const std::string& bits) {
  return bits.empty() ? -1 : static_cast<int>(Val("&h" + bits)) & 257;
}

}  // namespace vw::huella
