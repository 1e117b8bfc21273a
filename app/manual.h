#pragma once
// The program's manual: its README, which the build copies beside the
// executable, opened with the desktop's own viewer ("xdg-open") as an
// argument vector, never through a shell.
#include <filesystem>
#include <string>

#include "core/texts/tabla_textos.h"
#include "platform/processes.h"

namespace vw {

inline constexpr const char* kArchivoManual = "README.md";
inline constexpr const char* kVisorEscritorio = "xdg-open";

// Where the manual is: beside the executable in `carpetaEjecutable`.
std::filesystem::path RutaManual(const std::filesystem::path& carpetaEjecutable);

struct ResultadoManual {
  bool abierto = false;
  std::string motivo;  // why not: the manual is missing, or the viewer did not start
};
// Starts the desktop's viewer on the manual.
ResultadoManual AbrirManual(Procesos& procesos, const std::filesystem::path& manual);

// What the operator is told when the manual did not open: text 101, why,
// and where the manual is (text 107 and its path), so that it can be opened
// with another viewer.
std::string TextoManualNoAbierto(const TablaTextos& textos, const ResultadoManual& r,
                                 const std::filesystem::path& manual);

}  // namespace vw
