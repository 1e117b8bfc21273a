#include "session/clock_state.h"

#include "link/identification.h"
#include "link/memory.h"
#include "link/request_outcome.h"
#include "punches/capture_safekeeping.h"
#include "platform/runtime.h"
#include "session/session_texts.h"

namespace vw {

int64_t DireccionEstado(Modelo modelo) { return Rasgos(modelo).bloqueEstado; }

std::string ComandoHora(const FechaHora& fecha, const FechaHora& hora) {
  return "1" + Format(fecha, "yyMMdd") + Trim(Str(static_cast<int64_t>(DiaSemana(fecha) - 1))) +
         Format(hora, "hhmmss");
}

void LeerEstadoDelReloj(DialogoReloj& d) {
  d.cx.vista.MostrarCaptura(true);
  d.cx.vista.Estado(d.t()[texto_sesion::LeyendoEstado]);
  int64_t direccion = DireccionEstado(d.s().ModeloReloj);
  if (direccion == 0) {
    FinPaso(d);
    return;
  }
  std::string& eventos = d.m().EventosReloj;
  eventos.clear();
  d.cx.vista.Archivo("Reportes.his");
  d.cx.vista.Progreso(0);
  EsperaComunica(d, 1);
  d.cx.vista.MostrarEnvio(true);
  bool leyendo = true;
  for (int i = 1; i <= kBloquesEstado; ++i) {
    if (Abortado(d)) return;
    // A block that cannot be read reads as empty records (0xFF), which the
    // report shows as no event. A clock that did not answer one read is not
    // asked for the rest: each would only wait out its own timeout.
    std::string hex(32, 'F');
    if (leyendo) leyendo = LeerBloqueDialogo(d, direccion, hex);
    direccion += 16;
    eventos += BytesDeHex(hex);
    d.cx.vista.Progreso((16 * i + 16) * 100 / 400);
    d.cx.vista.PasanDatos(i, 12, 1);
  }
  FinPaso(d);
}

namespace {

// The clock took the time, or may have (an exchange that went unanswered
// at some point): the minutes from it on come again, and the record of the
// punches it may still hold learns which of them it can make again.
void HoraPuesta(DialogoReloj& d, const FechaHora& fecha, const FechaHora& hora, const ResultadoEnlace& r) {
  if (!PudoHacerse(r)) return;
  if (!PuestaEnHoraSinBorrar(d.e().entorno, d.SinBorrar(), Format(fecha, "MMdd") + Format(hora, "hhmm"),
                             d.m().FechaHoraReloj, d.leidasAseguradas))
    Avisar(d, NotaReloj(d, Nota::SinBorrarHoraNoGrabada, false, ArchivoSinBorrar(SerieDelReloj(d.s()))));
}

}  // namespace

void PonerEnHora(DialogoReloj& d) {
  FuenteTiempo& tiempo = d.e().entorno.tiempo;
  d.cx.vista.Estado(d.t()[texto_sesion::PuestaEnHora] + Format(tiempo.Ahora(), "dd/MM/yyyy hh:mm:ss"));
  if (Abortado(d)) return;
  const FechaHora fecha = tiempo.Ahora();
  const FechaHora hora = tiempo.Ahora();
  if (Rasgos(d.s().ModeloReloj).lectura == LecturaFichadas::EventosHuella) {
    const ResultadoEnlace r = d.cx.servicios.huellas->MHPonerenhora(
        d.e(), d.indice, Format(fecha, "yyMMdd") + Format(hora, "hhmmss"), d.cx.cancelar);
    if (r.Cancelado()) d.abortado = true;
    if (!r && !r.Cancelado()) {
      d.ultimo = r;
      Avisar(d, NotaReloj(d, Nota::HoraHuellaSinConfirmar, true));
    }
    HoraPuesta(d, fecha, hora, r);
    FinPaso(d);
    return;
  }
  Enviar(d, ComandoHora(fecha, hora));
  HoraPuesta(d, fecha, hora, d.ultimo);
  EsperaComunica(d, 1.5);
  FinPaso(d);
}

}  // namespace vw
