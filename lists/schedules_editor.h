#pragma once
// The rules of the access-schedule editor (Horarios): the 99 schedules with
// their seven day texts, the cards of each schedule, the prompts that edit a
// day (walking on through the week) and a card, and the two files written
// only by Aceptar or the Yes of the exit question. The prompts and
// questions hold nobody: a command that asks goes on when the operator
// answers, on the schedule it asked about, and says it is done through the
// function it was handed (at once when nothing was asked).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/texts/tabla_textos.h"
#include "lists/access_schedules.h"
#include "platform/entorno.h"

namespace vw {

class EditorHorarios {
 public:
  EditorHorarios(const Entorno& entorno, const TablaTextos& textos, int idioma);

  // The first activation: both files; the list shows schedule 1.
  void Cargar();

  const HorarioAcceso& Horario(int n) const { return tabla_[static_cast<size_t>(n - 1)]; }
  // The schedule whose cards the list shows, and whether the list takes
  // keys (decided when the shown schedule changes).
  int Mostrado() const { return mostrado_; }
  bool ListaHabilitada() const { return listaHabilitada_; }
  std::vector<int> TarjetasMostradas() const { return tarjetas_.Tarjetas(mostrado_); }
  // A card as the list shows it: right-aligned in 8 characters.
  static std::string EntradaTarjeta(int tarjeta);
  bool Modificados() const { return modificados_; }

  using Hecho = std::function<void()>;
  using Decidido = std::function<void(bool)>;

  // The current cell moved to schedule n.
  void Mostrar(int n);
  // Enter or double-click on day r (1 Monday ... 7 Sunday) of schedule n:
  // the day's prompt, and the next day's while each answer changes its
  // day. `fin` gets the row the walk ended on.
  void EditarDia(int n, int r, std::function<void(int)> fin = {});
  // Insert or Agregar: the first free schedule takes a description and its
  // Monday; nothing (after a message) when none is free. `agregado` gets
  // the schedule.
  void Agregar(std::function<void(std::optional<int>)> agregado);
  // Delete on a day; Shift+Delete or Eliminar on the schedule (asked).
  void LimpiarDia(int n, int r);
  void EliminarHorario(int n, Hecho hecho = {});
  // The card list of the shown schedule: Insert, Enter on a card (it is
  // removed, then asked again with its number), Delete.
  void InsertarTarjeta(Hecho hecho = {});
  void EditarTarjeta(int tarjeta, Hecho hecho = {});
  void EliminarTarjeta(int tarjeta);

  // Aceptar: both files written; false (after a message) when one could not
  // be, the window then stays open with its changes.
  bool Aceptar();
  // The close box and Esc: true when the window may close (Yes saves).
  void ConfirmarSalida(Decidido decidido);

 private:
  void PedirDescripcion(int n, bool recortar, Hecho hecho);
  // The prompt of day r of schedule n, offering `inicial`, asked again
  // (after a question) while what is typed is no schedule of a day.
  void PedirDia(int n, int r, const std::string& inicial, std::function<void(int)> fin);
  // One card typed for schedule n (the one shown when it was asked).
  void IngresarTarjeta(int n, const std::string& inicial, Hecho hecho);
  // The card leaves the schedules after `desde` that hold it, each asked;
  // then schedule n takes it. Any answer but Yes ends it there.
  void CambiarTarjeta(int n, int tarjeta, int desde, Hecho hecho);
  std::string NombreDia(int r) const;
  bool Guardar();

  const Entorno& entorno_;
  const TablaTextos& textos_;
  int idioma_;
  TablaHorariosAcceso tabla_;
  TarjetasPorHorario tarjetas_;
  int mostrado_ = 0;
  bool listaHabilitada_ = false;
  bool modificados_ = false;
  Vigencia vida_;
};

}  // namespace vw
