#include "platform/runtime.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/hex_digits.h"

namespace vw {
namespace {

bool EsBlanco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool EsDigito(char c) { return c >= '0' && c <= '9'; }

// "&H" and "&O" numbers as the old runtime typed them: a value that fits in
// 16 bits is a 16-bit signed integer (&HFFFF is -1), one that fits in 32
// bits a 32-bit signed integer (&HFFFFFFFF is -1, &H10000 is 65536). A value
// wider than 32 bits was an overflow there; here it gives 0, like no number.
double ValBase(std::string_view s, int base) {
  uint64_t valor = 0;
  for (char c : s) {
    const int d = ValorDigitoHex(c);
    if (d < 0 || d >= base) break;
    valor = valor * base + d;
    if (valor > 0xFFFFFFFFull) return 0;
  }
  if (valor <= 0xFFFF) return static_cast<int16_t>(static_cast<uint16_t>(valor));
  return static_cast<int32_t>(static_cast<uint32_t>(valor));
}

// Digits alone, one to fifteen of them: a whole number exact in a double,
// read without the C library's general conversion, which costs tens of
// times more. Anything else: nothing.
std::optional<double> EnteroExacto(std::string_view digitos) {
  if (digitos.empty() || digitos.size() > 15) return std::nullopt;
  int64_t entero = 0;
  for (char c : digitos) {
    if (!EsDigito(c)) return std::nullopt;
    entero = entero * 10 + (c - '0');
  }
  return static_cast<double>(entero);
}

}  // namespace

double Val(std::string_view texto) {
  // A plain count (a port, a speed: what every exchange with a clock reads
  // from its record) needs none of the work below.
  if (const auto entero = EnteroExacto(texto)) return *entero;
  // The old runtime drops every blank, tab and line feed before reading, so
  // " 1 2" is 12.
  std::string s;
  s.reserve(texto.size());
  for (char c : texto) {
    if (!EsBlanco(c)) s += c;
  }
  if (s.size() >= 2 && s[0] == '&') {
    const char tipo = s[1];
    if (tipo == 'H' || tipo == 'h') return ValBase(std::string_view(s).substr(2), 16);
    if (tipo == 'O' || tipo == 'o') return ValBase(std::string_view(s).substr(2), 8);
    if (EsDigito(tipo)) return ValBase(std::string_view(s).substr(1), 8);
    return 0;
  }
  // Copy the longest prefix that reads as a decimal number, then convert it.
  std::string numero;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) numero += s[i++];
  bool digitos = false;
  while (i < s.size() && EsDigito(s[i])) numero += s[i++], digitos = true;
  if (i < s.size() && s[i] == '.') {
    numero += s[i++];
    while (i < s.size() && EsDigito(s[i])) numero += s[i++], digitos = true;
  }
  if (!digitos) return 0;
  // Exponent with E or D, only when digits follow.
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    size_t j = i + 1;
    std::string exponente = "E";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponente += s[j++];
    if (j < s.size() && EsDigito(s[j])) {
      while (j < s.size() && EsDigito(s[j])) exponente += s[j++];
      numero += exponente;
    }
  }
  const size_t signo = numero[0] == '+' || numero[0] == '-' ? 1 : 0;
  if (const auto entero = EnteroExacto(std::string_view(numero).substr(signo)))
    return numero[0] == '-' ? -*entero : *entero;
  const double d = std::strtod(numero.c_str(), nullptr);
  return std::isfinite(d) ? d : 0;
}

std::string Str(int64_t n) { return (n >= 0 ? " " : "") + std::to_string(n); }

std::string Str(double d) {
  if (d == 0) return " 0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", d);
  std::string s = buf;
  // The runtime writes ".5", not "0.5".
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  return d > 0 ? " " + s : s;
}

std::string Hex(int64_t n) {
  const uint64_t v = n < 0 ? static_cast<uint32_t>(static_cast<int32_t>(n)) : static_cast<uint64_t>(n);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(v));
  return buf;
}

std::string Mid(std::string_view texto, int64_t inicio) {
  if (inicio < 1) inicio = 1;
  if (static_cast<uint64_t>(inicio) > texto.size()) return "";
  return std::string(texto.substr(static_cast<size_t>(inicio - 1)));
}

std::string Mid(std::string_view texto, int64_t inicio, int64_t largo) {
  if (largo <= 0) return "";
  if (inicio < 1) inicio = 1;
  if (static_cast<uint64_t>(inicio) > texto.size()) return "";
  return std::string(texto.substr(static_cast<size_t>(inicio - 1), static_cast<size_t>(largo)));
}

std::string Left(std::string_view texto, int64_t n) {
  if (n <= 0) return "";
  return std::string(texto.substr(0, static_cast<size_t>(n)));
}

std::string Right(std::string_view texto, int64_t n) {
  if (n <= 0) return "";
  if (static_cast<uint64_t>(n) >= texto.size()) return std::string(texto);
  return std::string(texto.substr(texto.size() - static_cast<size_t>(n)));
}

int64_t InStr(std::string_view texto, std::string_view buscado) { return InStr(1, texto, buscado); }

int64_t InStr(int64_t inicio, std::string_view texto, std::string_view buscado) {
  if (inicio < 1) inicio = 1;
  if (static_cast<uint64_t>(inicio) > texto.size() + 1) return 0;
  if (buscado.empty()) return inicio;
  const size_t p = texto.find(buscado, static_cast<size_t>(inicio - 1));
  return p == std::string_view::npos ? 0 : static_cast<int64_t>(p) + 1;
}

int64_t InStrRev(std::string_view texto, std::string_view buscado) {
  if (buscado.empty()) return static_cast<int64_t>(texto.size());
  const size_t p = texto.rfind(buscado);
  return p == std::string_view::npos ? 0 : static_cast<int64_t>(p) + 1;
}

std::string LTrim(std::string_view texto) {
  const size_t p = texto.find_first_not_of(' ');
  return p == std::string_view::npos ? "" : std::string(texto.substr(p));
}

std::string RTrim(std::string_view texto) {
  const size_t p = texto.find_last_not_of(' ');
  return p == std::string_view::npos ? "" : std::string(texto.substr(0, p + 1));
}

std::string Trim(std::string_view texto) {
  const size_t desde = texto.find_first_not_of(' ');
  if (desde == std::string_view::npos) return "";
  return std::string(texto.substr(desde, texto.find_last_not_of(' ') - desde + 1));
}

std::string Space(int64_t n) { return String(n, ' '); }

std::string String(int64_t n, char c) { return n > 0 ? std::string(static_cast<size_t>(n), c) : ""; }

double Int(double d) { return std::floor(d); }

double Fix(double d) { return std::trunc(d); }

int64_t RedondeoBancario(double d) {
  const double abajo = std::floor(d);
  const double resto = d - abajo;
  double r;
  if (resto < 0.5) {
    r = abajo;
  } else if (resto > 0.5) {
    r = abajo + 1;
  } else {
    r = std::fmod(abajo, 2.0) == 0 ? abajo : abajo + 1;
  }
  return static_cast<int64_t>(r);
}

std::string Cero(int64_t n, int ancho) {
  if (ancho <= 0) return "";
  return Right(std::string(static_cast<size_t>(ancho), '0') + std::to_string(n), ancho);
}

bool SonDigitos(std::string_view texto) {
  if (texto.empty()) return false;
  for (char c : texto) {
    if (!EsDigito(c)) return false;
  }
  return true;
}

}  // namespace vw
