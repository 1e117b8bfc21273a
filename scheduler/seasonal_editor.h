#pragma once
// The window `ChHorEst` as a model: the date, forward or back, whether the
// clocks are set too, the status line, and what "Aplicar", "Eliminar" and
// "Cancelar" do to `UsoHorario`.
#include <string>

#include "core/shell_state.h"
#include "platform/entorno.h"
#include "scheduler/editor_close.h"
#include "scheduler/seasonal_change.h"

namespace vw {

class EditorCambioHorario {
 public:
  EditorCambioHorario(EstadoShell& shell, const Entorno& entorno);

  // The load: the programmed change, or forward on the coming Sunday.
  void Cargar();

  bool Adelantar() const { return adelantar_; }
  bool AjustarRelojes() const { return ajustarRelojes_; }
  const FechaHora& Fecha() const { return fecha_; }
  bool AplicarHabilitado() const { return aplicarHabilitado_; }
  // Label2: what is programmed in memory now.
  EstadoCambio Estado() const;

  // Changes of the controls; each enables "Aplicar".
  void ElegirFecha(const FechaHora& fecha);
  void ElegirAccion(bool adelantar);
  void ElegirAjuste(bool ajustarRelojes);

  // The change programmed and the settings file written at once. The
  // reason when it could not be written ("" when it was).
  std::string Aplicar();
  // With unapplied changes: Yes applies and closes, No closes, Cancel stays
  // (the question holds nobody: the decision comes with the answer).
  void Cancelar(AlDecidirCierre decidido);
  // The programmed change removed (in memory; the file follows at its next
  // save), then as Cancelar.
  void Eliminar(AlDecidirCierre decidido);

 private:
  const TablaTextos& T() const { return shell_.textos; }

  EstadoShell& shell_;
  const Entorno& entorno_;
  bool adelantar_ = true;
  bool ajustarRelojes_ = false;
  FechaHora fecha_;
  bool aplicarHabilitado_ = false;
  Vigencia vida_;
};

}  // namespace vw
