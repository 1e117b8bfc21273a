#pragma once
// Slots of the text table that label the employee's fields in the month
// report, its text file and the semicolon file.
namespace vw::textos_informe {

inline constexpr int kNombre = 1040;   // "Nombre: "
inline constexpr int kLegajo = 1162;   // "Legajo: "
inline constexpr int kPeriodo = 1163;  // "Período: "
inline constexpr int kTarjeta = 1165;  // "Tarjeta: "
inline constexpr int kHorario = 1166;  // "Horario: "
inline constexpr int kAl = 1194;       // " al "

}  // namespace vw::textos_informe
