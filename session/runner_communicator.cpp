#include "session/runner_communicator.h"

#include "session/card_list_send.h"
#include "session/clock_dialogue.h"

namespace vw {

ComunicadorEquipo::Comunicacion ComunicadorDialogo::Comunicar(int indice) {
  Comunicacion c;
  // A cancel is for the clock in hand: each clock starts without one.
  cancelar_.Reiniciar();
  c.resultado = ComunicarConEquipo(cx_, indice);
  // The per-clock members are the window's; the report reads them as the
  // dialogue left them.
  if (indice >= 1 && indice <= kMaxRelojes)
    c.resultado.miembros = cx_.sesion.relojes[static_cast<size_t>(indice)];
  // The clock's record as its dialogue read it, whatever a window chose
  // meanwhile.
  const VariablesEquipo& v = c.resultado.variables;
  c.archivos.TelefonoReloj = v.TelefonoReloj;
  c.archivos.ArchivoFichadas = v.ArchivoFichadas;
  c.archivos.CacheoReloj = v.CacheoReloj;
  c.archivos.TmefReloj = v.TmefReloj;
  return c;
}

void ComunicadorDialogo::Abortar() { cancelar_.Pedir(); }

void ComunicadorDialogo::OlvidarLinea() {
  cx_.enlace.estado.RelojConectado = 0;
  cancelar_.Reiniciar();
}

void ComunicadorDialogo::DespuesDePasada() {
  CleanMensajes(cx_.enlace.entorno);
  if (despuesDePasada_) despuesDePasada_();
}

std::optional<std::pair<int64_t, int64_t>> ComunicadorDialogo::Diferencias(int indice) {
  const EstadoEnlace& s = cx_.enlace.estado;
  // The dialogue clears IdentOk when it starts with a clock; a clock that
  // never answered has no time to show.
  if (indice < 1 || indice > kMaxRelojes || !s.IdentOk) return std::nullopt;
  return std::pair{s.DiferenciaHora[static_cast<size_t>(indice)], s.DiferenciaFecha[static_cast<size_t>(indice)]};
}

}  // namespace vw
