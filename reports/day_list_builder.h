#pragma once
// The day list of all employees (`GridFD` of the report window's day
// panel): every employee of the current company in one row, with the times
// of the punches of one chosen day that count, read from that day's
// attendance daily file. Built at each "Procesar" of the day panel; the
// panel, its printout and its text file show what this returns.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/texts/tabla_textos.h"
#include "masterdata/employee_table.h"
#include "platform/entorno.h"

namespace vw {

inline constexpr int kColumnasEmpleadoDia = 3;  // name, card, employee number

struct ListaFichadasDia {
  int64_t dia = 0;  // the listed day (day number); 0 before a "Procesar"
  // The day panel's caption: text 1210 " Fichadas del día: " and the day
  // "dd/MM/yyyy"; empty before a "Procesar".
  std::string titulo;
  // Always odd: the 3 employee columns and whole entry/exit pairs.
  int columnas = kColumnasEmpleadoDia;
  // Row 0 the titles ("Nombre", "Tarjeta", "Legajo", then "Entró" and
  // "Salió" in turn); rows 1 to CantLegajos the employees in the table's
  // order, each with `columnas` cells: name, card, employee number, then
  // the punch times "HH:MM" (an empty cell where nothing goes).
  std::vector<std::vector<std::string>> filas;
  // The daily file read, and whether it could be: false only when the
  // file exists and could not be read (a missing file is a day without
  // punches).
  std::filesystem::path archivo;
  bool legible = true;
};

struct PedidoListaDelDia {
  int64_t dia = 0;            // the day chosen in the calendar, as chosen
  std::string directorioACU;  // the daily files' folder, as the settings hold it
  std::string relojesValidos; // GetRelPresentismo
  std::string valorTLR;       // the registry's "TLR": "Yes" counts every clock
  bool valeCodigo = false;      // punch codes tell entries from exits
  bool primeraYUltima = false;  // only the first and the last punch count
};

// The panel as it opens (`ProcesarUnDia_Click`): the employees, no punch.
ListaFichadasDia ListaSinFichadas(const TablaLegajos& legajos, const TablaTextos& textos);

// `ProcesarXDYV_Click`: the list of the chosen day.
ListaFichadasDia ArmarListaDelDia(const Entorno& entorno, const PedidoListaDelDia& pedido,
                                  const TablaLegajos& legajos, const TablaTextos& textos);

}  // namespace vw
