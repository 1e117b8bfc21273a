/*
 * Reads five numbers out of the module's configuration block and puts typed ones back, both driven
 * by one table of offsets and widths. An edit starts from the bytes that were read, so what the
 * table does not cover, the password aside, goes through unchanged. The password is blanked both
 * when a block is edited and when the pair is saved, so saving does not depend on the caller
 * having done it.
 */
#include "fingerprint/older_module_config.h"

#include "fingerprint/older_packet.h"
#include "link/memory.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw::huella::anterior {

// The entries stand in the order of ValorConfiguracion: a refused index is cast straight to that
// enum.
const std::array<CampoConfiguracion, kValoresConfiguracion>& CamposConfiguracion() {
  static const std::array<CampoConfiguracion, kValoresConfiguracion> campos{{
      {"Person data size:", 18, 2, {"128", "256", "512", "1024", "2048", "4096", "8192", "16384"}},
      {"Encoded FP:", 20, 2, {"1", "2", "3"}},
      {"Match security level:", 24, 2, {"0", "1", "2"}},
      {"Vrn baud rate:", 38, 4, {"9600", "19200", "57600", "115200"}},
      {"Aci baud rate:", 42, 4, {"9600", "19200", "57600", "115200", "62500", "162500"}},
  }};
  return campos;
}

std::optional<ConfiguracionLeida> LeerConfiguracion(std::string_view datos) {
  // Checked first because Palabra gives 0 for a word that is not there, which would pass for a
  // stored value.
  if (datos.size() < kLargoMinimoConfiguracion) return std::nullopt;
  ConfiguracionLeida c;
  c.hayClave = datos.substr(kInicioClave, kLargoClave).find_first_not_of('\0') != std::string_view::npos;
  for (std::size_t i = 0; i < kValoresConfiguracion; ++i) {
    const CampoConfiguracion& f = CamposConfiguracion()[i];
    c.valores[i] = f.ancho == 2 ? Palabra(datos, f.offset) : PalabraDoble(datos, f.offset);
  }
  return c;
}

std::string SinClave(std::string_view datos) {
  std::string d(datos);
  // A block that ends inside the password is blanked to its end: of 10 bytes, positions 2 to 9.
  for (std::size_t i = kInicioClave; i < kInicioClave + kLargoClave && i < d.size(); ++i) d[i] = '\0';
  return d;
}

CambioConfiguracion CambiarConfiguracion(std::string_view datos,
                                         const std::array<std::string, kValoresConfiguracion>& textos) {
  CambioConfiguracion c;
  c.datos = SinClave(datos);
  // replace throws when its offset lies past the end, so a short block is padded up to 46, where
  // the last value ends (42 + 4).
  if (c.datos.size() < kLargoMinimoConfiguracion) c.datos.resize(kLargoMinimoConfiguracion, '\0');
  for (std::size_t i = 0; i < kValoresConfiguracion; ++i) {
    const CampoConfiguracion& f = CamposConfiguracion()[i];
    const std::string t = Trim(textos[i]);
    const uint64_t maximo = f.ancho == 2 ? 0xFFFFu : 0xFFFFFFFFu;
    // The length test runs before stoull: ten digits, as many as 4294967295 has, cannot overflow
    // 64 bits. Leading zeros count towards the ten.
    if (!SonDigitos(t) || t.size() > 10 || std::stoull(t) > maximo) {
      // The values before this one are already in c.datos, so invalido must be looked at before
      // the block is used.
      c.invalido = static_cast<ValorConfiguracion>(i);
      return c;
    }
    const auto v = static_cast<uint32_t>(std::stoull(t));
    const std::string bytes = f.ancho == 2 ? BytesPalabra(static_cast<uint16_t>(v)) : BytesPalabraDoble(v);
    // As many bytes go in as come out, which keeps the later offsets true: 57600 (E100) becomes 00
    // E1 00 00.
    c.datos.replace(f.offset, f.ancho, bytes);
  }
  return c;
}

bool GuardarConfiguracionModulo(const std::filesystem::path& carpeta, std::string_view antes,
                                std::string_view despues) {
  return EscribirLineas(carpeta / kArchivoConfiguracionModulo,
                        {HexDeBytes(SinClave(antes)), HexDeBytes(SinClave(despues))});
}

}  // namespace vw::huella::anterior
