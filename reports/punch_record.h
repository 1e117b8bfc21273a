#pragma once
// A record of the day table (`TablaFichadas`): a daily-file line from its
// date on. Positions 1-8 the date "dd/mm/yy", 10-14 the time, 16-20 the
// clock field (the recording clock's number or a correction marker), 22-23
// the punch code, 24 on whatever followed the code.
#include <string>
#include <string_view>

namespace vw {

// The record's time: the five characters that start two before its first
// ":"; "" when it has none.
std::string HoraDeRegistro(std::string_view registro);
std::string RelojDeRegistro(std::string_view registro);   // positions 16-20
std::string CodigoDeRegistro(std::string_view registro);  // positions 22-23

// A punch changed by hand: the record's date, the typed time, "MODIF", and
// the record from position 21 on (its code and the rest). The clock number
// is dropped.
std::string RegistroModificado(std::string_view registro, std::string_view hora);
// A punch added by hand: its date "dd/MM/yy", the typed time, "AGREG" and
// the code "00".
std::string RegistroAgregado(std::string_view fecha, std::string_view hora);

bool EsModificada(std::string_view registro);  // clock field "MODIF"
bool EsAgregada(std::string_view registro);    // clock field "AGREG"
// Code beginning with "J": a punch justified by an anomaly code. A typed
// time never changes it; the grid underlines it.
bool EsJustificada(std::string_view registro);
// Code "JS" or "JN": the anomaly check takes the punch as justified.
bool JustificaAnomalia(std::string_view registro);

}  // namespace vw
