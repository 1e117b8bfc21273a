#pragma once
// The runner's communicator over the real clock dialogue: one call of
// ComunicarConEquipo per clock, the link's abort flag for Cancelar, and
// what the report prints of the clock's record taken from the link state
// the dialogue left.
#include "session/clock_dialogue_context.h"
#include "session/runner.h"

namespace vw {

class ComunicadorDialogo : public ComunicadorEquipo {
 public:
  // `despuesDePasada`: drops expired card-message assignments; may be empty
  // until the message transfer exists.
  explicit ComunicadorDialogo(ContextoSesion cx, std::function<void()> despuesDePasada = {})
      : cx_(std::move(cx)), despuesDePasada_(std::move(despuesDePasada)) {}

  Comunicacion Comunicar(int indice) override;
  void Abortar() override;
  void OlvidarLinea() override;
  void DespuesDePasada() override;
  std::pair<int64_t, int64_t> Diferencias(int indice) override;

 private:
  ContextoSesion cx_;
  std::function<void()> despuesDePasada_;
};

}  // namespace vw
