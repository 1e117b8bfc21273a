#pragma once
// The anomaly codes (`TablaAnormalidades`) of "Anormali.txt", a file
// prepared outside the program and only read here: per line the code, "^",
// "SI" or "NO" (whether the anomaly justifies the punch), "^" and the
// description to the end of the line, each taken exactly as it stands.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vw {

inline constexpr std::string_view kArchivoAnormalidades = "Anormali.txt";

struct Anormalidad {
  std::string Codigo;  // up to 5 characters, the width of a punch's clock field
  std::string Justifica;
  std::string Descripcion;
  bool operator==(const Anormalidad&) const = default;
};

struct TablaAnormalidades {
  std::vector<Anormalidad> registros;  // in file order
  // Lines of the last reading that held fewer than two "^" and were left out.
  int lineasIgnoradas = 0;

  // The first record whose code, trimmed, equals the trimmed code; nullptr
  // when none.
  const Anormalidad* Buscar(std::string_view codigo) const;
};

// A record from a line; nothing when the line lacks the two separators.
std::optional<Anormalidad> LeerLineaAnormalidad(std::string_view linea);

// Empties the table and reads the file; a missing file leaves it empty.
// False when the file exists and cannot be read.
bool CargarAnormalidades(TablaAnormalidades& tabla, const std::filesystem::path& carpeta);

}  // namespace vw
