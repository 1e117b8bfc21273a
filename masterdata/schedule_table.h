#pragma once
// The work schedules the reports and the employee editor read
// (`TablaHorarios`): entries 0 to 99 hold the lines of "Horarios.Txt" in
// file order, found by code (the first whose code matches).
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vw {

inline constexpr std::string_view kArchivoHorarios = "Horarios.Txt";
inline constexpr int kCantidadHorarios = 100;

struct TablaHorarios {
  std::array<std::string, kCantidadHorarios> entradas{};
  // Lines taken at the last reading (the schedule pick list's items).
  int lineas = 0;
  // Lines of the file beyond the 100th, left out at the last reading.
  int sobrantes = 0;

  int Cantidad() const { return lineas; }
  // The first entry whose code (columns 31-40, trimmed) equals the trimmed
  // code; -1 when none or the code is empty.
  int Buscar(std::string_view codigo) const;
  // The line of that entry, or nullptr.
  const std::string* Horario(std::string_view codigo) const;
};

// The lines of "Horarios.Txt" in the program folder; nothing when the file
// does not exist or cannot be read.
std::optional<std::vector<std::string>> LeerArchivoHorarios(const std::filesystem::path& carpeta);

// `GetHorarios`: when the file exists, the table takes its first 100 lines
// (the rest counted in `sobrantes`); when it does not, the table keeps what
// it holds. False when there was no file to read.
bool CargarHorarios(TablaHorarios& tabla, const std::filesystem::path& carpeta);

}  // namespace vw
