#pragma once
// The separation file of a clock, "SEP" + five-digit serial + ".SEP": which
// cards belong to which company, and where each company's punches go.
// Plain text lines: a line beginning "File" opens a company, "File:" and
// the path of its output file; every other line is a card of the company
// above it. Companies are numbered 1 to 4 in file order; a card may stand
// under several companies.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vw {

inline constexpr int kMaxEmpresasSeparacion = 4;
inline constexpr std::string_view kMarcaEmpresaSeparacion = "File";
inline constexpr std::string_view kPrefijoEmpresaSeparacion = "File:";
// Cards a range typed in the editor may add at once (b - a at most).
inline constexpr int64_t kMaxRangoTarjetas = 1000;

// The serial as five characters, zeros in front ("1234" -> "01234").
std::string SerieCincoDigitos(std::string_view serie);

// "SEP01234.SEP" for serial 1234.
std::string NombreArchivoSeparacion(std::string_view serie);

// A punch-file name is named for separation when, upper-cased, it holds
// "SEP" followed by the clock's five-digit serial.
bool NombradoParaSeparacion(std::string_view archivoFichadas, std::string_view serie);

struct EmpresaSeparacion {
  std::string ruta;                   // output path, trimmed
  std::vector<std::string> tarjetas;  // card lines as written, trimmed

  bool operator==(const EmpresaSeparacion&) const = default;
};

struct ContenidoSeparacion {
  // Every company of the file, in order (the split uses the first four).
  std::vector<EmpresaSeparacion> empresas;
  // Card lines before the first company line.
  std::vector<std::string> tarjetasSinEmpresa;
};

// Reads the lines of a separation file.
ContenidoSeparacion LeerSeparacion(const std::vector<std::string>& lineas);

// The lines the editor writes: for each company in order that has an
// output path, "File:" and the path, then its cards.
std::vector<std::string> LineasSeparacion(const std::vector<EmpresaSeparacion>& empresas);

// A card as the split compares it: its numeric value as digits, blanks and
// leading zeros not counting, "0" for none (so "00123" and "123" match).
std::string ValorTarjetaSeparacion(std::string_view texto);

// A range typed in the editor's card cell: "a-b" with the "-" neither
// first nor last; a and b the numeric values of the texts around the first
// "-", in rising order. Nothing when the "-" is missing, first or last, or
// a value has more digits than a card can have.
std::optional<std::pair<uint64_t, uint64_t>> RangoTarjetas(std::string_view texto);

}  // namespace vw
