#pragma once
// Punch layouts: the template in a clock's field 12 in which runs of letters
// stand for the fields of a capture line and every other character is
// copied. The same language gives the program's own layout and those of the
// outside systems; their texts below are the ones the outside systems
// expect, byte for byte.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "punches/capture_line.h"

namespace vw {

// The predefined layouts offered by the clocks editor, in list order.
inline constexpr std::string_view kFormatoQuorvane = "ttttt dd/mm/yy hh:mm rrrrr cc  (Quorvane)";
inline constexpr std::string_view kFormatoQuorvaneNW =
    "tttttttt dd/mm/yy hh:mm rrrrr cc  (Quorvane NW)";
inline constexpr std::string_view kFormatoPMS = "ttttt dd/mm/yy hh:mm rrrrr cc  (PMS)";
inline constexpr std::string_view kFormatoCadiTango = "ttttt dd/mm/yy hh:mm rr cc  (CADI | TANGO)";
inline constexpr std::string_view kFormatoCronos = "ttttt dd/mm/yy hh:mm 01 cc  (CRONOS=ZEZIR.CRO)";
inline constexpr std::string_view kFormatoSage = "*20mmddhhmmttttt;  (SAGE=ASIST2.RAF)";
inline constexpr std::string_view kFormatoSap =
    "ccc0000yyyymmddhhmm00yyyymmddhhmm00tttttttt        00000.00"
    "               (SAP)";
inline constexpr std::array<std::string_view, 7> FormatosPredefinidos{
    kFormatoQuorvane, kFormatoQuorvaneNW, kFormatoPMS,   kFormatoCadiTango,
    kFormatoCronos,   kFormatoSage,       kFormatoSap};

// Field 12 put in place of an empty or unreadable one: options 3, type 0,
// the program's own layout with its name.
inline constexpr std::string_view kFormatoRegistroCompleto =
    "3 0\\ttttt dd/mm/yy hh:mm rrrrr cc  (Quorvane)";
// What separates a template from its display name.
inline constexpr std::string_view kAperturaNombreFormato = "  (";
// The only display name that changes how lines are built.
inline constexpr std::string_view kNombreFormatoSap = "(SAP)";
// Literals per template.
inline constexpr int kMaxLiterales = 20;

// Field 12 split into its parts.
struct FormatoRegistroLeido {
  std::string OpcionesReloj;  // the text before the first blank
  int64_t opciones = 0;       // its numeric value; 0 when no clock's options are (OpcionesDelRegistro)
  std::string TipoEquipo;
  std::string plantilla;      // the layout text up to its display name
  std::string NombreFormato;  // "(SAP)", "(Quorvane)", ...; "" when none
};

// Splits field 12. An empty field, or one with no blank after its first
// character, is replaced in place by kFormatoRegistroCompleto first.
// Nothing when the field has no "\" after its blank.
std::optional<FormatoRegistroLeido> LeerFormatoRegistro(std::string& campo12);

// A run of letters in the prepared template (1-based; pos 0: absent).
struct TramoPlantilla {
  int64_t pos = 0;
  int64_t largo = 0;
  bool Presente() const { return pos > 0; }
};

// Where each field stands in the template, found once per punch file.
struct CamposFormato {
  std::string plantilla;  // literals as "^", lower-cased: every line starts as this
  TramoPlantilla tarjeta, tarjeta2, legajo, reloj, reloj2, codigo;
  bool tarjetaVariable = false;
  int64_t anchoMinimoTarjeta = 0;
  int64_t dia = 0, dia2 = 0, mes = 0, mes2 = 0, anio = 0, anio2 = 0;
  bool anioCuatroCifras = false;
  int64_t hora = 0, minuto = 0, hora2 = 0, minuto2 = 0;
  std::vector<std::string> literales;  // in order, as written
  bool sinFinDeLinea = false;          // template ends in ";"
};

// Nothing when the template holds more than kMaxLiterales literals.
std::optional<CamposFormato> UbicarCampos(std::string_view plantilla);

// A new line from the prepared template with the first and second date,
// time, clock and card fields and the raw code filled in; with
// `legajoComoTarjeta` the employee run gets the card as well.
std::string FormatearLinea(const CamposFormato& f, const CamposCaptura& c, bool legajoComoTarjeta);

// Puts `valor` over the line from 1-based `pos`, at most `largo` characters,
// never past the line's end (the line keeps its length).
void PonerEn(std::string& linea, int64_t pos, std::string_view valor, int64_t largo);

// `texto` right-aligned in `ancho` characters with `relleno` in front; a
// longer text keeps its last characters.
std::string AlinearDerecha(std::string_view texto, int64_t ancho, char relleno);

// The literals back over their "^" placeholders, each at the first run of
// as many "^" as it has characters.
void RestaurarLiterales(std::string& linea, const CamposFormato& f);

// The card field shrunk to its digits, at least the minimum width; the rest
// of the line moves left. Does nothing unless the card is variable in width
// and the template has a card run. Returns how many characters the line
// lost.
int64_t HacerTarjetaVariable(std::string& linea, const CamposFormato& f);

// What goes into the punch file for one line: the line and its CR LF, or,
// for a template ending in ";", the line cut before the ";" and no line end.
// `acortado`: what HacerTarjetaVariable removed, so the cut still falls on
// the ";" when the card shrank.
std::string FinDeLinea(std::string_view linea, const CamposFormato& f, int64_t acortado = 0);

}  // namespace vw
