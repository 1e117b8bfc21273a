#include "link/parameters.h"

#include "link/connection.h"
#include "link/line_control.h"
#include "link/link_support.h"
#include "link/link_texts.h"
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

LecturaParametros LeerParametrosEquipo(Enlace& e, int actual, bool mostrarEspera,
                                       const Cancelacion& cancelar) {
  auto& s = e.estado;
  auto& cfg = e.config;
  LecturaParametros p;
  // A window reads a clock here (a session never does): not while a
  // session or another window's command holds the line.
  if (p.resultado = LineaLibre(e, actual); !p.resultado) return p;
  const OcupacionLinea ocupada(s);
  s.ParametrosEquipo.clear();
  if (mostrarEspera) e.vista.MostrarEspera();
  if (actual != s.RelojConectado) {
    s.RelojConectado = 0;
    AbrirLinea(e, actual, cancelar);
    p.resultado = ConectarEquipo(e, actual, cancelar);
  } else {
    p.resultado = ReconocerEquipo(e, actual, cancelar);
  }
  if (!s.DireccionModulo.empty()) return p;
  if (!p.resultado) {
    if (mostrarEspera) {
      e.vista.CerrarEspera();
      p.mensaje = e.textos[texto_enlace::ConexionNoLograda] + "\r\n" + e.textos[texto_enlace::ChequeeParametros];
    }
    return p;
  }
  const RasgosModelo& m = Rasgos(s.ModeloReloj);
  if (m.bytesParametros > 0) {
    LecturaMemoria l = m.parametros24
                           ? LeerMemoria24(e, actual, m.direccionParametros, m.bytesParametros, cancelar)
                           : LeerMemoria(e, actual, m.direccionParametros, m.bytesParametros, cancelar);
    s.ParametrosEquipo = l.hex;
    p.resultado = l.resultado;
    // The 24-bit models' console closes the waiting box itself.
    if (mostrarEspera && !m.parametros24) e.vista.CerrarEspera();
    return p;
  }

  // The block of these models was read at identification. Another model
  // (MH, or none recognised) has no block here: what ParametrosEquipo holds
  // may be another clock's, and a block a failed read left short would
  // write zeros, so neither is copied into this clock's record.
  const bool conBloque = m.parametrosDeIdentificacion;
  if (conBloque && BloqueCompleto(s.ParametrosEquipo) && TablaRelojes::IndiceValido(actual)) {
    ConfiguracionReloj& guardado = cfg.ConfiguracionArchivo[actual];
    guardado[campo::NumeroSerie] = s.SerieReloj;
    s.DigitosTarjeta = Byte(s.ParametrosEquipo, 42);
    EscribirLineas(e.entorno.Archivo(kArchivoProtVars), {s.ParametrosEquipo});
    // The clock's own search percentage and minutes are shown to an open
    // clocks editor, never put into the saved record: a session sends the
    // saved values to the clock, and the clock's would replace what the
    // operator configured.
    cfg.AsegurarIds();
    cfg.LeidosDelReloj[guardado.id] = {std::to_string(Byte(s.ParametrosEquipo, 0)),
                                       std::to_string(Byte(s.ParametrosEquipo, 37))};
  }
  if (mostrarEspera) {
    e.vista.CerrarEspera();
    p.mensaje = e.textos[texto_enlace::ConexionLograda];
  }
  return p;
}

}  // namespace vw
