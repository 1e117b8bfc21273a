#include "link/connection.h"

#include "link/line_control.h"
#include "link/link_support.h"
#include "link/model.h"
#include "link/modem.h"
#include "platform/runtime.h"

namespace vw {

namespace {

ResultadoEnlace Fallo(Enlace& e, ResultadoEnlace r) {
  r.RespuestaOk = false;
  e.estado.RelojConectado = 0;
  return r;
}

}  // namespace

ResultadoEnlace ConectarEquipo(Enlace& e, int actual, const Cancelacion& cancelar) {
  auto& s = e.estado;
  auto& cfg = e.config;
  // The connected clock is not contacted again while its line is still
  // open to it (a line opened since for another clock is not, nor one its
  // far end dropped).
  if (s.RelojConectado == actual && actual != 0 && LineaViva(e, actual)) return Logrado(actual, "+");
  s.ModeloReloj = Modelo::Ninguno;
  if (!TablaRelojes::IndiceValido(actual)) return Fallo(e, Fallido(MotivoFallo::IndiceInvalido, actual, "+"));
  // A connected index outside the tables is treated as no line at all.
  const int previo = IndiceTabla(s.RelojConectado) ? s.RelojConectado : 0;
  const RelojConfigurado nuevo = LeerReloj(cfg.ConfiguracionArchivo[actual]);

  if (!nuevo.destino.EsRed()) {
    // Several clocks may share one serial line, each answering to its own
    // address: the same port, speed and telephone need no new line. A line
    // through a modem is known to be up only while its clock is connected.
    const bool mismaLinea =
        LineaViva(e, actual) != nullptr && (previo != 0 || nuevo.destino.tipo == TipoDestino::Serie);
    if (!mismaLinea) {
      const bool mismoPuerto = cfg.ConfiguracionArchivo[actual][campo::Puerto] ==
                               cfg.ConfiguracionArchivo[previo][campo::Puerto];
      CerrarLinea(e, previo);
      if (mismoPuerto) EsperarSegundos(e, 1);
      if (cancelar.Pedida()) return Fallo(e, Fallido(MotivoFallo::Abortado, actual, "+"));
      ResultadoEnlace r = AbrirLinea(e, actual, cancelar);
      if (r && nuevo.destino.tipo == TipoDestino::Modem) r = EjecutarPorModem(e, actual, cancelar);
      if (!r) return Fallo(e, r);
    }
  } else {
    CerrarLinea(e, previo);
    EsperarSegundos(e, 0.5);
    if (cancelar.Pedida()) return Fallo(e, Fallido(MotivoFallo::Abortado, actual, "+"));
    ResultadoEnlace r = AbrirLinea(e, actual, cancelar);
    EsperarSegundos(e, 1);
    if (!r) return Fallo(e, r);
  }
  return ReconocerEquipo(e, actual, cancelar);
}

VariablesEquipo CargarVariablesEquipo(const EstadoConfiguracion& config, int indice) {
  VariablesEquipo v;
  if (!IndiceTabla(indice)) return v;
  const ConfiguracionReloj& r = config.ConfiguracionArchivo[indice];
  const RelojConfigurado c = LeerReloj(r);
  v.SerieReloj = Right("00000" + LTrim(c.serie), 5);
  v.PuertoReloj = r[campo::Puerto];
  v.VelocidadReloj = r[campo::Velocidad];
  v.TelefonoReloj = r[campo::Telefono];
  v.ArchivoFichadas = c.archivoFichadas;
  v.ArchivoExcepciones = c.archivoExcepciones;
  v.ArchivoEventosActual = c.archivoEventos;
  v.CacheoReloj = Str(Val(c.cacheo));
  v.TmefReloj = c.tmef;
  v.UbicacionReloj = c.ubicacion;
  return v;
}

}  // namespace vw
