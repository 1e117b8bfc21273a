/*
 * Turns the lines of a separation file into companies with cards and back, and holds the rules for
 * serials, file names and card numbers. Card texts are kept as written when read; their numeric
 * value is taken only when they are compared or used as a range.
 */
#include "punches/punch_separator_file.h"

#include "platform/cp1252.h"
#include "platform/runtime.h"
#include "punches/capture_line.h"

namespace vw {

namespace {

// Cards have at most 16 digits; 18 still fit in the arithmetic.
constexpr size_t kMaxDigitosTarjeta = 18;

}  // namespace

std::string SerieCincoDigitos(std::string_view serie) {
  const std::string s = Trim(serie);
  // A serial of five or more characters is returned whole, which also keeps the subtraction from
  // wrapping below zero.
  return s.size() >= 5 ? s : std::string(5 - s.size(), '0') + s;
}

std::string NombreArchivoSeparacion(std::string_view serie) {
  return "SEP" + SerieCincoDigitos(serie) + ".SEP";
}

bool NombradoParaSeparacion(std::string_view archivoFichadas, std::string_view serie) {
  return UCase(archivoFichadas).find("SEP" + SerieCincoDigitos(serie)) != std::string::npos;
}

ContenidoSeparacion LeerSeparacion(const std::vector<std::string>& lineas) {
  ContenidoSeparacion c;
  for (const auto& l : lineas) {
    // The test is case-sensitive and covers four characters, while the path starts at the sixth:
    // "File:C:\a.txt" gives "C:\a.txt".
    if (l.starts_with(kMarcaEmpresaSeparacion)) {
      c.empresas.push_back({Trim(Mid(l, 6)), {}});
    } else if (c.empresas.empty()) {
      c.tarjetasSinEmpresa.push_back(Trim(l));
    } else {
      c.empresas.back().tarjetas.push_back(Trim(l));
    }
  }
  return c;
}

std::vector<std::string> LineasSeparacion(const std::vector<EmpresaSeparacion>& empresas) {
  std::vector<std::string> v;
  for (const auto& e : empresas) {
    // A company without a path is dropped with its cards, so those after it move up one number
    // when the file is read again.
    if (Trim(e.ruta).empty()) continue;
    v.push_back(std::string(kPrefijoEmpresaSeparacion) + Trim(e.ruta));
    for (const auto& t : e.tarjetas) v.push_back(Trim(t));
  }
  return v;
}

std::string ValorTarjetaSeparacion(std::string_view texto) { return ValorTarjeta(texto); }

std::optional<std::pair<uint64_t, uint64_t>> RangoTarjetas(std::string_view texto) {
  const size_t guion = texto.find('-');
  if (guion == std::string_view::npos || guion == 0 || guion + 1 == texto.size()) return std::nullopt;
  const std::string a = ValorTarjeta(Trim(texto.substr(0, guion)));
  const std::string b = ValorTarjeta(Trim(texto.substr(guion + 1)));
  // Eighteen digits stay below the 64-bit limit, so stoull cannot overflow. "20-00010" comes out
  // as 10 and 20.
  if (a.size() > kMaxDigitosTarjeta || b.size() > kMaxDigitosTarjeta) return std::nullopt;
  uint64_t x = std::stoull(a), y = std::stoull(b);
  if (x > y) std::swap(x, y);
  return std::pair{x, y};
}

}  // namespace vw
