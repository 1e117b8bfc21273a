/*
 * Reads and builds punch records by fixed character positions, counted from 1. The two builders
 * must keep the clock field and code in their columns, since the tests below find them there.
 */
#include "reports/punch_record.h"

#include "platform/runtime.h"
#include "punches/daily_line.h"

namespace vw {
namespace {

constexpr std::string_view kCodigoAgregada = " 00";  // text 1080

}  // namespace

std::string HoraDeRegistro(std::string_view registro) {
  const int64_t p = InStr(registro, ":");
  // In "05/03/24 08:15" the first colon is at 12, so the time is taken from position 10.
  return p == 0 ? std::string() : Mid(registro, p - 2, 5);
}

std::string RelojDeRegistro(std::string_view registro) { return Mid(registro, 16, 5); }
std::string CodigoDeRegistro(std::string_view registro) { return Mid(registro, 22, 2); }

std::string RegistroModificado(std::string_view registro, std::string_view hora) {
  // The date and its blank. A five-character time and the marker then fill up to position 20, so
  // the tail copied from 21 keeps its columns.
  std::string r = Left(registro, 9);
  r += hora;
  r += ' ';
  r += kMarcaModificada;
  r += Mid(registro, 21);
  return r;
}

std::string RegistroAgregado(std::string_view fecha, std::string_view hora) {
  std::string r(fecha);
  r += ' ';
  r += hora;
  r += ' ';
  r += kMarcaAgregada;
  // The text begins with a blank, which puts the code at positions 22-23.
  r += kCodigoAgregada;
  return r;
}

bool EsModificada(std::string_view registro) { return RelojDeRegistro(registro) == kMarcaModificada; }
bool EsAgregada(std::string_view registro) { return RelojDeRegistro(registro) == kMarcaAgregada; }
bool EsJustificada(std::string_view registro) { return Mid(registro, 22, 1) == "J"; }
bool JustificaAnomalia(std::string_view registro) {
  const std::string c = CodigoDeRegistro(registro);
  return c == "JS" || c == "JN";
}

}  // namespace vw
