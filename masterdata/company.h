#pragma once
// The companies (`TablaEmpresas`): up to 100, kept in the settings file as
// entries "name\second line\employee file"; "\\" is the empty entry. The
// companies window's rows are the working copy the reports read.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vw {

inline constexpr int kCantidadEmpresas = 100;
inline constexpr std::string_view kEmpresaVaciaEntrada = "\\\\";  // text 1238

struct Empresa {
  std::string Nombre;
  std::string Linea2;          // an address, for example
  std::string ArchivoLegajos;  // as stored ("Emples00.dat"); used as ".TXT"

  // A row without a name is free.
  bool Libre() const { return Nombre.empty(); }
  bool operator==(const Empresa&) const = default;
};

// Row i of the companies window is entry i + 1 of the table.
using GrillaEmpresas = std::array<Empresa, kCantidadEmpresas>;

// The three fields of an entry: the text before the first backslash, the
// text between it and the next one, and the rest. An entry with fewer than
// two backslashes gives nothing (an empty row).
std::optional<Empresa> PartirEmpresa(std::string_view entrada);
std::string UnirEmpresa(const Empresa& empresa);

// A backslash inside a field would shift the fields of the stored entry.
bool CampoEmpresaValido(std::string_view texto);

}  // namespace vw
