#pragma once
// How the month grid shows the sheet's marks: fonts of corrected and
// justified punches, the colours of days and anomalies (24-bit values with
// red in the low byte, 0xBBGGRR; 0x800000nn is the system colour nn), and
// the explanation of a cell while the right mouse button is held on it.
// Everything is read from the sheet's marks, never from what a grid shows.
#include <cstdint>
#include <string>

#include "core/texts/tabla_textos.h"
#include "masterdata/holiday.h"
#include "reports/month_sheet.h"

namespace vw {

inline constexpr uint32_t kColorNegro = 0x000000;
inline constexpr uint32_t kColorBlanco = 0xFFFFFF;
inline constexpr uint32_t kColorFeriado = 0x0000FF;            // 255
inline constexpr uint32_t kColorLaborable = 0xFFFF00;
inline constexpr uint32_t kColorFinDeSemana = 0x8080FF;
inline constexpr uint32_t kColorFinDeSemanaComputado = 0x010101;  // 65793
inline constexpr uint32_t kColorFalta = 0xE0FFE0;
inline constexpr uint32_t kColorFueraDeHorario = 0xE0E0FF;  // 14737663
inline constexpr uint32_t kColorInfo = 0x80000018;          // tooltip background
inline constexpr uint32_t kColorBoton = 0x8000000F;         // button face
inline constexpr uint32_t kColorTextoBoton = 0x80000012;    // button text

// The title of a column in row 0: "Día"; "Entra" and "Sale" alternately
// until punches are gathered, "Entró" and "Salió" after; "Normales",
// "Excedentes", "Observaciones".
std::string TituloColumna(const TablaTextos& textos, const Planilla& p, int columna);

// The width of a column in twips: 660 for the day and each shown punch
// column, 0 for a hidden pair, 990 for the hours and 1200 for the
// observation mark.
int AnchoColumna(const Planilla& p, int columna);

// Fonts of a punch cell: bold for a punch changed by hand ("MODIF"), else
// italic for one added by hand ("AGREG"), neither while the setting
// `NoResaltarCorrecciones` is on; underlined when its code begins with "J".
bool Negrita(const Planilla& p, int fila, int columna);
bool Cursiva(const Planilla& p, int fila, int columna);
bool Subrayada(const Planilla& p, int fila, int columna);

// Background and text colour of a cell of a day row (columns 0 to 53).
uint32_t ColorFondo(const Planilla& p, int fila, int columna);
uint32_t ColorTexto(const Planilla& p, int fila, int columna);

// The explanation of a cell (`Aclaracion`): on a holiday's day cell its
// reason; on a punch cell "Falta entrada" / "Falta salida" or "LLegó tarde"
// / "Salió antes", then " - " and "Manual" (added) or "Modificada"
// (changed) as its marks say; "" when there is nothing to explain.
std::string Aclaracion(const Planilla& p, int fila, int columna, const TablaFeriados& feriados);

}  // namespace vw
