#pragma once
// The work-schedule editor's working table (`HorariosEnEdicion`): the
// schedules of "Horarios.Txt", one of them on screen, moved through with
// the up-down control, added, deleted and applied. Edits on screen are
// packed into the table before any move or addition, so none is lost.
#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "masterdata/editing.h"
#include "masterdata/work_schedule.h"

namespace vw {

class EdicionHorarios {
 public:
  static constexpr int kCapacidad = 100;

  // Load: the file's schedules, or one blank schedule. Returns the lines of
  // the file beyond the 100th, which are left out.
  int Cargar(const std::filesystem::path& carpeta);
  // The file is there but the load could not read it: Aplicar never writes
  // over it.
  bool Ilegible() const { return ilegible_; }

  int CantHorarios() const { return cant_; }
  int HorarioEnPantalla() const { return pantalla_; }
  // Record qh (1..CantHorarios()).
  const std::string& Registro(int qh) const;

  // The schedule on screen (`DisplayHorario` of the current record).
  PantallaHorario Mostrar() const;
  // `GuardeHorario` into the current record.
  void Guardar(const PantallaHorario& pantalla);

  // Up arrow (next) and down arrow (previous): packs the screen, moves when
  // there is a schedule that way, and gives what to show.
  PantallaHorario Siguiente(const PantallaHorario& pantalla);
  PantallaHorario Anterior(const PantallaHorario& pantalla);
  // "Agregar": packs the screen, then adds a blank schedule and shows it.
  // False (nothing changed) when the table is full.
  bool Agregar(const PantallaHorario& pantalla);
  // "Eliminar" (after the operator's Yes): the current schedule leaves the
  // table; with one schedule, it becomes blank.
  void Eliminar();

  enum class Aplicado { Grabado, Rechazado, Fallo };
  struct Aplicacion {
    Aplicado aplicado = Aplicado::Rechazado;
    bool validado = false;      // the schedule on screen passed
    PantallaHorario pantalla;  // the screen, with the defaults its check completed
  };
  // "Aplicar": checks the screen (completing its defaults); a refused
  // schedule is deleted only when the operator says Yes (asked as
  // core/wait_questions.h asks; the answer acts on the schedule that was on
  // screen, while it still is); then the file is rewritten with every
  // non-blank record and the reports' table reloaded. `hecho` gets how it
  // went; an answer that comes after the table went is dropped.
  void Aplicar(const EdicionMaestros& e, PantallaHorario pantalla, std::function<void(const Aplicacion&)> hecho);

 private:
  // The file written from the table, and the reports' table reloaded.
  Aplicado Grabar(const EdicionMaestros& e);

  std::array<std::string, kCapacidad + 1> registros_{};  // 1..kCapacidad
  int cant_ = 1;
  int pantalla_ = 1;
  bool ilegible_ = false;
  Vigencia vida_;
};

// F2 and F3 on weekday `dia` (Monday 0): empty the day's 16 boxes, or copy
// the previous day's (nothing on Monday). True when the screen changed.
bool BorrarDia(PantallaHorario& p, int dia);
bool RepetirDia(PantallaHorario& p, int dia);

}  // namespace vw
