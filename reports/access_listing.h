#pragma once
// The access-control listing (`CtrlList`): the punch lines of chosen
// persons at chosen clocks between two date-times, read from the
// attendance daily files, one row per line in time order, the person cell
// coloured by the punch code. It reads and never writes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "config/clock_tables.h"
#include "masterdata/employee_table.h"
#include "platform/date_time.h"
#include "platform/entorno.h"

namespace vw {

// How the person cell of a row is painted, by the line's code.
enum class ColorAcceso {
  Grilla,     // the grid's own colours
  Paso,       // "20", "21", "E1", "E2", "S1", "S2": cyan, black text
  Rechazo,    // "22" to "25", "X1" to "X4": red, white text
  Aviso,      // "PA", "MV", "PE": yellow, black text
};

struct FilaAcceso {
  std::string persona;    // the employee's name, or the event's text for "MV" and "PE"
  std::string acceso;     // the clock's location; empty when no clock has that serial
  std::string fechaHora;  // "dd/MM/yyyy hh:mm"
  std::string clave;      // "yyyyMMddhhmm", the order of the rows
  std::string codigo;     // the line's 2-character punch code
  ColorAcceso color = ColorAcceso::Grilla;
};

// One clock of the saved table, as the listing shows it.
struct RelojAcceso {
  std::string serie;      // NumeroSerie
  std::string ubicacion;  // Ubicacion
};

// Records 1 to CantConfig of the saved clock table, in order.
std::vector<RelojAcceso> RelojesDeAcceso(const EstadoConfiguracion& relojes);

struct PedidoAccesos {
  std::string directorioACU;
  FechaHora desde;  // both ends included, to the minute
  FechaHora hasta;
  // By row of the employee table (entry k is row k + 1) and by clock: chosen or not.
  std::vector<bool> personas;
  std::vector<bool> accesos;
  // The person cell of the clock's own events, in the program's language.
  std::string textoMovimiento = "Movimiento detectado";   // code "MV"
  std::string textoPulsador = "Apertura por pulsador";    // code "PE"
};

struct ListadoAccesos {
  std::vector<FilaAcceso> filas;  // sorted by `clave`; lines of one minute keep their file order
  // Daily files that exist and could not be read.
  std::vector<std::filesystem::path> ilegibles;
};

// `Listar_Click`: every day file from the date of `desde` to the day after
// the date of `hasta` ("MN" files only); a line is listed when its instant
// lies in the range, its clock field is "SERIE" or a chosen clock's serial,
// and its card is 0 or a chosen person's card. Correction lines carry a
// marker for a clock and are never listed.
ListadoAccesos ListarAccesos(const Entorno& entorno, const PedidoAccesos& pedido, const TablaLegajos& legajos,
                             const std::vector<RelojAcceso>& relojes);

// The two "Todos" buttons: a caption "Todos" selects every entry and
// becomes "Ninguno", "Ninguno" deselects every entry and becomes "Todos";
// any other caption does nothing. Returns the new caption and whether to
// select (`seleccionar`) when something is to be done.
struct AccionTodos {
  bool cambia = false;
  bool seleccionar = false;
  std::string titulo;
};
AccionTodos TodosClick(const std::string& titulo, const std::string& textoTodos, const std::string& textoNinguno);

}  // namespace vw
