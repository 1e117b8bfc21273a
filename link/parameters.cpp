#include "link/parameters.h"

#include "link/command_engine.h"
#include "link/connection.h"
#include "link/memory.h"
#include "link/model.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {

namespace {

bool BloqueCompleto(const std::string& hex) { return hex.size() == 256 && EsHex(hex); }

int Byte(const std::string& hex, int k) {
  return static_cast<int>(Val("&H" + hex.substr(static_cast<std::size_t>(2 * k), 2)));
}

}  // namespace

void LeerParametrosEquipo(Enlace& e, bool mostrarEspera) {
  auto& s = e.estado;
  auto& cfg = e.config;
  const int actual = cfg.RelojActual;
  if (mostrarEspera) e.vista.MostrarEspera();
  if (actual != s.RelojConectado) {
    s.RelojConectado = 0;
    EnviarComando(e, actual, "+", s.RespuestaOk);
    ConectarEquipo(e, s.RespuestaOk);
  } else {
    ReconocerEquipo(e, s.RespuestaOk);
  }
  if (!s.DireccionModulo.empty()) return;
  if (!s.RespuestaOk) {
    if (mostrarEspera) {
      e.vista.CerrarEspera();
      e.entorno.dialogos.MsgBox(e.textos[274] + "\r\n" + e.textos[275]);
    }
    return;
  }
  std::string texto;
  const std::string& m = s.ModeloReloj;
  if (m == "NWC1" || m == "NWL1" || m == "NWM1") {
    LeerMemoria(e, 0x1E00, 32, texto, s.ParametrosEquipo, s.RespuestaOk);
    if (mostrarEspera) e.vista.CerrarEspera();
    return;
  }
  if (m == "PX") return LeerMemoria24(e, 0xFFF000, 64, texto, s.ParametrosEquipo, s.RespuestaOk);
  if (m == "R57" || m == "PZ")
    return LeerMemoria24(e, 0xFFF000, 1024, texto, s.ParametrosEquipo, s.RespuestaOk);

  // The block of these models was read at identification. Another model
  // (MH, or none recognised) has no block here: what ParametrosEquipo holds
  // may be another clock's, and a block a failed read left short would
  // write zeros, so neither is copied into this clock's record.
  const bool conBloque = m == "KORA" || m == "KORAXL" || m == "VORN" || m == "VRN8";
  if (conBloque && BloqueCompleto(s.ParametrosEquipo) && TablaRelojes::IndiceValido(actual)) {
    cfg.Configuracion[actual][campo::NumeroSerie] = s.SerieReloj;
    s.DigitosTarjeta = Byte(s.ParametrosEquipo, 42);
    EscribirLineas(e.entorno.Archivo(kArchivoProtVars), {s.ParametrosEquipo});
    cfg.Configuracion[actual][campo::PorcentajeCacheo] = std::to_string(Byte(s.ParametrosEquipo, 0));
    cfg.Configuracion[actual][campo::Tmef] = std::to_string(Byte(s.ParametrosEquipo, 37));
  }
  if (mostrarEspera) {
    e.vista.CerrarEspera();
    e.entorno.dialogos.MsgBox(e.textos[273]);
  }
}

}  // namespace vw
