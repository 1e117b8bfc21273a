#pragma once
// The older module's configuration block as the technician's tab shows and
// changes it: six values at fixed offsets of the block's data (the module
// password, 16 bytes of text; the person data size, the encoded
// fingerprints and the match security level, 16-bit; the two line speeds,
// 32-bit; all little-endian). Every other byte is the module's and is sent
// back as it came. The password is never sent back (a write carries zeros
// in its place), never shown and never written to "MC.txt", the file that
// keeps the block before and after a change.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vw::huella::anterior {

inline constexpr std::string_view kArchivoConfiguracionModulo = "MC.txt";
inline constexpr std::size_t kLargoMinimoConfiguracion = 46;  // up to the last value read
inline constexpr std::size_t kInicioClave = 2;
inline constexpr std::size_t kLargoClave = 16;

// The five values a technician may change, as typed or shown (decimal).
enum class ValorConfiguracion { TamanoDatosPersona, HuellasCodificadas, NivelSeguridad, BaudiosVrn, BaudiosAci };
inline constexpr std::size_t kValoresConfiguracion = 5;

struct CampoConfiguracion {
  const char* etiqueta;   // "Person data size:"
  std::size_t offset;     // in the block's data
  std::size_t ancho;      // 2 or 4 bytes
  std::vector<std::string> opciones;  // the combo's list
};
const std::array<CampoConfiguracion, kValoresConfiguracion>& CamposConfiguracion();

struct ConfiguracionLeida {
  bool hayClave = false;  // the password bytes hold anything but zeros
  std::array<uint32_t, kValoresConfiguracion> valores{};
};

// The values of a block's data; nothing when the block is too short to
// hold them.
std::optional<ConfiguracionLeida> LeerConfiguracion(std::string_view datos);

// The block's data with the password zeroed and the values typed put in
// place; the text of the first value that is not a number its width holds
// (a refused write), or the block.
struct CambioConfiguracion {
  std::string datos;
  std::optional<ValorConfiguracion> invalido;
};
CambioConfiguracion CambiarConfiguracion(std::string_view datos,
                                         const std::array<std::string, kValoresConfiguracion>& textos);

// The block with its password bytes zeroed.
std::string SinClave(std::string_view datos);

// "MC.txt": the block read and the block to send, one hex line each, both
// without the password. False when it could not be written.
bool GuardarConfiguracionModulo(const std::filesystem::path& carpeta, std::string_view antes,
                                std::string_view despues);

}  // namespace vw::huella::anterior
