#pragma once
// The clocks file written at a start that finds none: one clock, not yet
// identified, on serial port 1 at 9600 bit/s, writing "VORN.TXT".
#include <filesystem>
#include <string_view>

namespace vw {

enum class ArchivoInicial { YaExistia, Creado, Fallido };

// Writes the single default line when no file exists at `archivo`; an
// existing file is never touched. `ubicacion` is text 1406 in the language
// already loaded.
ArchivoInicial CrearArchivoConfiguracionInicial(const std::filesystem::path& archivo,
                                                std::string_view ubicacion);

}  // namespace vw
