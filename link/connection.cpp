#include "link/connection.h"

#include "link/command_engine.h"
#include "link/link_support.h"
#include "link/model.h"
#include "link/modem.h"
#include "platform/runtime.h"

namespace vw {

namespace {

std::string LineaDe(const ConfiguracionReloj& r) {
  return r[campo::Puerto] + r[campo::Velocidad] + r[campo::Telefono];
}

void Fallo(Enlace& e, bool& ok) {
  ok = false;
  e.estado.RelojConectado = 0;
}

}  // namespace

void ConectarEquipo(Enlace& e, bool& ok) {
  auto& s = e.estado;
  auto& cfg = e.config;
  ok = true;
  const int actual = cfg.RelojActual;
  if (s.RelojConectado == actual && actual != 0) return;
  s.AbortarComunicacion = false;
  s.ModeloReloj.clear();
  if (!TablaRelojes::IndiceValido(actual)) {
    AnotarFallo(e, MotivoFallo::IndiceInvalido, actual, "+", 0);
    return Fallo(e, ok);
  }
  // A connected index outside the tables is treated as no line at all.
  const int previo = IndiceTabla(s.RelojConectado) ? s.RelojConectado : 0;
  const ConfiguracionReloj& nuevo = cfg.ConfiguracionArchivo[actual];
  const ConfiguracionReloj& viejo = cfg.ConfiguracionArchivo[previo];

  if (!EsRelojDeRed(e, actual)) {
    // Several clocks may share one serial line, each answering to its own
    // address: the same port, speed and telephone need no new line.
    const bool mismaLinea = previo != 0 && LineaDe(nuevo) == LineaDe(viejo) &&
                            LineaSerie(e) != nullptr;
    if (!mismaLinea) {
      const bool mismoPuerto = nuevo[campo::Puerto] == viejo[campo::Puerto];
      EnviarComando(e, previo, "-", ok);
      if (mismoPuerto) EsperarSegundos(e, 1);
      if (s.AbortarComunicacion) {
        AnotarFallo(e, MotivoFallo::Abortado, actual, "+", 0);
        return Fallo(e, ok);
      }
      EnviarComando(e, actual, "+", ok);
      if (ok && !Trim(nuevo[campo::Telefono]).empty()) {
        EjecutarPorModem(e);
        ok = s.RespuestaOk;
      }
      if (!ok) return Fallo(e, ok);
    }
  } else {
    EnviarComando(e, previo, "-", ok);
    EsperarSegundos(e, 0.5);
    if (s.AbortarComunicacion) {
      AnotarFallo(e, MotivoFallo::Abortado, actual, "+", 0);
      return Fallo(e, ok);
    }
    EnviarComando(e, actual, "+", ok);
    EsperarSegundos(e, 1);
    if (!ok) return Fallo(e, ok);
  }
  ReconocerEquipo(e, ok);
}

void CargarVariablesEquipo(Enlace& e, int indice) {
  if (!IndiceTabla(indice)) return;
  auto& s = e.estado;
  const ConfiguracionReloj& r = e.config.ConfiguracionArchivo[indice];
  s.SerieReloj = Right("00000" + LTrim(r[campo::NumeroSerie]), 5);
  s.PuertoReloj = r[campo::Puerto];
  s.VelocidadReloj = r[campo::Velocidad];
  s.TelefonoReloj = r[campo::Telefono];
  s.ArchivoFichadas = r[campo::ArchivoRegistraciones];
  s.ArchivoExcepciones = r[campo::ArchivoExcepcionesCfg];
  s.ArchivoEventosActual = r[campo::ArchivoEventos];
  s.CacheoReloj = Str(Val(r[campo::PorcentajeCacheo]));
  s.TmefReloj = r[campo::Tmef];
  s.UbicacionReloj = r[campo::Ubicacion];
}

}  // namespace vw
