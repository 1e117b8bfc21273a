#pragma once
// The month sheet of the report window: one employee's punches of a month
// or period, one row per day, with the day's hours, the anomaly marks and
// the hand corrections not yet saved. It is the day table (`TablaFichadas`,
// one record per punch cell), the day's observations and everything the
// month grid shows: the window draws it and sends the operator's commands
// to it, and the save writes it back to the daily files.
//
// Columns as the grid numbers them: 0 the day, 1 to 50 the punches (odd
// columns entries, even columns exits, by position only), 51 the normal
// hours, 52 the excess hours, 53 the observation mark.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "masterdata/holiday.h"
#include "reports/period.h"

namespace vw {

inline constexpr int kFichadasPorDia = 50;
inline constexpr int kParesDeColumnas = kFichadasPorDia / 2;
inline constexpr int kColumnaNormales = 51;
inline constexpr int kColumnaExcedentes = 52;
inline constexpr int kColumnaObservacion = 53;
inline constexpr int kColumnasGrilla = 54;

// A line of a daily file that the sheet holds: the save takes it out of its
// file and writes what the sheet has for it instead.
struct OrigenLinea {
  int64_t archivo = 0;  // the day number of the file that holds it
  int linea = 0;        // its line number there when last read or written
  std::string texto;    // the whole line as it stands in the file
};

// One position of the day table.
struct Fichada {
  std::string registro;  // the record; "" is an empty position
  int origen = -1;       // the line behind it (Planilla::origenes), -1 for a punch added here
  bool Vacia() const { return registro.empty(); }
};

enum class TipoDia : uint8_t { Laborable, FinDeSemana, Feriado };

// What the anomaly check found in a punch cell.
enum class Anomalia : uint8_t {
  Ninguna,         // not checked: beyond the scheduled pairs, or not a time
  EnHorario,       // a scheduled punch within the tolerances
  Falta,           // the scheduled punch is missing
  FueraDeHorario,  // an entry later or an exit earlier than the tolerances allow
  Justificada,     // a punch justified by an anomaly code ("JS", "JN")
};

struct DiaPlanilla {
  int64_t dia = 0;
  std::string etiqueta;  // the day cell: "ddd dd"
  TipoDia tipo = TipoDia::Laborable;
  bool computado = false;  // its hours have been computed at least once
  std::array<Fichada, kFichadasPorDia> fichadas{};
  std::array<Anomalia, kFichadasPorDia> anomalias{};
  std::string normales;    // column 51, "HH:mm" or ""
  std::string excedentes;  // column 52
  std::string ObservacionDelDia;
  // Lines gathered for the day that no cell shows: the middle punches when
  // only the first and last count, and those beyond the 50th. The save
  // writes them back, unchanged, after column `columnaOcultas`, so the day
  // reads back the same.
  std::vector<int> ocultas;
  int columnaOcultas = kFichadasPorDia;
  // The observation lines of the day read from the files; the save replaces
  // them with the day's observation.
  std::vector<int> observacionesLeidas;

  bool TieneFichadas() const;
};

// The report flags, as the settings have them when the window opens.
struct OpcionesPlanilla {
  bool SoloPrimeraYUltima = false;      // "PriYUlt=": first and last punch of each day
  bool NoResaltarCorrecciones = false;  // "NRCorrex": corrections in the normal font
  bool ValeCodigoFichada = false;       // "ValeCod=": punch codes count; no room is made for a punch
};

struct Planilla {
  // The employee: name, employee number, card and schedule code.
  std::string NombreActual, LegajoActual, TarjetaActual, CodigoHorarioActual;
  // The schedule record, "" when the employee has none.
  std::string HorarioActual;
  Periodo periodo;
  OpcionesPlanilla opciones;
  // Punches have been gathered: the punch columns are titled "Entró" and
  // "Salió" instead of "Entra" and "Sale".
  bool procesada = false;

  std::vector<DiaPlanilla> dias;  // row r is dias[r - 1]
  std::vector<OrigenLinea> origenes;
  // Lines behind the punches deleted by hand since the gathering.
  std::vector<int> quitadas;
  // `OldFich`: the deletion lines not yet saved, kept in text order.
  std::vector<std::string> OldFich;
  // Corrections not yet saved: "Aplicar" and "Aceptar" are enabled.
  bool pendiente = false;

  // Punch column pairs shown (pair i is columns 2i + 1 and 2i + 2); the
  // first two are always shown.
  std::array<bool, kParesDeColumnas> parVisible{};
  // The period's normal and excess hours, "hh:mm" with at least two hour digits.
  std::string TotalNormal;
  std::string TotalExced;

  Planilla() { parVisible.fill(true); }

  int Filas() const { return static_cast<int>(dias.size()); }
  bool FilaValida(int fila) const { return fila >= 1 && fila <= Filas(); }
  DiaPlanilla& Dia(int fila) { return dias[static_cast<size_t>(fila - 1)]; }
  const DiaPlanilla& Dia(int fila) const { return dias[static_cast<size_t>(fila - 1)]; }
  // The position behind a punch cell; nullptr outside the day rows and
  // columns 1 to 50.
  Fichada* Celda(int fila, int columna);
  const Fichada* Celda(int fila, int columna) const;

  // `FechaDeFila`: the row's day as "dd/MM/yyyy".
  std::string FechaDeFila(int fila) const;

  // The text the grid shows in a cell of a day row: the day, a punch's time,
  // the hours, "X" for an observation.
  std::string Texto(int fila, int columna) const;
};

// The rows of a period before any punch (`Arme_Grilla_con_Periodo`): one per
// day, labelled "ddd dd" with the language's weekday names, weekend and
// holiday days told apart; no employee, punches or hours. A day is a
// holiday when it is the observed date of a row of `feriados`.
Planilla ArmarGrillaPeriodo(const Periodo& periodo, const TablaFeriados& feriados,
                            const NombresFecha& nombres = NombresFecha{});

// `BorrarColumnasDeMas`: pairs from columns 5-6 on are shown when a row has
// a punch in the pair's first column or in the column just before it, so
// the grid shows one empty cell after the busiest day's last punch.
void BorrarColumnasDeMas(Planilla& p);

// `AgregarColumnas`: shows the first hidden pair; false when all 25 pairs
// are already shown (text 591).
bool AgregarColumnas(Planilla& p);

}  // namespace vw
