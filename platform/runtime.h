#pragma once
// The text and number rules that the program's logic is written in terms of.
// Positions are 1-based, as the logic counts them; texts are Windows-1252.
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace vw {

// The number a text begins with: leading blanks (and tabs) skipped, an
// optional sign, digits, an optional decimal point and fraction, an optional
// exponent (E or D); "&H" (or "&h") introduces hexadecimal and "&O" (or "&"
// and a digit) octal. Every blank, tab and line end is dropped first, as the
// text rules of the data files have it, so Val(" 1 2") is 12. 0 when none.
// Hexadecimal and octal values are typed by their width: a value
// that fits in 16 bits is a 16-bit signed integer (Val("&HFFFF") is -1,
// Val("&HA000") is -24576), one that fits in 32 bits a 32-bit signed
// integer (Val("&H10000") is 65536, Val("&HFFFFFFFF") is -1); a wider value
// gives 0. Callers that want an address or a byte count mask the result.
double Val(std::string_view texto);

// A number read from outside text (a file, a clock's or a module's answer,
// what the operator typed; Val's result) taken as a whole number of type T
// within [minimo, maximo], the type's whole range by default: its whole
// part towards zero, as a plain conversion takes it, when the number lies
// within the range; nothing when it lies outside (1e10 for a speed, 9e99
// for a count) or is not a number. A number outside the range is the
// text's fault: the caller refuses it or treats it as it treats a
// malformed one, never as the value a conversion would wrap it to.
template <std::integral T>
constexpr std::optional<T> EnteroLeido(double v, T minimo = std::numeric_limits<T>::min(),
                                       T maximo = std::numeric_limits<T>::max()) {
  // NaN fails both comparisons.
  if (!(v >= static_cast<double>(minimo) && v <= static_cast<double>(maximo))) return std::nullopt;
  // A limit past 2^53 rounds to the nearest double, the type's largest up
  // to 2^digits, which the conversion cannot take; the limits themselves
  // are checked again on the converted value.
  constexpr double kFueraDelTipo = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
  if (v >= kFueraDelTipo) return std::nullopt;
  const T n = static_cast<T>(v);
  if (n < minimo || n > maximo) return std::nullopt;
  return n;
}

// A number as text with a leading blank for zero and positive values
// ("Str(53)" is " 53", "Str(-2)" is "-2"). Doubles are written without a
// trailing ".0", with up to 15 significant digits, without the zero before
// the point (" .5") and with an exponent from 1E+15 up and below 1E-04
// (" 1E-05"), as the runtime wrote them.
std::string Str(int64_t n);
std::string Str(double d);

// Upper-case hexadecimal without padding ("Hex(255)" is "FF"). Negative
// numbers are written as their 32-bit two's complement.
std::string Hex(int64_t n);

// Mid(texto, inicio) and Mid(texto, inicio, largo): 1-based; an `inicio`
// past the end gives ""; an `inicio` below 1 is taken as 1.
std::string Mid(std::string_view texto, int64_t inicio);
std::string Mid(std::string_view texto, int64_t inicio, int64_t largo);
std::string Left(std::string_view texto, int64_t n);   // whole text when shorter
std::string Right(std::string_view texto, int64_t n);  // whole text when shorter

// 1-based position of `buscado` in `texto` from `inicio`, 0 when absent.
// An empty `buscado` gives `inicio` (when within the text + 1). An `inicio`
// below 1 is taken as 1.
int64_t InStr(std::string_view texto, std::string_view buscado);
int64_t InStr(int64_t inicio, std::string_view texto, std::string_view buscado);
// From the end: 1-based position of the last `buscado`, 0 when absent.
int64_t InStrRev(std::string_view texto, std::string_view buscado);

std::string Trim(std::string_view texto);   // blanks only, as the runtime does
std::string LTrim(std::string_view texto);
std::string RTrim(std::string_view texto);
std::string Space(int64_t n);
std::string String(int64_t n, char c);

// Int: the largest whole number not above the value (Int(-2.5) is -3).
// Fix: the whole part towards zero.
double Int(double d);
double Fix(double d);

// Round half to even, as CInt and CLng do (2.5 -> 2, 3.5 -> 4).
int64_t RedondeoBancario(double d);

// Zero-padded right-aligned decimal, e.g. Cero(7, 3) is "007"; a longer
// number is cut to its last `ancho` digits as Right("000" & n, 3) does.
std::string Cero(int64_t n, int ancho);

// Joins the digit test of the logic: every character a decimal digit, and
// at least one.
bool SonDigitos(std::string_view texto);

}  // namespace vw
