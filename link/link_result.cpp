/*
 * Builds the results that link calls return and tallies those of one send, from which
 * CuentaComandos judges whether the clock may have changed.
 */
#include "link/link_result.h"

namespace vw {

ResultadoEnlace Logrado(int indice, std::string_view comando) {
  ResultadoEnlace r;
  r.RespuestaOk = true;
  r.indice = indice;
  r.comando = std::string(comando);
  return r;
}

ResultadoEnlace Fallido(MotivoFallo motivo, int indice, std::string_view comando, int intento,
                        std::string detalle) {
  ResultadoEnlace r;
  r.motivo = motivo;
  r.indice = indice;
  r.comando = std::string(comando);
  r.intento = intento;
  r.detalle = std::move(detalle);
  return r;
}

bool RechazadoSinHacer(const ResultadoEnlace& r) {
  // One silent wait among several refusals (silencios = 1) already makes this false.
  return r.motivo == MotivoFallo::SinAcuse && !r.callado && r.silencios == 0;
}

void CuentaComandos::Anotar(const ResultadoEnlace& r) {
  ++enviados_;
  if (r) ++acusados_;
  if (r || RechazadoSinHacer(r)) respondio_ = true;
  ultimo_ = r;
}

void CuentaComandos::AnotarCierre(bool tomado) {
  ++enviados_;
  // A closing command that was taken makes PudoCambiarReloj true even after an outright refusal.
  if (tomado) ++acusados_;
}

}  // namespace vw
