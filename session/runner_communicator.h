#pragma once
// The runner's communicator over the real clock dialogue: one call of
// ComunicarConEquipo per clock, the session's cancel for Cancelar, and
// what the report prints of the clock's record, as the dialogue read it.
#include "session/clock_dialogue_context.h"
#include "session/runner.h"

namespace vw {

class ComunicadorDialogo : public ComunicadorEquipo {
 public:
  // After each pass the expired card-message assignments are dropped
  // (CleanMensajes), then `despuesDePasada` runs, when given.
  ComunicadorDialogo(Enlace& enlace, EstadoSesion& sesion, VistaSesion& vista, EstadoEscritor& escritor,
                     ServiciosSesion servicios, std::function<void()> despuesDePasada = {})
      : cx_{enlace, sesion, vista, escritor, std::move(servicios), cancelar_},
        despuesDePasada_(std::move(despuesDePasada)) {}

  Comunicacion Comunicar(int indice) override;
  void Abortar() override;
  void OlvidarLinea() override;
  void DespuesDePasada() override;
  std::optional<std::pair<int64_t, int64_t>> Diferencias(int indice) override;

 private:
  // The operator's cancel of this session: Cancelar sets it, and it is
  // cleared only here, when the runner is done with the clock.
  Cancelacion cancelar_;
  ContextoSesion cx_;
  std::function<void()> despuesDePasada_;
};

}  // namespace vw
